#pragma once

#include "engine/graphics/camera.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Texture;
}

namespace quillmoor {

/// On a camera: makes its picture look modelled in clay.
class Clay_Shader : public Component, public ImageEffect {
 public:
  // Steer every instance. Each sets them to its own values when it starts.
  static inline float ChangeThreshold = 0.0f;
  static inline float ChangeDotSize = 0.0f;

  void FirstTick() override;
  void Tick() override;
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Disabled() override;

  float Background = 0.0f;  ///< A whole number from 0 to 8: which cell of the texture is the backdrop.
  float DotSize = 1.0f;
  float Inverse = 0.0f;  ///< 0 or 1.
  float Threshold = 0.0f;

 private:
  AssetRef<Material> SCMaterial_;
  AssetRef<Shader> SCShader_;
  AssetRef<Texture> Texture2_;
  float TimeX_ = 1.0f;
};

}  // namespace quillmoor
