/*
 * Turns a gesture into a camera distance from the parent's origin. Tick watches the gesture start,
 * continue and end; the distance at its start is the base for the whole gesture, and results are
 * kept between distanceMin and distanceMax.
 */
#include "render/camera/camera_zoomer.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/input/input.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

// Needs two touches; Tick asks IsZooming() first in the same pass.
float FingerSpread() { return Distance(Input::Touches()[0].position, Input::Touches()[1].position); }

}  // namespace

bool CameraZoomer::ZoomTouch::IsZooming() const { return Input::Touches().size() > 1; }
void CameraZoomer::ZoomTouch::OnZoomBegin() { startDis_ = FingerSpread(); }
float CameraZoomer::ZoomTouch::OnZooming() const { return FingerSpread() - startDis_; }

bool CameraZoomer::ZoomMouse::IsZooming() const { return Input::GetKey(KeyCode::LeftControl); }
void CameraZoomer::ZoomMouse::OnZoomBegin() { startPos_ = Input::MousePosition(); }
float CameraZoomer::ZoomMouse::OnZooming() const {
  const Vector2 move = Input::MousePosition() - startPos_;
  // Horizontal direction picks the sign and the whole path the amount: a move of (-3, 4) gives -5.
  return Math::Sign(move.x) * move.Magnitude();
}

ENGINE_TYPE(CameraZoomer, Component) {
  type.Field("distanceMin", &CameraZoomer::distanceMin)
      .Field("distanceMax", &CameraZoomer::distanceMax)
      .Field("zoomFactor", &CameraZoomer::zoomFactor)
      .Field("customizeDefaultDistance", &CameraZoomer::customizeDefaultDistance)
      .Field("defaultDistance", &CameraZoomer::defaultDistance)
      .Field("resetOnJustEnabled", &CameraZoomer::resetOnJustEnabled);
}

float CameraZoomer::GetCurrentDistance() const { return GetTransform().GetLocalPosition().Magnitude(); }

void CameraZoomer::ApplyCurrentDistance(float dis) { GetTransform().SetLocalPosition(moveDir_ * dis); }

void CameraZoomer::Created() {
  defaultDistance = Limit(defaultDistance);
  cam_ = GetComponent<Camera>();
  // The axis is taken once, so later rotations do not change the line of movement.
  moveDir_ = GetTransform().GetLocalRotation() * Vector3::back;
}

void CameraZoomer::FirstTick() {
  initialized_ = true;
  // Unless customized, the starting distance replaces the default that Created limited.
  defaultDistance = Limit(customizeDefaultDistance ? defaultDistance : GetCurrentDistance());
  ApplyCurrentDistance(defaultDistance);
}

void CameraZoomer::Enabled() {
  // The first Enabled is skipped, since FirstTick has yet to read where the camera starts.
  if (initialized_ && resetOnJustEnabled) ApplyCurrentDistance(defaultDistance);
}

void CameraZoomer::Tick() {
  if (!cam_) return;
  const bool wasZooming = std::exchange(isZooming_, zoom->IsZooming());
  if (!isZooming_) {
    if (wasZooming) zoom->OnZoomEnd();
  } else if (!wasZooming) {
    startDis_ = GetCurrentDistance();
    zoom->OnZoomBegin();
  } else if (const float change = zoom->OnZooming(); change != 0.0f) {
    // The change counts from the gesture's start, so it is not summed up: from 15, 40 pixels at
    // 0.05 give 13.
    ApplyCurrentDistance(Limit(startDis_ - change * zoomFactor));
  }
}

}  // namespace quillmoor
