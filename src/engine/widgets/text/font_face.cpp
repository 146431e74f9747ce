/*
 * Opens font files with FreeType, measures their glyphs and renders them to coverage bitmaps. Find
 * turns a character into the glyph index that Kerning and Rasterize take. Measuring works in
 * unscaled font units, so the pixel size that Rasterize sets on the face does not disturb it. The
 * glyph slot and the character cache belong to the face and have no lock, so one thread at a time
 * may use it.
 */
#include "engine/widgets/text/font_face.hpp"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <algorithm>

namespace engine {
namespace {

// In 16.16 fixed point 0x10000 is 1 and 0x3600 about 0.21, so a point 100 above the baseline moves
// 21 to the right.
constexpr FT_Matrix kItalicShear = {0x10000, 0x3600, 0, 0x10000};
/// A damaged outline can claim any extent; real glyphs stay within a few font sizes.
constexpr FT_Pos kLargestExtentInFontSizes = 4;

/// Every face holds the library, so it closes last whatever the order of static destruction.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  static const std::shared_ptr<FT_LibraryRec_> shared = [] {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
  }();
  return shared;
}

std::uint32_t NextFaceId() {
  static std::uint32_t last = 0;
  return ++last;
}

// Outline units are 1/64 pixel: at 20 pixels the limit is 4 * 20 * 64 = 5120, or 80 pixels a side.
// The test comes before rendering, which allocates a bitmap of the outline's extent.
bool HasSaneExtent(const FT_Outline& outline, int pixelSize) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  return std::max(box.xMax - box.xMin, box.yMax - box.yMin) <= kLargestExtentInFontSizes * pixelSize * 64;
}

}  // namespace

FontFace::FontFace() : library_(SharedLibrary()), id_(NextFaceId()) {}

// The body runs before the members go, so the bytes and the library are still there while the face
// closes.
FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<std::uint8_t> bytes) {
  std::shared_ptr<FontFace> font(new FontFace);
  font->bytes_ = std::move(bytes);
  // A failure leaves the face null, which IsUsable catches.
  FT_New_Memory_Face(font->library_.get(), font->bytes_.data(), static_cast<FT_Long>(font->bytes_.size()), 0,
                     &font->face_);
  return font->IsUsable() ? font : nullptr;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path) {
  std::shared_ptr<FontFace> font(new FontFace);
  FT_New_Face(font->library_.get(), path.c_str(), 0, &font->face_);
  return font->IsUsable() ? font : nullptr;
}

// Advances and kerning are divided by the units per em, so 0 must not pass.
bool FontFace::IsUsable() const { return face_ && FT_IS_SCALABLE(face_) && face_->units_per_EM > 0; }

FontFace::Glyph FontFace::Find(char32_t character) {
  const auto [entry, isNew] = glyphs_.try_emplace(character);
  if (isNew) {
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    FT_Fixed advance = 0;
    // The advance comes in font units: 1024 in a font of 2048 per em gives 0.5.
    FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &advance);
    entry->second = {index, static_cast<float>(advance) / face_->units_per_EM};
  }
  return entry->second;
}

float FontFace::Kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const {
  FT_Vector kerning{};
  if (FT_HAS_KERNING(face_)) FT_Get_Kerning(face_, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kerning);
  return static_cast<float>(kerning.x) / face_->units_per_EM;
}

GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, int pixelSize, bool bold, bool italic) {
  // Light hinting sharpens horizontal edges only, which keeps the glyphs true to their unhinted advances.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !HasSaneExtent(slot->outline, pixelSize)) return {};

  // Widens sideways only, so the height stays: at 50 pixels by 0.04 * 50 * 64 = 128 units, which
  // is 2 pixels.
  if (bold) FT_Outline_EmboldenXY(&slot->outline, static_cast<FT_Pos>(kBoldWidening * pixelSize * 64), 0);
  if (italic) FT_Outline_Transform(&slot->outline, &kItalicShear);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

  const FT_Bitmap& source = slot->bitmap;
  GlyphBitmap bitmap{
      static_cast<int>(source.width), static_cast<int>(source.rows), slot->bitmap_left, slot->bitmap_top, {}};
  for (int row = 0; row < bitmap.height; ++row) {
    // The pitch is the step in bytes between rows and may exceed the width, so rows are copied one
    // by one into a packed array.
    const std::uint8_t* first = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
  }
  return bitmap;
}

}  // namespace engine
