/*
 * Shows HTML text and makes its links touchable. LayOut parses the text, shapes and lays out the
 * glyphs, takes the resulting size, and has PlaceLinks put a child object over each piece of a
 * link. Those children report hover and press back to their owner, which stores the link's index
 * and picks colours by it in BuildGeometry. A click goes out as a message to a receiver object.
 */
#include "engine/widgets/text/rich_text.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_shaders.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/text/text_painter.hpp"
#include "engine/widgets/text/typeface.hpp"

namespace engine {
namespace {

/// The part of a link that lies on one line.
struct LinkPiece {
  int link;
  int line;
  Area area;
};

std::vector<LinkPiece> FindLinkPieces(const TextLayout& layout) {
  std::vector<LinkPiece> pieces;
  for (const TextGlyph& glyph : layout.glyphs) {
    if (glyph.style.link < 0) continue;
    // A change of link or line starts a new piece, so a link that wraps once gives two pieces with
    // the same link index. Other glyphs widen the current piece.
    if (pieces.empty() || pieces.back().link != glyph.style.link || pieces.back().line != glyph.line) {
      pieces.push_back({glyph.style.link, glyph.line, glyph.Cell()});
    }
    pieces.back().area = pieces.back().area.Joined(glyph.Cell());
  }
  return pieces;
}

}  // namespace

ENGINE_TYPE(RichText, Widget) {
  type.Field("text", &RichText::text_)
      .Field("font", &RichText::font)
      .Field("fontSize", &RichText::fontSize)
      .Field("maxLineWidth", &RichText::maxLineWidth)
      .Field("atlas", &RichText::atlas)
      .Field("linkReceiver", &RichText::linkReceiver);
}

ENGINE_TYPE(RichTextLink, Component) {
  type.Message(WidgetEvent::hover, &RichTextLink::OnHover)
      .Message(WidgetEvent::press, &RichTextLink::OnPress)
      .Message(WidgetEvent::click, &RichTextLink::OnClick);
}

RichTextSettings& RichTextSettings::Current() {
  static RichTextSettings settings;
  return settings;
}

RichText::RichText() : Widget(Pivot::TopLeft) {}

void RichText::SetText(std::string html) {
  text_ = std::move(html);
  LayOut();
}

// Not on creation, so that the components that listen for the update have subscribed.
void RichText::FirstTick() {
  // A text that was already laid out, for example by SetText, is not laid out a second time.
  if (!laidOut_) LayOut();
}

void RichText::LayOut() {
  StyledText text = ParseHtml(text_, RichTextSettings::Current().linkColor);
  ReportMissingImages(text);
  const int size = GetBaseFontSize();
  layout_ = LayOutText(Typeface{.font = font.Get(), .atlas = atlas.Get()}.Shape(text, size),
                       {.fontSize = size, .wrapWidth = static_cast<float>(maxLineWidth), .spacing = {}});
  links_ = std::move(text.links);
  // The indices refer to the previous list of links and could point at a different link, or past
  // the end, in the new one.
  hoveredLink_ = pressedLink_ = std::nullopt;
  laidOut_ = true;

  // Rounds up so that the text is never larger than the widget: a width of 100.2 gives 101.
  // PlaceLinks needs the new layout, links and size, and listeners are told last so that they find
  // all of it in place.
  TakeSize(Math::CeilToInt(layout_.size.x), Math::CeilToInt(layout_.size.y));
  PlaceLinks();
  onUpdated();
}

int RichText::GetBaseFontSize() {
  const RichTextSettings& settings = RichTextSettings::Current();
  // A provider takes precedence even over the text's own font size; an expired one counts as none.
  if (const auto provider = settings.fontSizeProvider; provider && !provider.IsExpired()) return provider(this);
  return fontSize > 0 ? fontSize : settings.defaultFontSize;
}

void RichText::ReportMissingImages(const StyledText& text) const {
  for (const TextSpan& span : text.spans) {
    // Without an atlas every image counts as missing. This only reports, and the layout goes on.
    if (span.image.empty() || (atlas && atlas->GetSprite(ImageSpriteName(span.image)))) continue;
    const std::string message = Format("The rich text {0} has no image \"{1}\"", GetName(), span.image);
    const auto sink = RichTextSettings::Current().logSink;
    sink ? sink(message) : Log::Warning(message);
  }
}

void RichText::PlaceLinks() {
  // Found rather than remembered, so that a copy of this object takes over the copies of its links.
  std::vector<Ref<RichTextLink>> spare;
  for (const Transform* child : GetTransform().Children()) {
    if (const auto link = child->GetComponent<RichTextLink>()) spare.push_back(link);
  }

  const Area area = GetLocalArea();
  std::size_t used = 0;
  for (const LinkPiece& piece : FindLinkPieces(layout_)) {
    // Existing link objects are used up first, and new ones are made only when the pieces
    // outnumber them.
    if (used == spare.size()) spare.push_back(AddLinkObject());
    RichTextLink& link = *spare[used++];
    link.owner_ = this;
    link.index_ = piece.link;
    link.linkText = links_[piece.link];
    // Pieces are measured from the text's top left corner, while a child's position is relative to
    // the pivot. With the area's left at -50, a piece from 10 to 30 has its centre at -30.
    link.GetTransform().SetLocalPosition(Vector3::FromXY(piece.area.Center() + Vector2{area.left, area.top}));
    const Ref<Widget> touchArea = link.GetComponent<Widget>();
    touchArea->SetDepth(GetDepth());
    touchArea->SetSize(Math::CeilToInt(piece.area.Width()), Math::CeilToInt(piece.area.Height()));
    link.GetObject().SetActive(true);
  }
  // Surplus objects are switched off rather than destroyed, and a later layout with more pieces
  // switches them on again.
  for (; used < spare.size(); ++used) spare[used]->GetObject().SetActive(false);
}

Ref<RichTextLink> RichText::AddLinkObject() {
  const Ref<SceneObject> object = WidgetTools::AddChild(GetObject());
  object->SetName("Link");
  // PlaceLinks uses this widget without a check, so every link object must have one.
  object->AddComponent<Widget>();
  WidgetTools::AddCollider(*object);
  return object->AddComponent<RichTextLink>();
}

AssetRef<Shader> RichText::GetStockShader() const { return Shader::Find(kTextShaderName); }

void RichText::BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) {
  const Area area = GetLocalArea();
  const TextPainter painter{geometry,
                            MakeBrush(nullptr),
                            atlas ? MakeBrush(atlas->GetTexture(), atlas->GetMaterial()) : Brush{},
                            {area.left, area.top},
                            pixelsPerUnit};
  const RichTextSettings& settings = RichTextSettings::Current();

  for (const TextGlyph& glyph : layout_.glyphs) {
    const bool isPicture = glyph.kind == TextGlyph::Kind::Picture;
    // Pictures keep their own colours, whatever the widget's colour or the surrounding style.
    Color color = isPicture ? Color::white : GetVertexColor() * glyph.style.color;
    // An empty optional equals no index, so plain glyphs with link -1 never match. Pressing wins
    // over hovering and darkens pictures too, whereas hovering leaves them alone. The alpha is put
    // back because the factor is meant for brightness only.
    if (glyph.style.link == pressedLink_) {
      color = (color * settings.linkPressedFactor).WithAlpha(color.a);
    } else if (glyph.style.link == hoveredLink_ && !isPicture) {
      color = settings.linkHoverColor;
    }
    painter.Paint(glyph, color, color);
  }
}

void RichTextLink::OnHover(bool over) {
  if (!owner_) return;
  // Stores the link's index rather than this piece, so all lines of a wrapped link light up
  // together. Only colours change, so no new layout is needed.
  owner_->hoveredLink_ = over ? std::optional(index_) : std::nullopt;
  owner_->MarkChanged();
}

void RichTextLink::OnPress(bool pressed) {
  if (!owner_) return;
  owner_->pressedLink_ = pressed ? std::optional(index_) : std::nullopt;
  owner_->MarkChanged();
}

void RichTextLink::OnClick() {
  const RichTextSettings& settings = RichTextSettings::Current();
  // The text's own receiver comes before the shared default; with neither, the click has no
  // effect. The argument is the link's object, through which the receiver can reach linkText.
  const Ref<SceneObject> receiver =
      owner_ && owner_->linkReceiver ? owner_->linkReceiver : settings.defaultLinkReceiver;
  if (receiver) receiver->SendMessage(std::string(settings.linkFunctionName), Ref(&GetObject()));
}

}  // namespace engine
