/*
 * Lays a text out in the widget's area and draws it with its effects, gradient and caret. Setting
 * the text or style goes through LayOut, which parses, shapes and breaks the text, shrinks it if
 * asked and then settles the widget's size. Drawing and hit tests read the stored layout, whose
 * glyphs are placed relative to the text's top left corner; GetTextOrigin puts that corner into
 * the widget's local space. Methods that read the layout directly need it to exist, so their
 * callers make it first.
 */
#include "engine/widgets/text/label.hpp"

#include <algorithm>
#include <span>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_shaders.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/text/text_painter.hpp"
#include "engine/widgets/text/typeface.hpp"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;

/// Where the copies under the text go, in multiples of the effect's distance.
std::span<const Vector2> EffectDirections(TextEffect effect) {
  // The order matters, since each effect takes the first few: a shadow the lower right one, an
  // outline the four diagonals, and the wider outline the straight directions too.
  static constexpr Vector2 kDirections[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const std::size_t count = effect == TextEffect::Outline8  ? 8
                            : effect == TextEffect::Outline ? 4
                            : effect == TextEffect::Shadow  ? 1
                                                            : 0;
  return std::span(kDirections).first(count);
}

// The style's own font goes before the bitmap font's dynamic one. Symbols need markup as well as a
// symbol style. The result holds plain pointers into the style's assets, so it is made anew for
// each use.
Typeface TypefaceOf(const Label::Style& style) {
  const BitmapFont* bitmap = style.bitmapFont.Get();
  return {.font = style.font || !bitmap ? style.font.Get() : bitmap->dynamicFont.Get(),
          .bitmapFont = bitmap,
          .atlas = bitmap ? bitmap->atlas.Get() : nullptr,
          .symbols = style.markup && style.symbolStyle != SymbolStyle::None};
}

}  // namespace

ENGINE_RECORD(Label::Style) {
  using Style = Label::Style;
  type.Field("font", &Style::font)
      .Field("bitmapFont", &Style::bitmapFont)
      .Field("fontSize", &Style::fontSize)
      .Field("fontStyle", &Style::fontStyle)
      .Field("overflow", &Style::overflow)
      .Field("alignment", &Style::alignment)
      .Field("maxLines", &Style::maxLines)
      .Field("spacing", &Style::spacing)
      .Field("markup", &Style::markup)
      .Field("symbolStyle", &Style::symbolStyle)
      .Field("applyGradient", &Style::applyGradient)
      .Field("gradientTop", &Style::gradientTop)
      .Field("gradientBottom", &Style::gradientBottom)
      .Field("effect", &Style::effect)
      .Field("effectColor", &Style::effectColor)
      .Field("effectDistance", &Style::effectDistance);
}

// The fields are bound directly and not through the setters, so a label read from data gets its
// layout on first need.
ENGINE_TYPE(Label, Widget) { type.Field("text", &Label::text_).Field("style", &Label::style_); }

void Label::SetText(std::string_view text) {
  // Equal text is skipped only once a layout exists, so the first call lays out even an empty
  // text.
  if (layout_ && text == text_) return;
  text_ = text;
  LayOut();
}

void Label::SetStyle(const Style& style) {
  if (layout_ && style == style_) return;
  style_ = style;
  LayOut();
}

void Label::SetFontSize(int size) {
  Style style = style_;
  style.fontSize = size;
  SetStyle(style);
}

void Label::SetCaret(std::optional<int> index) {
  // The caret takes no part in the layout, so a change only calls for drawing again.
  if (std::exchange(caret_, index) != index) MarkChanged();
}

// Axis 0 is the width and 1 the height. Resizing the height alone keeps the width as the limit for
// wrapping.
bool Label::SizesItself(int axis) const {
  return style_.overflow == TextOverflow::ResizeFreely || (axis == 1 && style_.overflow == TextOverflow::ResizeHeight);
}

AssetRef<Shader> Label::GetStockShader() const { return Shader::Find(kTextShaderName); }

const StyledText& Label::Parse(std::string_view text) const {
  // A normal style on the label gives way to the bitmap font's own; any other choice on the label
  // wins.
  const bool inherits = style_.fontStyle == FontStyle::Normal && style_.bitmapFont;
  const FontStyle fontStyle = inherits ? style_.bitmapFont->dynamicStyle : style_.fontStyle;
  const TextStyle base{.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic,
                       .italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic};
  // One buffer serves all labels and keeps its storage. The reference holds only until the next
  // Parse by any label, so the caller must finish with it, or copy from it, before then.
  static StyledText parsed;
  parsed.Clear();
  style_.markup ? AppendMarkup(parsed, text, base) : parsed.Append(text, base);
  return parsed;
}

float Label::GetAlignmentFraction() const {
  switch (style_.alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Center: return 0.5f;
    case TextAlignment::Right: return 1;
    case TextAlignment::Automatic: break;
  }
  // Automatic alignment follows the pivot: a pivot in the middle centres the lines.
  return GetPivotOffset().x;
}

void Label::LayOutAt(const StyledText& text, int fontSize) {
  // The glyphs are moved out of the old layout below, so there must be one, if only an empty one.
  if (!layout_) layout_.emplace();
  // An axis that sizes itself passes 0 as its limit. The others pass at least 1, so that a label
  // of no width or height is not taken for one without a limit.
  layout_ = LayOutText(TypefaceOf(style_).Shape(text, fontSize, std::move(layout_->glyphs)),
                       {.fontSize = fontSize,
                        .wrapWidth = SizesItself(0) ? 0 : static_cast<float>(std::max(GetWidth(), 1)),
                        .maxLines = style_.maxLines,
                        .maxHeight = SizesItself(1) ? 0 : static_cast<float>(std::max(GetHeight(), 1)),
                        .alignment = GetAlignmentFraction(),
                        .spacing = style_.spacing});
}

// Parses once and may lay out many times, since only the font size changes between the tries. The
// links are copied out of the shared buffer for GetUrlAt.
void Label::LayOut() {
  const StyledText& text = Parse(text_);
  int fontSize = std::clamp(style_.fontSize, 1, kMaxFontSize);
  LayOutAt(text, fontSize);

  // Shrinking goes down one size at a time until the whole text is in, no word is split and the
  // height suffices. If 20 and 19 fail and 18 fits, the fitted size is 18. At size 1 it stops,
  // fitting or not.
  const auto fits = [this] {
    return layout_->complete && !layout_->splitWord && layout_->size.y <= static_cast<float>(GetHeight());
  };
  while (style_.overflow == TextOverflow::Shrink && fontSize > 1 && !fits()) LayOutAt(text, --fontSize);
  fittedFontSize_ = fontSize;

  links_ = text.links;
  // An empty text keeps the height of the font size, so a label that sizes itself does not
  // collapse.
  const float height = layout_->lineCount > 0 ? layout_->size.y : static_cast<float>(fontSize);
  // Rounding up keeps the text inside the whole-numbered size: 40.2 becomes 41.
  TakeSize(SizesItself(0) ? Math::CeilToInt(layout_->size.x) : GetWidth(),
           SizesItself(1) ? Math::CeilToInt(height) : GetHeight());
}

const TextLayout& Label::GetLayout() {
  if (!layout_) LayOut();
  return *layout_;
}

Vector2 Label::GetPrintedSize() { return GetLayout().size; }

int Label::GetFittedFontSize() {
  // Called for its effect: the fitted size is not set before the first layout.
  GetLayout();
  return fittedFontSize_;
}

// Measures at the style's font size, not the fitted one, and without a wrap width. The label's
// stored layout stays as it is.
float Label::MeasureWidth(std::string_view text) const {
  return LayOutText(TypefaceOf(style_).Shape(Parse(text), style_.fontSize), {.spacing = style_.spacing}).size.x;
}

// Shares out the space that the text leaves free. In an area 100 wide, a centred text of 60 starts
// 20 from the left. A pivot at the top puts the text at the top edge, and one at the bottom puts
// all the free height above it. Needs a layout.
Vector2 Label::GetTextOrigin() const {
  const Area area = GetLocalArea();
  const float height = layout_->lineCount > 0 ? layout_->size.y : static_cast<float>(style_.fontSize);
  return {area.left + (area.Width() - layout_->size.x) * GetAlignmentFraction(),
          area.top - (area.Height() - height) * (1 - GetPivotOffset().y)};
}

std::string Label::GetUrlAt(Vector3 worldPosition) {
  const TextLayout& layout = GetLayout();
  // The layout is fetched first because the origin depends on it. The point goes from world to
  // local space and then to the text's own, where the glyph cells lie.
  const Vector2 point = GetTransform().InverseTransformPoint(worldPosition).XY() - GetTextOrigin();
  for (const TextGlyph& glyph : layout.glyphs) {
    if (glyph.style.link >= 0 && glyph.Cell().Contains(point)) return links_[glyph.style.link];
  }
  return {};
}

// Compares the caret's places, one before each glyph and one after the last, so the result runs
// from 0 to the glyph count. On a tie the lower index stays, and an empty text gives 0.
int Label::GetCharacterIndexAt(Vector3 worldPosition) {
  const auto count = static_cast<int>(GetLayout().glyphs.size());
  const Vector2 point = GetTransform().InverseTransformPoint(worldPosition).XY() - GetTextOrigin();
  const auto distance = [&](int index) { return (GetCaretArea(index).Center() - point).SqrMagnitude(); };
  int nearest = 0;
  for (int index = 1; index <= count; ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  return nearest;
}

// The caret stands at the left edge of its glyph, or at the right edge of the last when the index
// is past the end: with 3 glyphs, index 3 gives the right edge of the third. A negative index
// counts as 0. Needs a layout.
Area Label::GetCaretArea(int index) const {
  const auto& glyphs = layout_->glyphs;
  if (glyphs.empty()) return {0, -static_cast<float>(style_.fontSize), kCaretWidth, 0};
  const bool atEnd = index >= std::ssize(glyphs);
  const Area cell = (atEnd ? glyphs.back() : glyphs[std::max(index, 0)]).Cell();
  return Area::Around({atEnd ? cell.right : cell.left, cell.Center().y}, {kCaretWidth, cell.Height()});
}

void Label::BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) {
  const Atlas* atlas = TypefaceOf(style_).atlas;
  // The atlas may have been replaced since the sprites were looked up.
  if (!layout_ || atlas) LayOut();
  const TextPainter painter{geometry, MakeBrush(nullptr),
                            atlas ? MakeBrush(atlas->GetTexture(), atlas->GetMaterial()) : Brush{}, GetTextOrigin(),
                            pixelsPerUnit};

  // All copies of all glyphs go in before the text itself, so no copy covers a neighbouring
  // letter. Pictures cast none.
  for (const Vector2 direction : EffectDirections(style_.effect)) {
    const Vector2 offset = painter.Snapped(Scale(direction, style_.effectDistance));
    for (const TextGlyph& glyph : layout_->glyphs) {
      if (glyph.kind == TextGlyph::Kind::Picture) continue;
      // The alphas multiply: an effect at 0.5 under a glyph at 0.5 is drawn at 0.25.
      const Color color = style_.effectColor.WithAlpha(style_.effectColor.a * glyph.style.color.a);
      painter.Paint(glyph, color, color, offset);
    }
  }

  // Ends as the smallest size in pixels among the outlines and letters, or 0 if there are none.
  // Sizes 20 and 12 at 1.5 pixels a unit give 30 and 18, so 18 is kept.
  drawnPixelSize_ = 0;
  for (const TextGlyph& glyph : layout_->glyphs) {
    if (glyph.kind == TextGlyph::Kind::Outline || glyph.kind == TextGlyph::Kind::Letter) {
      const int pixels = std::max(Math::RoundToInt(static_cast<float>(glyph.style.size) * pixelsPerUnit), 1);
      drawnPixelSize_ = drawnPixelSize_ == 0 ? pixels : std::min(drawnPixelSize_, pixels);
    }
  }
  for (const TextGlyph& glyph : layout_->glyphs) {
    const Color color = GetVertexColor() * glyph.style.color;
    // Pictures in their own colours are drawn with white, which leaves out the label's tint and
    // the gradient alike.
    if (glyph.kind == TextGlyph::Kind::Picture && style_.symbolStyle == SymbolStyle::OwnColors) {
      painter.Paint(glyph, Color::white, Color::white);
    } else if (style_.applyGradient) {
      // The painter takes the bottom colour first and then the top one; the gradient multiplies
      // the glyph's colour.
      painter.Paint(glyph, color * style_.gradientBottom, color * style_.gradientTop);
    } else {
      painter.Paint(glyph, color, color);
    }
  }

  // Comes last, so that the caret lies over the text.
  if (caret_) painter.PaintBar(GetCaretArea(*caret_), GetVertexColor());
}

}  // namespace engine
