/*
 * Moves a tween's progress frame by frame and hands the eased value to the subclass. `Tick` first
 * waits out the delay, then lets `Advance` work out the new progress, `Sample` show it and
 * `Finish` end a single run.
 */
#include "engine/widgets/tweens/tween.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace engine {
namespace {

/// Keeps summed frame times from falling just short of the end and costing another frame.
constexpr float kRoundingSlack = 1e-5f;

}  // namespace

ENGINE_TYPE(Tween, Component) {
  type.Field("method", &Tween::method)
      .Field("style", &Tween::style)
      .Field("duration", &Tween::duration)
      .Field("delay", &Tween::delay)
      .Field("ignoreTimeScale", &Tween::ignoreTimeScale);
}

void Tween::Play(bool forward) {
  const bool turned = std::exchange(forward_, forward) != forward;
  // After a reset, a run the other way starts at its own end: a forward tween reset to 0 jumps to
  // 1 when played in reverse.
  if (std::exchange(rewound_, false) && turned) Sample(forward ? 0 : 1);
  SetEnabled(true);
}

void Tween::ResetToBeginning() {
  waited_ = 0;
  Sample(forward_ ? 0 : 1);
  // Set last, because `Sample` clears it.
  rewound_ = true;
}

void Tween::Sample(float progress) {
  progress_ = progress > 0 ? std::min(progress, 1.0f) : 0;
  rewound_ = false;
  Apply(Ease(method, progress_));
}

void Tween::Restart(float seconds) {
  duration = seconds;
  delay = 0;
  style = TweenStyle::Once;
  progress_ = 0;
  waited_ = 0;
  forward_ = true;
  rewound_ = false;
  startPending_ = true;
  SetEnabled(true);
}

void Tween::SetOnFinished(Delegate<void()> callback) {
  onFinishedOnce_ = nullptr;
  onFinished.Clear();
  onFinished += std::move(callback);
}

void Tween::SetOnFinishedOnce(Delegate<void()> callback) {
  onFinished.Clear();
  onFinishedOnce_ = std::move(callback);
}

void Tween::Tick() {
  // Waiting until the first tick lets the caller of `Begin` change the fields before a value is
  // shown.
  if (std::exchange(startPending_, false)) Sample(progress_);

  float seconds = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
  if (waited_ < delay) {
    waited_ += seconds;
    if (waited_ < delay) return;
    // The rest of the frame counts towards the run: with a delay of 1, 0.9 waited and a frame of
    // 0.3, the run gets 0.2. `waited_` stays past the delay, so later laps don't wait again.
    seconds = waited_ - delay;
  }

  const bool ended = Advance(seconds);
  Sample(progress_);
  if (ended) Finish();
}

bool Tween::Advance(float seconds) {
  const float step = duration > 0 ? seconds / duration : 1;
  // Measured along the direction of travel: in reverse, a progress of 0.25 has covered 0.75.
  float covered = (forward_ ? progress_ : 1 - progress_) + step;
  const bool ended = covered >= 1 - kRoundingSlack;

  if (ended && (style == TweenStyle::Once || duration <= 0)) {
    covered = 1;
  } else if (covered >= 1) {
    // A long frame may span several laps. Going forward, 1.3 turns a ping-pong round and gives a
    // progress of 0.7, while 2.3 keeps the direction and gives 0.3.
    const bool oddLaps = Math::ToInt(covered) % 2 == 1;
    if (style == TweenStyle::PingPong && oddLaps) forward_ = !forward_;
    covered -= std::floor(covered);
  }
  progress_ = forward_ ? covered : 1 - covered;
  return ended && style == TweenStyle::Once;
}

void Tween::Finish() {
  // Taken first: callbacks that a callback sets belong to the next run.
  const Delegate<void()> once = std::exchange(onFinishedOnce_, nullptr);
  // A copy, so that callbacks may replace `onFinished` while it is being called.
  const Event<> lasting = onFinished;
  SetEnabled(false);
  if (once) once();
  lasting();
}

}  // namespace engine
