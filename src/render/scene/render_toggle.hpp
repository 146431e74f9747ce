#pragma once

#include "engine/graphics/camera.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On a camera: switches the scene's fog on or off for that camera alone.
class RenderToggle : public Component, public CameraListener {
 public:
  void BeforeRender(Camera& camera) override;
  void AfterRender(Camera& camera) override;

  bool enableFog = false;

 private:
  bool previousFogState_ = false;
};

}  // namespace quillmoor
