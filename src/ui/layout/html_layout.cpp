/*
 * Keeps an object in step with a rich text's layout, either by moving it onto an anchor or by
 * resizing its widget. Both components subscribe to the text's onUpdated in Created and do their
 * work in the callback, so they change nothing until the text next reports a layout.
 */
#include "ui/layout/html_layout.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/text/rich_text.hpp"

namespace quillmoor {

ENGINE_TYPE(AutoPositionByHTML, Component) {
  type.Field("html", &AutoPositionByHTML::html)
      .Field("anchorTarget", &AutoPositionByHTML::anchorTarget)
      .Field("anchorX", &AutoPositionByHTML::anchorX)
      .Field("anchorY", &AutoPositionByHTML::anchorY);
}

ENGINE_TYPE(AutoSizeByHTML, Component) {
  type.Field("html", &AutoSizeByHTML::html)
      .Field("paddingWidth", &AutoSizeByHTML::paddingWidth)
      .Field("paddingHeight", &AutoSizeByHTML::paddingHeight)
      .Field("ignoreWidth", &AutoSizeByHTML::ignoreWidth)
      .Field("ignoreHeight", &AutoSizeByHTML::ignoreHeight);
}

void AutoPositionByHTML::Created() {
  if (html && anchorTarget) html->onUpdated += {this, &AutoPositionByHTML::Place};
}

void AutoPositionByHTML::Place() {
  if (!anchorTarget) return;
  // Each member of the two enumerations is half a block further from the top left corner, from which the block hangs.
  const Vector2 halves{-static_cast<float>(anchorX), static_cast<float>(anchorY)};
  // For a 200 by 40 block with Right and Bottom, halves is (-2, 2) and the shift (-200, 40), which
  // puts the bottom right corner on the anchor.
  const Vector2 shift = Scale(html->GetTextSize() / 2.0f, halves);
  Transform& transform = GetTransform();
  transform.SetPosition(anchorTarget->GetPosition() + transform.TransformVector(Vector3::FromXY(shift)));
}

void AutoSizeByHTML::Created() {
  widget_ = GetComponent<Widget>();
  if (widget_ && html) html->onUpdated += {this, &AutoSizeByHTML::Resize};
}

void AutoSizeByHTML::Resize() {
  const Vector2 size = html->GetTextSize();
  // Padding is the total for both sides: a text 100 wide with a padding of 20 gives 120.
  if (!ignoreWidth) widget_->SetWidth(paddingWidth + Math::ToInt(size.x));
  if (!ignoreHeight) widget_->SetHeight(paddingHeight + Math::ToInt(size.y));
}

}  // namespace quillmoor
