/*
 * Holds two independent shakes that both draw fresh random offsets on each tick. CameraShaker only
 * stores its offsets, for others to read while isShaking() is true; ShakeCamera writes straight to
 * a transform, puts it back at the end and disables itself.
 */
#include "render/camera/camera_shaker.hpp"

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

Vector3 RandomWithin(Vector3 extents) {
  return {Random::Range(-extents.x, extents.x), Random::Range(-extents.y, extents.y),
          Random::Range(-extents.z, extents.z)};
}

}  // namespace

ENGINE_RECORD(CameraShakeArgs) {
  type.Field("duration", &CameraShakeArgs::duration)
      .Field("positionExtents", &CameraShakeArgs::positionExtents)
      .Field("rotationExtents", &CameraShakeArgs::rotationExtents);
}

ENGINE_TYPE(CameraShaker, Component) {
  type.Field("argsWeak", &CameraShaker::argsWeak)
      .Field("argsNormal", &CameraShaker::argsNormal)
      .Field("argsStrong", &CameraShaker::argsStrong)
      .Field("argsHitBlock", &CameraShaker::argsHitBlock);
}

void CameraShaker::Shake(CameraShakeIntensity intensity) {
  switch (intensity) {
    case CameraShakeIntensity::Normal: return Begin(argsNormal);
    case CameraShakeIntensity::Weak: return Begin(argsWeak);
    case CameraShakeIntensity::Strong: return Begin(argsStrong);
    case CameraShakeIntensity::HitBlock: return Begin(argsHitBlock);
  }
}

void CameraShaker::Begin(const CameraShakeArgs& args) {
  args_ = args;
  restTime_ = args.duration;
  // Offsets of the previous shake are dropped here, and the new ones first appear on the next
  // Tick.
  localPosition_ = localEulerAngles_ = Vector3::zero;
}

void CameraShaker::Tick() {
  // At time scale zero the shake freezes: the last offsets stay and no time is used up.
  if (Time::Scale() <= 0.0f || !isShaking()) return;
  restTime_ -= Time::Delta();
  // The extents are along the camera's own axes, so the draw is turned into world space.
  localPosition_ = GetTransform().TransformDirection(RandomWithin(args_.positionExtents));
  localEulerAngles_ = RandomWithin(args_.rotationExtents);
}

ENGINE_TYPE(ShakeCamera, Component) {
  type.Field("camTransform", &ShakeCamera::camTransform)
      .Field("duration", &ShakeCamera::duration)
      .Field("shakeDistance", &ShakeCamera::shakeDistance)
      .Field("decreaseFactor", &ShakeCamera::decreaseFactor);
}

void ShakeCamera::Created() {
  if (!camTransform) camTransform = GetTransform();
}

void ShakeCamera::Enabled() {
  // Each offset is added to this stored position, not to the current one, so the jitter does not
  // drift.
  if (camTransform) originalPos_ = camTransform->GetLocalPosition();
}

void ShakeCamera::Reset() {
  if (!camTransform) return;
  originalPos_ = camTransform->GetLocalPosition();
  SetEnabled(true);
}

void ShakeCamera::Tick() { Step(Time::Delta()); }

void ShakeCamera::Step(float deltaTime) {
  if (!camTransform) return;
  if (duration > 0.0f) {
    camTransform->SetLocalPosition(originalPos_ + RandomWithin(shakeDistance));
    // With duration 1 and decreaseFactor 2 the jitter lasts about half a second.
    duration -= decreaseFactor * deltaTime;
    return;
  }
  // The first step that finds no time left restores the resting position and stops further ticks.
  duration = 0.0f;
  camTransform->SetLocalPosition(originalPos_);
  SetEnabled(false);
}

}  // namespace quillmoor
