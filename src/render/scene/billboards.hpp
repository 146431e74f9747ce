#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Turns its object about the vertical axis to face the battle camera, or else whichever camera draws it.
class Billboard : public Component {
 public:
  void AboutToBeDrawn(Camera& camera) override;
};

/// Keeps a widget in the world turned away from the UI camera that draws its layer, so that it reads the right way.
class BillboardUI : public Component {
 public:
  void Tick() override;

 private:
  Ref<Transform> camTr_;
};

/// Points its object at the camera that was the main one when it started.
class CameraFacingBillboard : public Component {
 public:
  void FirstTick() override;
  void Tick() override;

  Ref<Camera> cameraToLookAt;
};

}  // namespace quillmoor
