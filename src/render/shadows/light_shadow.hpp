#pragma once

#include "engine/graphics/camera.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Real shadows from one light, at medium and high quality. A camera on this object stores the scene's depth as the
/// light sees it, and shaders with the keyword "_ONSELFSHADOW" compare against that. Without `depthMat` it is inert.
class LightShadow : public Component, public ImageEffect {
 public:
  static void SetShaderKeyWordState(bool state);

  // Both are made on first use. Asking for the texture also sets the camera drawing.
  Camera& DepthCamera();
  RenderTexture& DepthTex();

  bool IsValid();
  void OnGameQualityChanged();
  void OpenLightShadow(bool open);

  void Created() override;
  void Enabled() override { OnGameQualityChanged(); }
  void Tick() override;
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Disabled() override;
  void Destroyed() override;

  Ref<Camera> depthCamera;
  int depthTexSize = 1024;
  AssetRef<Material> depthMat;  ///< Turns the camera's depth into the colours that are stored.

 private:
  AssetRef<RenderTexture> depthTex_;
};

}  // namespace quillmoor
