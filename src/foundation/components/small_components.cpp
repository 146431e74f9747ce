/*
 * Implements components that act once per Tick, scaled by the frame's time: one switches its
 * object off after a delay, one moves its object, and one calls a delegate when its countdown
 * ends.
 */
#include "foundation/components/small_components.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(AutoDeactive, Component) { type.Field("delay", &AutoDeactive::delay); }
ENGINE_TYPE(Movement, Component) { type.Field("movementVector", &Movement::movementVector); }
ENGINE_TYPE(ExtraInfo, Component) {}
ENGINE_TYPE(SimpleTimer, Component) {}

void AutoDeactive::Tick() {
  remainTime_ -= Time::Delta();
  if (remainTime_ <= 0.0f) GetObject().SetActive(false);
}

void Movement::Tick() { GetTransform().Translate(movementVector * Time::Delta(), Space::World); }

void SimpleTimer::StarTimer(float time, Delegate<void()> onFinished) {
  if (remainTime_ <= 0.0f) RestartTimer(time, std::move(onFinished));
}

// Replaces both time and callback, so the callback of a countdown still running is dropped
// uncalled. A time of 0 or less leaves the timer idle.
void SimpleTimer::RestartTimer(float time, Delegate<void()> onFinished) {
  remainTime_ = time;
  onFinished_ = std::move(onFinished);
}

void SimpleTimer::Tick() {
  if (remainTime_ <= 0.0f) return;
  remainTime_ -= Time::Delta();
  if (remainTime_ > 0.0f) return;
  // The callback is moved out before the call, so it can restart this timer without replacing the
  // delegate that is running.
  if (const auto onFinished = std::move(onFinished_)) onFinished();
}

}  // namespace quillmoor
