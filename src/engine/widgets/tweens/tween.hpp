#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/tweens/easing.hpp"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
ENGINE_ENUM(TweenStyle, Once, Loop, PingPong)

/// Base of the components that change a value over time. Enabled means playing. At its end a tween disables itself and
/// then calls back, so a callback may play it again. It ends only in a `Tick`, even with a duration of 0.
class Tween : public Component {
 public:
  /// Goes on from where it is, towards the end or towards the start.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  /// Shows the value that the last run started from. The next run is a whole one, whichever way it goes.
  void ResetToBeginning();
  /// Jumps to a progress between 0 and 1.
  void Sample(float progress);

  bool IsForward() const { return forward_; }
  /// From 0 to 1, before easing.
  float GetProgress() const { return progress_; }

  /// Both replace all finish callbacks; the second one's is called for the next finish only.
  void SetOnFinished(Delegate<void()> callback);
  void SetOnFinishedOnce(Delegate<void()> callback);

  Easing method = Easing::Linear;
  TweenStyle style = TweenStyle::Once;
  float duration = 1;  ///< Seconds.
  float delay = 0;     ///< Seconds before each run.
  bool ignoreTimeScale = true;
  Event<> onFinished;

 protected:
  void Tick() override;
  void Disabled() override { waited_ = 0; }

  /// Shows the value at `factor`, the eased progress: 0 for the start and 1 for the end.
  virtual void Apply(float factor) = 0;
  /// Starts a single run forward with no delay, without touching the value yet.
  void Restart(float seconds);

 private:
  /// Returns true at the end of a single run.
  bool Advance(float seconds);
  void Finish();

  float progress_ = 0;
  float waited_ = 0;
  bool forward_ = true;
  bool rewound_ = false;
  bool startPending_ = false;  ///< The start value is still to be shown, delay or not.
  Delegate<void()> onFinishedOnce_;
};

/// A tween between two values of one kind. `Self` is the subclass, which says what the value is.
template <class Self, class T>
class ValueTween : public Tween {
 public:
  /// Plays the object's tween of this kind, added if missing, from the current value to `target`. The caller may still
  /// set its fields.
  static Ref<Self> Begin(SceneObject& object, float seconds, T target) {
    const Ref<Self> tween = WidgetTools::GetOrAdd<Self>(object);
    tween->from = tween->GetValue();
    tween->to = target;
    tween->Restart(seconds);
    return tween;
  }

  virtual T GetValue() const = 0;
  virtual void SetValue(T value) = 0;

  T from{};
  T to{};

 protected:
  void Apply(float factor) override {
    if constexpr (std::is_same_v<T, int>) {
      SetValue(Math::RoundToInt(Math::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), factor)));
    } else {
      SetValue(from * (1 - factor) + to * factor);
    }
  }
};

}  // namespace engine
