#pragma once

#include "render/image_effects/effects_base.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// How a bloom with a wide glow around whatever is brighter than a threshold looks.
struct LuminanceLook {
  bool isBloom = true;
  int iterations = 0;
  float blurSpread = 0.0f;  ///< Of the glow too.
  float bloomTransparency = 0.4f;
  float contAvgColor = 0.0f;
  float contrast = 0.0f;
  float saturation = 1.2f;

  bool isGlow = true;
  int iterationsGlow = 0;
  int downSampleGlow = 0;
  float luminanceThreshold = 0.0f;
};

/// The material and the steps of such a bloom.
struct LuminanceBloom : LuminanceLook {
  void SetLook(const LuminanceLook& look) { LuminanceLook::operator=(look); }

  /// Each gives the material its result, as "_Bloom" and "_Bloom2".
  TemporaryTexture RenderBloom(const RenderTexture& source, int downsample) const;
  TemporaryTexture RenderGlow(const RenderTexture& source) const;

  AssetRef<Shader> bloomShader;
  AssetRef<Material> bloomMaterial;
};

/// On a camera: bloom and glow at fixed values, and at high quality a blur of what is out of focus.
class DepthField : public Component, public ImageEffect, public LuminanceBloom {
 public:
  void OnGameQualityChanged();

  void Created() override;
  void Enabled() override { PublishDepth(true); }
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Disabled() override { PublishDepth(false); }
  void Destroyed() override;

  float focalDistance = 0.15f;  ///< As a share of the distance to the far plane.
  int downSample = 1;           ///< This and the next are kept for content that has them.
  int samplerScale = 1;
  bool isDepth = false;
  int downSampleBloom = 0;

 private:
  void PublishDepth(bool on) const;
};

/// On the login screen's camera: bloom and glow at fixed values, whatever the quality.
class UILoginBloom : public EffectsBase, public LuminanceBloom {
 public:
  /// `BloomGray` is bloom and glow.
  enum class CameraRenderState { Original, Bloom, Glow, BloomGray };

  CameraRenderState GetCameraRenderState() const;
  /// Goes back to the fixed values. No event calls it.
  void OnGameQualityChanged();

  void Created() override { OnGameQualityChanged(); }
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Destroyed() override { DestroyImmediate(bloomMaterial); }

  int downSample = 0;
};

}  // namespace quillmoor
