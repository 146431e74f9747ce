#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/widgets/tweens/tween.hpp"

namespace engine {

/// The local position.
class PositionTween : public ValueTween<PositionTween, Vector3> {
 public:
  Vector3 GetValue() const override;
  void SetValue(Vector3 value) override;
};

/// The local Euler angles, blended as numbers: from 0 to 360 is a full turn.
class RotationTween : public ValueTween<RotationTween, Vector3> {
 public:
  Vector3 GetValue() const override;
  void SetValue(Vector3 value) override;
};

/// The local scale.
class ScaleTween : public ValueTween<ScaleTween, Vector3> {
 public:
  ScaleTween() { from = to = Vector3::one; }
  Vector3 GetValue() const override;
  void SetValue(Vector3 value) override;
};

/// The alpha of the object's widget or panel; without either, of the outermost ones below it.
class AlphaTween : public ValueTween<AlphaTween, float> {
 public:
  AlphaTween() { from = to = 1; }
  float GetValue() const override;
  void SetValue(float value) override;
};

/// The width of the object's widget.
class WidthTween : public ValueTween<WidthTween, int> {
 public:
  WidthTween() { from = to = 100; }
  int GetValue() const override;
  void SetValue(int value) override;
};

/// The height of the object's widget.
class HeightTween : public ValueTween<HeightTween, int> {
 public:
  HeightTween() { from = to = 100; }
  int GetValue() const override;
  void SetValue(int value) override;
};

}  // namespace engine
