/*
 * Turns the gyroscope's rate into a wanted pitch and yaw, holds these near the angles the camera
 * was created with, and eases towards them.
 */
#include "render/camera/camera_gyro_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/input/gyroscope.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(CameraGyroController, Component) {}

void CameraGyroController::Created() { rot_ = originRot_ = GetTransform().GetLocalEulerAngles(); }

void CameraGyroController::Enabled() {
  // Starts again from the original angles, so a tilt left from before does not carry over.
  rot_ = originRot_;
  GetTransform().SetLocalEulerAngles(rot_);
  Gyroscope::enabled = true;
}

void CameraGyroController::Tick() {
  const Vector3 wanted = rot_ - Gyroscope::RotationRate() * rateFactor;
  // The pitch reaches further one way than the other, and the scenes are framed for that.
  const float pitch = Math::Clamp(wanted.x, originRot_.x - maxOffsetX, originRot_.x + maxOffsetY);
  // With an original yaw of 10 the camera stays between 6 and 14.
  const float yaw = Math::Clamp(wanted.y, originRot_.y - maxOffsetY, originRot_.y + maxOffsetY);
  rot_.x = Math::SmoothDamp(rot_.x, pitch, velocity_.x, smoothTime, Time::Delta());
  rot_.y = Math::SmoothDamp(rot_.y, yaw, velocity_.y, smoothTime, Time::Delta());
  GetTransform().SetLocalEulerAngles(rot_);
}

}  // namespace quillmoor
