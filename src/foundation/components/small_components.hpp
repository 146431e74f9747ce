#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Switches its object off `delay` seconds after each time it is switched on.
class AutoDeactive : public Component {
 public:
  /// Starts the countdown over with a new delay.
  void Reset(float newDelay) { delay = remainTime_ = newDelay; }

  void Enabled() override { remainTime_ = delay; }
  void Tick() override;

  float delay = 1.0f;

 private:
  float remainTime_ = 0.0f;
};

/// Moves its object in a straight line.
class Movement : public Component {
 public:
  void Tick() override;

  Vector3 movementVector;  ///< World units per second.
};

/// Carries a value that UI code has attached to an object.
class ExtraInfo : public Component {
 public:
  void Destroyed() override { info = {}; }

  Value info;
};

/// A countdown in game time.
class SimpleTimer : public Component {
 public:
  /// Leaves a running countdown alone.
  void StarTimer(float time, Delegate<void()> onFinished);
  void RestartTimer(float time, Delegate<void()> onFinished);

  void Tick() override;

 private:
  float remainTime_ = 0.0f;  ///< 0 or less while idle.
  Delegate<void()> onFinished_;
};

}  // namespace quillmoor
