#pragma once

#include "engine/graphics/camera.hpp"
#include "engine/graphics/render_texture.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On a camera that draws nothing itself: shows a texture, stretched over its picture.
class TextureRenderer : public Component, public ImageEffect {
 public:
  void Created() override;
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;

  AssetRef<RenderTexture> renderTexture;
};

/// Smooths a camera's edges by supersampling: the camera draws into a larger texture, which a second one shows.
class Antialiasing : public Component, public CameraListener {
 public:
  void StartAntialiasing();
  /// The texture stays for the next start.
  void StopAntialiasing();
  void Restart();

  void Enabled() override;
  void Tick() override;
  void BeforeCull(Camera& camera) override;
  void Disabled() override { StopAntialiasing(); }
  void Destroyed() override { RenderTexture::ReleaseTemporary(renderTexture_); }

  float scale = 2.0f;  ///< Of the texture's sides, relative to the screen's.
  RenderTextureFormat Format = RenderTextureFormat::Rgba32;

 private:
  void FitTexture();
  void MakeDisplayCamera();

  int screenX_ = 100;
  int screenY_ = 100;
  bool restart_ = false;
  bool rendering_ = false;
  Ref<Camera> selCamera_;
  AssetRef<RenderTexture> renderTexture_;
  Ref<SceneObject> renderTargetCamera_;
};

/// On a camera of a template that several screens share: gives it `Antialiasing` in the hero screen only, and goes.
class AddCameraAntialiasing : public Component {
 public:
  void Tick() override;

  std::string uiRootName;  ///< The last ancestor that was looked at.
};

}  // namespace quillmoor
