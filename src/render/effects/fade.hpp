#pragma once

#include <string_view>

#include "engine/core/math/color.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The timing of a `Fade`.
class FadeClock {
 public:
  static constexpr int kChangeTimes = 40;
  static constexpr float kShortestTime = 0.1f;  ///< Seconds.

  /// False, after an error that names the owner and its setting, for a time that is too short to fade in.
  static bool CheckSmoothTime(const Component& owner, float smoothTime, std::string_view settingName);

  /// Begins the count of the elapsed time anew.
  void Restart() { startTime_ = Time::Now(); }

 protected:
  float startTime_ = 0.0f;
  float curTime_ = 0.0f;  ///< The elapsed time at the last step.
};

enum class FadeStep { Waiting, Changed, Finished };

/// A shader value that moves linearly to its target in at most forty steps of game time. The target itself is never
/// reached: the value of the last step stays.
template <class T>
class Fade : public FadeClock {
 public:
  explicit Fade(T value = {}) { JumpTo(value); }

  void JumpTo(T value) { source_ = current_ = target_ = value; }

  /// A new target starts a new fade from the value reached.
  void Aim(T target, float smoothTime) {
    if (target == target_) return;
    target_ = target;
    Restart();
    if (smoothTime <= 0.0f) return;
    curTime_ = 0.0f;
    source_ = current_;
  }

  FadeStep Step(float smoothTime) {
    const float elapsed = Time::Now() - startTime_;
    if (elapsed >= smoothTime) {
      curTime_ = 0.0f;
      source_ = target_;
      return FadeStep::Finished;
    }
    if (elapsed - curTime_ < smoothTime / kChangeTimes) return FadeStep::Waiting;

    curTime_ = elapsed;
    current_ = source_ + (target_ - source_) * (elapsed / smoothTime);
    return FadeStep::Changed;
  }

  bool IsRunning() const { return source_ != target_; }
  T current() const { return current_; }

 private:
  T source_;
  T current_;
  T target_;
};

}  // namespace quillmoor
