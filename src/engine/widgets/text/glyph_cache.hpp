#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/widgets/base/area.hpp"
#include "engine/widgets/images/shelf_packer.hpp"

namespace engine {

class FontFace;
struct GlyphBitmap;
class Texture;

/// The rasterised glyphs of all fonts and sizes, on shared pages so that all text can go into one draw call.
class GlyphCache {
 public:
  /// Larger text is drawn by magnifying glyphs of this size.
  static constexpr int kLargestPixelSize = 200;

  struct Entry {
    Ref<Texture> page;  ///< None for a glyph that shows nothing.
    Area uv;
    Area box;  ///< In pixels from the pen.
  };

  static GlyphCache& Shared();

  const Entry& Find(FontFace& face, std::uint32_t glyph, int pixelSize, bool bold, bool italic);
  /// An opaque spot, for underlines and carets.
  const Entry& Solid();

  /// Starts afresh when glyphs have piled up, and then returns true: every text must be built again. To be called once
  /// a frame, before any is built.
  bool Trim();

 private:
  struct Page {
    AssetRef<Texture> texture;
    ShelfPacker packer;
  };

  Entry Store(const GlyphBitmap& bitmap);
  Page& AddPage();

  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::size_t pagesInUse_ = 0;  ///< What the texts on the screen needed right after the last fresh start.
  bool justCleared_ = false;
};

}  // namespace engine
