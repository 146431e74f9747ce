/*
 * Copies a scene's overrides onto a camera and the positioner beside it, each group only when its
 * flag is set.
 */
#include "render/camera/camera_settings.hpp"

#include "engine/graphics/camera.hpp"

namespace quillmoor {

void CameraSettings::Apply(Ref<Camera> camera) const {
  if (!camera) return;
  if (overrideFov) camera->fieldOfView = newFov;
  if (overrideClipping) {
    camera->nearClipPlane = newNear;
    camera->farClipPlane = newFar;
  }

  const Ref<CameraPositioner> positioner = camera->GetComponent<CameraPositioner>();
  if (!positioner) return;
  // Overwrites the existing state object and keeps the pointer, so its other holders see the new
  // values too.
  if (overrideStateNormal && positioner->stateNormal) positioner->stateNormal->CopyFrom(newStateNormal);
  if (overrideStateBattle && positioner->stateBattle) positioner->stateBattle->CopyFrom(newStateBattle);
}

}  // namespace quillmoor
