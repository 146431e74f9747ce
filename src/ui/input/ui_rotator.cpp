/*
 * Collects drags in a remainder, of which LateTick delivers a share in each frame until the rest
 * is small enough to go at once.
 */
#include "ui/input/ui_rotator.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

ENGINE_TYPE(UIRotator, Component) {
  type.Field("rotationFactor", &UIRotator::rotationFactor)
      .Field("stepFactor", &UIRotator::stepFactor)
      .Field("minStep", &UIRotator::minStep)
      .Message(WidgetEvent::press, &UIRotator::OnPress)
      .Message(WidgetEvent::drag, &UIRotator::OnDrag);
}

void UIRotator::OnPress(bool pressed) {
  if (pressed) Stop();
}

void UIRotator::LateTick() {
  if (!onRotate || accumulation_ == Vector2::zero) return;
  const bool isLast = accumulation_.SqrMagnitude() <= minStep * minStep;
  // From 10 pixels at a share of 0.2 the frames take 2, then 1.6, then 1.28.
  const Vector2 step = isLast ? accumulation_ : accumulation_ * stepFactor;
  accumulation_ -= step;
  CommonExtern::SafeCall(onRotate, Scale(step, rotationFactor));
}

}  // namespace quillmoor
