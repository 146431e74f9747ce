#pragma once

#include "render/camera/camera_positioner.hpp"

namespace quillmoor {

/// What a scene changes about its camera. The room applies it before it binds the camera.
class CameraSettings : public Component {
 public:
  void Apply(Ref<Camera> camera) const;

  bool overrideFov = false;
  float newFov = 45.0f;
  bool overrideClipping = false;
  float newNear = 0.3f;
  float newFar = 10000.0f;
  bool overrideStateNormal = false;
  CameraPositioner::StateData newStateNormal;
  bool overrideStateBattle = false;
  CameraPositioner::StateData newStateBattle;
};

}  // namespace quillmoor
