/*
 * Rasterises each glyph once for each size and style, and keeps it on a texture page. Find and
 * Solid look an entry up by its key and let Store pack and paint a new one. The references they
 * return hold until Trim clears the cache, so texts look their glyphs up again after that.
 */
#include "engine/widgets/text/glyph_cache.hpp"

#include <algorithm>
#include <utility>

#include "engine/graphics/texture.hpp"
#include "engine/widgets/text/font_face.hpp"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
/// Empty pixels round each glyph, so that filtering does not pick up its neighbours.
constexpr int kMargin = 1;
constexpr std::size_t kSparePages = 2;
// No glyph can have this key, since face ids start at 1 and fill the upper half.
constexpr std::uint64_t kSolidKey = 0;

// The id takes the bits from 32 up, the glyph 16 to 31, the size 2 to 15, bold bit 1 and italic
// bit 0. Size 20 in bold gives 20 * 4 + 2 = 82 in the low bits.
std::uint64_t KeyOf(const FontFace& face, std::uint32_t glyph, int pixelSize, bool bold, bool italic) {
  return std::uint64_t{face.Id()} << 32 | std::uint64_t{glyph & 0xFFFF} << 16 |
         static_cast<std::uint64_t>(pixelSize) << 2 | (bold ? 2u : 0u) | (italic ? 1u : 0u);
}

// The bitmap's rows run from the top and the image's from the bottom, so the last row goes first.
// Coverage becomes the alpha of white, which any text colour can tint.
void Paint(Image& image, int left, int bottom, const GlyphBitmap& bitmap) {
  std::vector<std::uint8_t> rgba;
  for (int row = bitmap.height - 1; row >= 0; --row) {
    for (int column = 0; column < bitmap.width; ++column) {
      rgba.insert(rgba.end(), {255, 255, 255, bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)]});
    }
  }
  image.SetPixels(left, bottom, bitmap.width, bitmap.height, rgba);
}

Area PixelArea(int left, int bottom, int width, int height, float scale) {
  const auto scaled = [scale](int pixels) { return static_cast<float>(pixels) * scale; };
  return {scaled(left), scaled(bottom), scaled(left + width), scaled(bottom + height)};
}

}  // namespace

GlyphCache& GlyphCache::Shared() {
  static GlyphCache cache;
  return cache;
}

const GlyphCache::Entry& GlyphCache::Find(FontFace& face, std::uint32_t glyph, int pixelSize, bool bold, bool italic) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  const auto [entry, isNew] = entries_.try_emplace(KeyOf(face, glyph, pixelSize, bold, italic));
  // A blank or damaged glyph is stored too, as an empty entry, and so is not rasterised again.
  if (isNew) entry->second = Store(face.Rasterize(glyph, pixelSize, bold, italic));
  return entry->second;
}

const GlyphCache::Entry& GlyphCache::Solid() {
  const auto [entry, isNew] = entries_.try_emplace(kSolidKey);
  if (isNew) {
    entry->second = Store({3, 3, 0, 0, std::vector<std::uint8_t>(9, 255)});
    // The centre lies amid nine opaque pixels, so filtering there picks up no transparent edge.
    entry->second.uv = Area::At(entry->second.uv.Center());
  }
  return entry->second;
}

bool GlyphCache::Trim() {
  // The call after a clearing counts the pages that the rebuilt texts filled. If they took 3, up
  // to 5 may stand, and the sixth brings the next clearing. A page whose texture is gone brings it
  // at once.
  if (std::exchange(justCleared_, false)) pagesInUse_ = pages_.size();
  const bool intact = std::ranges::all_of(pages_, [](const Page& page) { return page.texture != nullptr; });
  if (intact && pages_.size() <= pagesInUse_ + kSparePages) return false;

  for (const Page& page : pages_) Destroy(page.texture);
  pages_.clear();
  entries_.clear();
  justCleared_ = true;
  return true;
}

GlyphCache::Entry GlyphCache::Store(const GlyphBitmap& bitmap) {
  const int width = bitmap.width + 2 * kMargin;
  const int height = bitmap.height + 2 * kMargin;
  if (bitmap.coverage.empty() || std::max(width, height) > kPageSize) return {};

  // Only the last page is tried; the room left on earlier ones stays unused until the next
  // clearing.
  auto place = !pages_.empty() && pages_.back().texture ? pages_.back().packer.Add(width, height) : std::nullopt;
  if (!place) place = AddPage().packer.Add(width, height);

  const AssetRef<Texture>& page = pages_.back().texture;
  Paint(page->EditImage(), place->x + kMargin, place->y + kMargin, bitmap);
  // Both areas include the margin, so they match pixel for pixel. A 10 by 12 bitmap with left 1
  // and top 12 gets a box from (0, -1) to (12, 13).
  return {page, PixelArea(place->x, place->y, width, height, 1.0f / kPageSize),
          PixelArea(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, width, height, 1)};
}

GlyphCache::Page& GlyphCache::AddPage() {
  const auto texture = MakeAsset<Texture>(Image(kPageSize, kPageSize, Color::white.WithAlpha(0)));
  texture->SetName("Glyphs");
  texture->wrapMode = TextureWrap::Clamp;
  return pages_.emplace_back(Page{texture, {kPageSize, kPageSize}});
}

}  // namespace engine
