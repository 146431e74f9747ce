#pragma once

#include "render/image_effects/effects_base.hpp"

namespace quillmoor {

/// On a camera: blurs its whole picture.
class CameraBlur : public PostEffectsBase {
 public:
  void Created() override;
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Destroyed() override;

  float blurPower = 1.0f;  ///< How much wider each iteration blurs.
  int downSample = 4;
  int iterations = 2;

 private:
  AssetRef<Material> blurMaterial_;
};

}  // namespace quillmoor
