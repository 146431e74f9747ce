#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

class Widget;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(BarDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// Shows a value between 0 and 1 as a part of its foreground widget, whose own rectangle is the full bar.
class ProgressBar : public Component {
 public:
  explicit ProgressBar(float value = 1) : value_(value) {}

  float GetValue() const { return value_; }
  /// Clamps to [0, 1] and to the steps; NaN counts as 0.
  void SetValue(float value);

  Ref<Widget> foreground;  ///< By default the widget on the bar's object. A filled image is filled, any other squeezed.
  Ref<Transform> thumb;    ///< Kept at the end of the bar.
  BarDirection direction = BarDirection::LeftToRight;
  int numberOfSteps = 0;  ///< Above 1, the number of values that the bar can take.
  Event<> onChange;

 protected:
  void Enabled() override { Refresh(); }
  void FirstTick() override { Refresh(); }

  /// The stretch of the bar that the foreground covers, from `x` to `y` along the direction.
  virtual Vector2 GetShownRange() const { return {0, value_}; }
  virtual float GetThumbPlace() const { return value_; }
  Ref<Widget> GetForeground() const;
  /// How far along the bar a point in the foreground's space lies.
  float PlaceOf(Vector2 point) const;
  void Refresh();

 private:
  ENGINE_DESCRIBED(ProgressBar);

  /// The point at `place` along the bar and `across` it, as fractions of the rectangle.
  Vector2 FractionAt(float place, float across) const;

  float value_;
};

/// A bar that follows the finger on its object's collider.
class Slider : public ProgressBar {
 public:
  using ProgressBar::ProgressBar;

 protected:
  /// The finger has come down at, or moved to, `place` along the bar.
  virtual void Touched(float place, bool began);

 private:
  ENGINE_DESCRIBED(Slider);

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  void FollowTouch(bool began);
};

/// A slider whose foreground is a handle that travels along the bar.
class ScrollBar : public Slider {
 public:
  ScrollBar() : Slider(0) {}

  /// The handle's share of the bar.
  float GetBarSize() const { return barSize_; }
  void SetBarSize(float size);

 protected:
  Vector2 GetShownRange() const override;
  float GetThumbPlace() const override { return GetShownRange().x + barSize_ / 2; }
  void Touched(float place, bool began) override;

 private:
  ENGINE_DESCRIBED(ScrollBar);

  float barSize_ = 0.2f;
  float grip_ = 0;  ///< From the handle's start to the finger.
};

}  // namespace engine
