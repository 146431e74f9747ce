/*
 * Runs the enabled parts side by side on one object and reports a single end when the last of them
 * is done. `Enabled` only prepares the pose and asks for a start, which the next `Tick` carries
 * out through `PlayParts`. Each part gets a copy of one countdown, so each must call it exactly
 * once, even when it has nothing to do. The final call gives UI input back, provided that the run
 * it belongs to is still the current one.
 */
#include "ui/tweens/ui_tweener_ex.hpp"

#include <memory>

#include "engine/core/contain.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/time_info_manager.hpp"

namespace quillmoor {
namespace {

using Done = UITweenerEx::Done;

/// The number in a part's text. One that is no number is logged and counts as not given.
template <class Number>
Number Or(const std::string& text, Number fallback) {
  if (text.empty()) return fallback;
  const std::optional<Number> number = TryParse<Number>(text);
  if (!number) Log::Error("The tween target \"{0}\" is not a number", text);
  return number.value_or(fallback);
}

Vector3 Or(const UITweenerEx::PosePart& part, Vector3 fallback) {
  // The part has no z of its own, so z stays at the fallback: 0 for a shift, the current value for
  // an absolute target.
  return {Or(part.x, fallback.x), Or(part.y, fallback.y), fallback.z};
}

Vector3 Or(const UITweenerEx::Rotation& part, Vector3 fallback) {
  return {Or(part.x, fallback.x), Or(part.y, fallback.y), Or(part.z, fallback.z)};
}

// A template, so that a `Rotation` reaches the overload of `Or` that reads its z; passed as its
// base, it would lose it.
template <class PosePart>
Vector3 TargetOf(const PosePart& part, Vector3 current) {
  // From a current x of 100, "30" leads to 130 when relative and to 30 when not. An empty text
  // stays at 100 in both cases.
  return part.relative ? current + Or(part, Vector3::zero) : Or(part, current);
}

/// A callback that calls `onDone` the `count`th time that it, or a copy of it, is called.
Done AfterAll(int count, Done onDone) {
  struct Countdown {
    int left;
    Done onDone;
  };
  return [countdown = std::make_shared<Countdown>(count, std::move(onDone))] {
    // A call past the last one takes `left` below zero and does nothing, so `onDone` cannot run
    // twice.
    if (--countdown->left == 0) countdown->onDone();
  };
}

template <class Kind, class T>
Ref<Kind> BeginTween(const UITweenerEx::TimedPart& part, SceneObject& object, T target, Easing method, Done onDone) {
  const Ref<Kind> tween = Kind::Begin(object, part.duration, target);
  tween->ignoreTimeScale = false;
  tween->method = method;
  tween->delay = part.delay;
  tween->SetOnFinishedOnce(std::move(onDone));
  return tween;
}

void PlayTweenPosition(const UITweenerEx::Position& part, Transform& transform, Easing method, Done onDone) {
  const Vector3 target = TargetOf(part, transform.GetLocalPosition());
  BeginTween<PositionTween>(part, transform.GetObject(), target, method, std::move(onDone));
}

void PlayTweenRotation(const UITweenerEx::Rotation& part, Transform& transform, Easing method, Done onDone) {
  const Vector3 target = TargetOf(part, transform.GetLocalEulerAngles());
  BeginTween<RotationTween>(part, transform.GetObject(), target, method, std::move(onDone));
}

void PlayTweenScaling(const UITweenerEx::Scale& part, Transform& transform, Easing method, Done onDone) {
  // The z scale ends at 1, whatever the current scale is.
  const Vector3 target = Vector3::FromXY(TargetOf(part, transform.GetLocalScale()).XY(), 1.0f);
  BeginTween<ScaleTween>(part, transform.GetObject(), target, method, std::move(onDone));
}

void PlayTweenAlpha(const UITweenerEx::Alpha& part, Transform& transform, Easing method, Done onDone) {
  // The other kinds leave the starting value to `Begin`; this one sets its own on the tween that
  // comes back.
  BeginTween<AlphaTween>(part, transform.GetObject(), part.to, method, std::move(onDone))->from = part.from;
}

void PlayTweenWidgetSize(const UITweenerEx::WidgetSize& part, Transform& transform, Easing method, Done onDone) {
  const Ref<Widget> widget = transform.GetComponent<Widget>();
  const int sides = !part.w.empty() + !part.h.empty();
  // A part with nothing to tween must still report its end, or the countdown in `PlayParts` would
  // never reach zero and UI input could stay off.
  if (!widget || sides == 0) return onDone();

  // `PlayParts` counts this part once, but it may start two tweens. A countdown of their own
  // passes on only the end of the later one.
  const Done sideDone = AfterAll(sides, std::move(onDone));
  SceneObject& object = transform.GetObject();
  if (!part.w.empty()) BeginTween<WidthTween>(part, object, Or(part.w, widget->GetWidth()), method, sideDone);
  if (!part.h.empty()) BeginTween<HeightTween>(part, object, Or(part.h, widget->GetHeight()), method, sideDone);
}

void PlayDelayTween(float delay, Done onDone) {
  // The timer takes whole milliseconds: a delay of 0.25 becomes 250.
  TimeInfoManager::StartTimer(Math::ToInt(delay * 1000.0f), 0, std::move(onDone));
}

void PlayCloseTween(float delay, Ref<SceneObject> target, Done onDone) {
  PlayDelayTween(delay, [target, onDone = std::move(onDone)] {
    // The target may be gone after the delay, or may never have been set. The part reports its end
    // in either case.
    if (target) target->SetActive(false);
    onDone();
  });
}

void PlayEventTween(const std::string& eventName, const Done& onDone) {
  // A failing listener must not keep the animation from ending, and UI input off.
  Contain([&] { Messenger::Broadcast(eventName); });
  onDone();
}

}  // namespace

ENGINE_RECORD(UITweenerEx::Part) {
  type.Field("enable", &UITweenerEx::Part::enable).Field("delay", &UITweenerEx::Part::delay);
}
ENGINE_TYPE(UITweenerEx::TimedPart, UITweenerEx::Part) { type.Field("duration", &UITweenerEx::TimedPart::duration); }

ENGINE_TYPE(UITweenerEx::PosePart, UITweenerEx::TimedPart) {
  using Self = UITweenerEx::PosePart;
  type.Field("relative", &Self::relative).Field("x", &Self::x).Field("y", &Self::y);
}

ENGINE_TYPE(UITweenerEx::Position, UITweenerEx::PosePart) {}
ENGINE_TYPE(UITweenerEx::Scale, UITweenerEx::PosePart) {}
ENGINE_TYPE(UITweenerEx::Rotation, UITweenerEx::PosePart) { type.Field("z", &UITweenerEx::Rotation::z); }

ENGINE_TYPE(UITweenerEx::Alpha, UITweenerEx::TimedPart) {
  type.Field("from", &UITweenerEx::Alpha::from).Field("to", &UITweenerEx::Alpha::to);
}

ENGINE_TYPE(UITweenerEx::WidgetSize, UITweenerEx::TimedPart) {
  type.Field("w", &UITweenerEx::WidgetSize::w).Field("h", &UITweenerEx::WidgetSize::h);
}

ENGINE_TYPE(UITweenerEx::CloseAction, UITweenerEx::Part) { type.Field("target", &UITweenerEx::CloseAction::target); }
ENGINE_TYPE(UITweenerEx::EventAction, UITweenerEx::Part) {
  type.Field("eventName", &UITweenerEx::EventAction::eventName);
}

ENGINE_TYPE(UITweenerEx, Component) {
  type.Field("method", &UITweenerEx::method)
      .Field("disableCollidersInTweening", &UITweenerEx::disableCollidersInTweening)
      .Field("position", &UITweenerEx::position)
      .Field("rotation", &UITweenerEx::rotation)
      .Field("scaling", &UITweenerEx::scaling)
      .Field("alpha", &UITweenerEx::alpha)
      .Field("widgetSize", &UITweenerEx::widgetSize)
      .Field("closeAction", &UITweenerEx::closeAction)
      .Field("eventAction", &UITweenerEx::eventAction);
}

void UITweenerEx::TweenStateAdjustor::RecoverToOrigianl(Transform& transform) const {
  // Puts the object back at the origin that an earlier adjustment stored, so that enabling it
  // again does not start from where the last run ended or was cut off. A value that was never
  // adjusted is left alone.
  if (adjustedPos_) transform.SetLocalPosition(*adjustedPos_);
  if (adjustedScale_) transform.SetLocalScale(*adjustedScale_);
  if (adjustedRot_) transform.SetLocalRotation(*adjustedRot_);
}

void UITweenerEx::TweenStateAdjustor::AdjustRelativeOrigin(Transform& transform, const Position& position,
                                                           const Rotation& rotation, const Scale& scaling) {
  const auto isRelative = [](const PosePart& part) { return part.enable && part.relative; };
  // Moves the object back by its shift, so that the tween ends where the object was placed. Placed
  // at x 100 with a shift of 30, it goes to 70, and the tween leads to 70 + 30 = 100. A second
  // call finds it still at 70 and does not shift it again; moved to 200 meanwhile, it gets a new
  // origin of 170. An empty optional differs from any position, so the first call adjusts.
  if (isRelative(position) && adjustedPos_ != transform.GetLocalPosition()) {
    adjustedPos_ = transform.GetLocalPosition() - Or(position, Vector3::zero);
    transform.SetLocalPosition(*adjustedPos_);
  }
  if (isRelative(rotation) && adjustedRot_ != transform.GetLocalRotation()) {
    // The shift is given per axis, so it is taken off the Euler angles and the result is stored as
    // a rotation, which the test above can compare.
    adjustedRot_ = Quaternion::Euler(transform.GetLocalEulerAngles() - Or(rotation, Vector3::zero));
    transform.SetLocalRotation(*adjustedRot_);
  }
  if (isRelative(scaling) && adjustedScale_ != transform.GetLocalScale()) {
    adjustedScale_ = transform.GetLocalScale() - Or(scaling, Vector3::zero);
    transform.SetLocalScale(*adjustedScale_);
  }
}

void UITweenerEx::PlayParts(const Parts& parts, Transform& transform, Ref<SceneObject> defaultCloseTarget,
                            Done onDone) {
  // All are counted before any starts, since some end at once.
  const int count = parts.position.enable + parts.rotation.enable + parts.scaling.enable + parts.alpha.enable +
                    parts.size.enable + parts.close.enable + parts.eventAction.enable;
  // With no part enabled, nothing would ever call the countdown, so the end is reported here.
  if (count == 0) return onDone();
  const Done partDone = AfterAll(count, std::move(onDone));

  if (parts.position.enable) PlayTweenPosition(parts.position, transform, parts.method, partDone);
  if (parts.rotation.enable) PlayTweenRotation(parts.rotation, transform, parts.method, partDone);
  if (parts.scaling.enable) PlayTweenScaling(parts.scaling, transform, parts.method, partDone);
  if (parts.alpha.enable) PlayTweenAlpha(parts.alpha, transform, parts.method, partDone);
  if (parts.size.enable) PlayTweenWidgetSize(parts.size, transform, parts.method, partDone);
  if (parts.close.enable) {
    // `Tick` passes null as the default, so there a close part without a target closes nothing,
    // but still ends after its delay.
    PlayCloseTween(parts.close.delay, parts.close.target ? parts.close.target : defaultCloseTarget, partDone);
  }
  // Started last, because the listeners run inside this call and find the other parts already
  // under way.
  if (parts.eventAction.enable) PlayEventTween(parts.eventAction.eventName, partDone);
}

void UITweenerEx::Enabled() {
  // Has to come before the adjustment: back at the stored origin, the object is recognised as
  // already shifted.
  adjustor_.RecoverToOrigianl(GetTransform());
  adjustor_.AdjustRelativeOrigin(GetTransform(), position, rotation, scaling);
  // Gives this run its own number, so that the end of an earlier one can be told apart.
  ++run_;
  needPlayInUpdate_ = true;
}

void UITweenerEx::Tick() {
  if (!std::exchange(needPlayInUpdate_, false)) return;
  // Whoever showed the object may have placed it since.
  adjustor_.AdjustRelativeOrigin(GetTransform(), position, rotation, scaling);
  if (disableCollidersInTweening) inputBlock_.Begin();

  // `Disabled` does not stop the timer of a close part, so the end of run 1 may come during run 2.
  // Its copied number then differs from `run_`, and the input block of run 2 stays on.
  const Done finished = Guarded(this, [this, run = run_] {
    if (run == run_) inputBlock_.End();
  });
  PlayParts({method, position, rotation, scaling, alpha, widgetSize, closeAction, eventAction}, GetTransform(), nullptr,
            finished);
}

void UITweenerEx::Disabled() {
  // Switched-off tweens may never report their end, so the block is ended here. If the run had
  // already finished, this does nothing.
  inputBlock_.End();
  // This takes in every tween on the object, including those that another component started.
  for (const Ref<Tween>& tween : GetComponents<Tween>()) {
    tween->ResetToBeginning();
    tween->SetEnabled(false);
  }
}

}  // namespace quillmoor
