#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// One glyph's coverage, rows from the top.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  ///< Pixels from the pen to the first column.
  int top = 0;   ///< Pixels from the baseline up to the first row.
  std::vector<std::uint8_t> coverage;
};

/// One scalable font file. Metrics are unhinted fractions of the font size, so that a layout holds at every resolution.
class FontFace {
 public:
  /// A glyph of this face; index 0 is the box that stands for a missing character.
  struct Glyph {
    std::uint32_t index = 0;
    float advance = 0;
  };

  /// Both give null for anything but a readable, scalable font.
  static std::shared_ptr<FontFace> FromBytes(std::vector<std::uint8_t> bytes);
  static std::shared_ptr<FontFace> FromFile(const std::string& path);

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  /// Never reused, so it can key a cache that outlives the face.
  std::uint32_t Id() const { return id_; }
  Glyph Find(char32_t character);
  float Kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const;
  /// Bold and italic are derived from the regular outline. A damaged glyph is empty.
  GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize, bool bold, bool italic);

  /// How much wider a bold glyph is, as a fraction of the font size.
  static constexpr float kBoldWidening = 0.04f;

 private:
  FontFace();
  bool IsUsable() const;

  std::shared_ptr<FT_LibraryRec_> library_;
  std::vector<std::uint8_t> bytes_;  ///< The face reads from these for as long as it lives.
  FT_FaceRec_* face_ = nullptr;
  std::uint32_t id_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
