/*
 * Turns a touch into an axis and into callbacks for the start, course and end of a move. OnPress
 * and OnDrag record where the touch meets the plane of the UI; LateTick limits its offset from the
 * base, places the thumb and hands the axis to SetAxis, which tells start and end by the change
 * between zero and nonzero. Stop undoes a press and ends the move through SetAxis as well.
 */
#include "ui/input/ui_joystick.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/tweens/tween.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

ENGINE_TYPE(UIJoystick, Component) {
  type.Field("mode", &UIJoystick::mode)
      .Field("joystick", &UIJoystick::joystick)
      .Field("thumb", &UIJoystick::thumb)
      .Field("fixedCenter", &UIJoystick::fixedCenter)
      .Field("joystickRadius", &UIJoystick::joystickRadius)
      .Field("baseFollowSpeed", &UIJoystick::baseFollowSpeed)
      .Field("baseFollowDistance", &UIJoystick::baseFollowDistance)
      .Message(WidgetEvent::press, &UIJoystick::OnPress)
      .Message(WidgetEvent::drag, &UIJoystick::OnDrag);
}

void UIJoystick::Created() {
  isValid_ = joystick && thumb && joystickRadius > 0.0f;
  if (!isValid_) return;
  // Taken once, at the area's position in Created; touches are projected onto it from then on.
  plane_ = Plane::Through(GetTransform().GetPosition(), Vector3{0.0f, 0.0f, -1.0f});
  joyTweener_ = joystick->GetComponent<Tween>();
  SetMode(mode);
}

void UIJoystick::SetMode(Mode newMode) {
  mode = newMode;
  if (!isValid_) return;
  joystick->GetObject().SetActive(mode == Mode::Fixed);
  SetJoyReleased(mode == Mode::Fixed);
}

void UIJoystick::SetJoyReleased(bool released) {
  if (!joyTweener_) return;
  // Both looks begin from the rewound tween: released plays it forward, and held leaves it
  // switched off at its beginning.
  joyTweener_->ResetToBeginning();
  released ? joyTweener_->PlayForward() : joyTweener_->SetEnabled(false);
}

std::optional<Vector3> UIJoystick::TouchOnPlane() {
  // Looked up on first use, and again whenever the reference has become empty.
  if (!uiCamera_) uiCamera_ = WidgetTools::FindCameraForLayer(GetObject().GetLayer());
  if (!uiCamera_) return std::nullopt;
  const Ray ray = uiCamera_->ScreenPointToRay(WidgetInput::CurrentTouch().position);
  const std::optional<float> distance = plane_.Raycast(ray);
  if (!distance) return std::nullopt;
  return ray.PointAt(*distance);
}

void UIJoystick::OnPress(bool pressed) {
  if (!isValid_) return;
  if (!pressed) return Stop();
  const std::optional<Vector3> point = TouchOnPlane();
  if (!point) return;

  isStarted_ = true;
  // In `Fixed` mode a press off the centre steers at once. In the others the base jumps to the
  // finger, so there is no offset until a drag.
  isTouching_ = mode == Mode::Fixed;
  touchPos_ = *point;
  thumb->SetLocalPosition(Vector3::zero);
  if (mode == Mode::Fixed) {
    SetJoyReleased(false);
  } else {
    joystick->GetObject().SetActive(true);
    joystick->SetPosition(*point);
  }
  // A second finger takes over from the first, whose move must be seen to end.
  SetAxis(Vector2::zero);
}

void UIJoystick::OnDrag(Vector2) {
  if (!isStarted_) return;
  const std::optional<Vector3> point = TouchOnPlane();
  // A drag that misses the plane pauses LateTick but does not end the move; the axis keeps its
  // last value.
  isTouching_ = point.has_value();
  touchPos_ = point.value_or(Vector3::zero);
}

void UIJoystick::LateTick() {
  if (!isValid_) return;
  if (mode == Mode::Fixed && fixedCenter) joystick->SetPosition(fixedCenter->GetPosition());
  if (!isStarted_ || !isTouching_) return;

  Vector3 offset = touchPos_ - joystick->GetPosition();
  if (offset.Magnitude() > joystickRadius) {
    offset = offset.Normalized() * joystickRadius;
    // The goal is the spot from which the finger lies just on the rim: with a radius of 0.1 and a
    // finger 0.5 to the right, the base heads for 0.4 to the right.
    if (mode == Mode::Follow) MoveBaseTowards(touchPos_ - offset);
  }
  thumb->SetLocalPosition(thumb->InverseTransformVector(offset));
  SetAxis(offset.XY() / joystickRadius);
}

void UIJoystick::MoveBaseTowards(Vector3 target) {
  if (baseFollowSpeed <= 0.0f || baseFollowDistance <= 0.0f) return;
  const Vector3 position = joystick->GetPosition();
  const Vector3 ahead = target - position;
  const float step = baseFollowSpeed * Time::Delta();
  // Within one step the base lands on the goal, which also keeps a zero vector from being
  // normalized below.
  if (ahead.Magnitude() <= step) return joystick->SetPosition(target);
  // At speed 1, follow distance 0.2 and a frame of 0.02, a goal 0.1 away gives a step of 0.02, and
  // one 0.4 away gives 0.04.
  joystick->SetPosition(position +
                        ahead.Normalized() * (step * std::max(1.0f, ahead.Magnitude() / baseFollowDistance)));
}

void UIJoystick::SetAxis(Vector2 axis) {
  // Stored before the callbacks run, so that a Stop called from onMoveStart sees a move under way
  // and raises onMoveEnd.
  const bool wasMoving = std::exchange(axis_, axis) != Vector2::zero;
  if (axis == Vector2::zero) {
    if (wasMoving) CommonExtern::SafeCall(onMoveEnd);
    return;
  }
  if (!wasMoving) CommonExtern::SafeCall(onMoveStart);
  if (isStarted_) CommonExtern::SafeCall(onMove, axis);  // Unless that callback has stopped the joystick.
}

void UIJoystick::Stop() {
  // A repeated call returns here and raises no second onMoveEnd.
  if (!std::exchange(isStarted_, false)) return;
  // Its owner also stops it while the screen is being torn down.
  if (thumb) thumb->SetLocalPosition(Vector3::zero);
  if (mode == Mode::Fixed) {
    SetJoyReleased(true);
  } else if (joystick) {
    joystick->GetObject().SetActive(false);
  }
  SetAxis(Vector2::zero);
}

}  // namespace quillmoor
