/*
 * Turns one placed glyph at a time into quads in the widget's geometry. Outlines come from pages
 * of the shared `GlyphCache`, letters and pictures from the picture brush's texture, and
 * underlines and strikes are bars cut from the cache's solid entry. Pen and origin are snapped to
 * pixels separately, so the gaps between outlines don't change with the place of the text.
 */
#include "engine/widgets/text/text_painter.hpp"

#include <span>

#include "engine/graphics/texture.hpp"
#include "engine/widgets/text/glyph_cache.hpp"

namespace engine {
namespace {

/// Fractions of the font size.
constexpr float kUnderlineHeight = -0.15f;
constexpr float kStrikeHeight = 0.25f;
constexpr float kLineThickness = 0.06f;

Quads& QuadsOnPage(const TextPainter& painter, Ref<Texture> page) {
  Brush brush = painter.glyphBrush;
  brush.texture = page;
  return painter.geometry.For(brush);
}

void AddBlendedQuad(Quads& quads, const Area& box, const Area& uv, const Area& cell, Color bottom, Color top) {
  AddQuad(quads, box, uv, top);
  if (bottom == top) return;
  // Relies on `AddQuad` having just appended the quad's four vertices. The blend runs over the
  // cell rather than the box, so a low glyph shows just its part of the gradient.
  for (WidgetVertex& vertex : std::span(quads).last(4)) {
    vertex.color = Lerp(bottom, top, Math::InverseLerp(cell.bottom, cell.top, vertex.position.y));
  }
}

}  // namespace

void TextPainter::Paint(const TextGlyph& glyph, Color bottom, Color top, Vector2 offset) const {
  const auto size = static_cast<float>(glyph.style.size);
  const Vector2 shift = Snapped(origin) + offset;
  const Area cell = glyph.Cell().Moved(shift);

  if (glyph.kind == TextGlyph::Kind::Outline) {
    const int wanted = std::max(Math::RoundToInt(size * pixelsPerUnit), 1);
    const int pixelSize = std::min(wanted, GlyphCache::kLargestPixelSize);
    const auto& entry =
        GlyphCache::Shared().Find(*glyph.face, glyph.index, pixelSize, glyph.style.bold, glyph.style.italic);
    // Turns cached pixels into UI units and makes up for the size cap. Size 20 at 2 pixels per
    // unit wants 40 pixels, giving 0.5; if the cap were 20, it would be 1.
    const float scale = static_cast<float>(wanted) / static_cast<float>(pixelSize) / pixelsPerUnit;
    const Area box =
        Area::Around(entry.box.Center() * scale, entry.box.Size() * scale).Moved(Snapped(glyph.pen) + shift);
    if (entry.page) AddBlendedQuad(QuadsOnPage(*this, entry.page), box, entry.uv, cell, bottom, top);
  } else if (glyph.kind != TextGlyph::Kind::Blank) {
    const Area box = Area::Around({cell.left + glyph.pictureSize.x / 2, cell.Center().y}, glyph.pictureSize);
    AddBlendedQuad(geometry.For(pictureBrush), box, glyph.uv, cell, bottom, top);
  }

  const auto paintLine = [&](float height) {
    const Vector2 start = Snapped(glyph.pen + Vector2{0, height * size});
    // Snapped from the advance, like the start of the next glyph's bar, so the bars of neighbours
    // meet without a gap when there is no extra spacing.
    const float end = Snapped(glyph.pen + Vector2{glyph.advance, 0}).x;
    PaintBar(Area{start.x, start.y, end, start.y + kLineThickness * size}.Moved(offset), bottom);
  };
  if (glyph.kind == TextGlyph::Kind::Picture || glyph.kind == TextGlyph::Kind::Blank) return;
  if (glyph.style.underline) paintLine(kUnderlineHeight);
  if (glyph.style.strikethrough) paintLine(kStrikeHeight);
}

void TextPainter::PaintBar(const Area& box, Color color) const {
  const GlyphCache::Entry& solid = GlyphCache::Shared().Solid();
  const Vector2 corner = Snapped(origin) + Snapped(box.Min());
  const Vector2 size = Snapped(box.Size());
  const float pixel = 1 / pixelsPerUnit;
  // A thin bar can round to nothing, so it gets at least one pixel: at size 8 and 1 pixel per
  // unit, a thickness of 0.48 rounds to 0.
  AddQuad(QuadsOnPage(*this, solid.page),
          {corner.x, corner.y, corner.x + std::max(size.x, pixel), corner.y + std::max(size.y, pixel)}, solid.uv,
          color);
}

Vector2 TextPainter::Snapped(Vector2 point) const {
  // At 2 pixels per unit, 1.3 becomes 2.6 pixels, rounds to 3 and comes back as 1.5.
  return Vector2{Math::Round(point.x * pixelsPerUnit), Math::Round(point.y * pixelsPerUnit)} / pixelsPerUnit;
}

}  // namespace engine
