#pragma once

#include "engine/graphics/camera.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On a camera: shifts the colours of its picture. Each value is added, so 0 changes nothing.
class ColorAdjustEffect : public Component, public ImageEffect {
 public:
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Destroyed() override;

  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float brightness = 0.0f;  ///< Added to all three.

 private:
  AssetRef<Material> material_;
};

/// Switches the main camera's `ColorAdjustEffect` on for as long as it is enabled itself. The values are handed over
/// once, when the effect is found.
class CameraColorSetting : public Component {
 public:
  void Enabled() override;
  void Tick() override;
  void Disabled() override;

  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float brightness = 0.0f;

 private:
  Ref<ColorAdjustEffect> colorRGB_;
};

}  // namespace quillmoor
