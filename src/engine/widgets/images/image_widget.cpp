/*
 * Holds how a picture is drawn and hands its box, colour and source to the matching geometry
 * function. A setter marks the widget changed only when the value differs, and derived widgets
 * call `AddImage` while they build their geometry.
 */
#include "engine/widgets/images/image_widget.hpp"

#include "engine/core/types/describe.hpp"

namespace engine {

ENGINE_TYPE(ImageWidget, Widget) {
  type.Field("imageType", &ImageWidget::type_)
      .Field("fillDirection", &ImageWidget::fillDirection_)
      .Field("fillAmount", &ImageWidget::fillAmount_)
      .Field("invertFill", &ImageWidget::invertFill_);
}

void ImageWidget::SetImageType(ImageType type) {
  if (std::exchange(type_, type) != type) MarkChanged();
}

void ImageWidget::SetFillAmount(float amount) {
  // NaN fails the comparison and becomes 0. Stored as it is, it would differ from itself and mark
  // a change on every call.
  amount = amount > 0 ? std::min(amount, 1.0f) : 0;
  if (std::exchange(fillAmount_, amount) != amount) MarkChanged();
}

void ImageWidget::SetFillDirection(FillDirection direction) {
  if (std::exchange(fillDirection_, direction) != direction) MarkChanged();
}

void ImageWidget::SetFillInverted(bool inverted) {
  if (std::exchange(invertFill_, inverted) != inverted) MarkChanged();
}

void ImageWidget::AddImage(Quads& quads, const ImageSource& source) const {
  const Area box = GetLocalArea().Part(GetDrawRegion());
  // An empty or inside-out box adds no vertices, so the slicing can count on positive lengths.
  if (box.Width() <= 0 || box.Height() <= 0) return;

  const Color color = GetVertexColor();
  switch (type_) {
    case ImageType::Simple: return AddQuad(quads, box, source.uv, color);
    case ImageType::Sliced: return AddSliced(quads, box, source, color);
    case ImageType::Tiled: return AddTiled(quads, box, source, color);
    case ImageType::Filled: return AddFilled(quads, box, source.uv, color, fillDirection_, fillAmount_, invertFill_);
  }
}

}  // namespace engine
