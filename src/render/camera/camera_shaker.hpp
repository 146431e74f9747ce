#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"

namespace quillmoor {

struct CameraShakeArgs {
  float duration = 0.1f;    ///< Seconds.
  Vector3 positionExtents;  ///< The largest offsets along the camera's right, up and forward axes.
  Vector3 rotationExtents;  ///< The largest offsets of its Euler angles.
};

/// Draws the random offsets that the main camera adds to its pose during a shake.
class CameraShaker : public Component {
 public:
  /// Replaces a running shake.
  void Shake(CameraShakeIntensity intensity);

  bool isShaking() const { return restTime_ > 0.0f; }
  Vector3 localPosition() const { return localPosition_; }
  Vector3 localEulerAngles() const { return localEulerAngles_; }

  void Tick() override;

  CameraShakeArgs argsWeak{.positionExtents = {0.1f, 0.1f, 0.1f}};
  CameraShakeArgs argsNormal{.positionExtents = {0.2f, 0.2f, 0.2f}};
  CameraShakeArgs argsStrong{.positionExtents = {0.4f, 0.4f, 0.4f}};
  CameraShakeArgs argsHitBlock{.positionExtents = {0.4f, 0.4f, 0.4f}};

 private:
  void Begin(const CameraShakeArgs& args);

  Vector3 localPosition_;
  Vector3 localEulerAngles_;
  CameraShakeArgs args_;
  float restTime_ = 0.0f;
};

/// Jitters any object's local position until `duration` has run out, and then disables itself.
class ShakeCamera : public Component {
 public:
  /// Starts again from where the object is now. Set `duration` first.
  void Reset();
  void Step(float deltaTime);

  void Created() override;
  void Enabled() override;
  void Tick() override;

  Ref<Transform> camTransform;  ///< The component's own when not set.
  float duration = 0.0f;        ///< Seconds left.
  Vector3 shakeDistance = Vector3::one;
  float decreaseFactor = 1.0f;  ///< How fast the duration runs out.

 private:
  Vector3 originalPos_;
};

}  // namespace quillmoor
