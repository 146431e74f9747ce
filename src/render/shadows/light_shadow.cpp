/*
 * Draws the scene's depth from a light's point of view into a texture, then publishes that texture
 * and the light's matrix as shader globals. The quality setting switches the component and the
 * global keyword together, at creation, on enabling and whenever the quality message arrives. Each
 * tick goes through the texture getter, which turns the camera on, before publishing. The image
 * step passes the camera's output through the depth material.
 */
#include "render/shadows/light_shadow.hpp"

#include "engine/core/format.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"

namespace quillmoor {

ENGINE_TYPE(LightShadow, Component) {
  type.Field("depthCamera", &LightShadow::depthCamera)
      .Field("depthTexSize", &LightShadow::depthTexSize)
      .Field("depthMat", &LightShadow::depthMat);
}

void LightShadow::SetShaderKeyWordState(bool state) { Shader::Globals().SetKeyword("_ONSELFSHADOW", state); }

Camera& LightShadow::DepthCamera() {
  if (depthCamera) return *depthCamera;

  GetObject().SetName(Format("depthCamera{0}", GetInstanceId()));
  depthCamera = GetObject().AddComponent<Camera>();
  depthCamera->SetEnabled(false);
  depthCamera->orthographic = true;
  depthCamera->allowHdr = false;
  depthCamera->allowAntiAliasing = false;
  depthCamera->depthTexture = true;
  return *depthCamera;
}

// The camera is switched on at every call, not only when the texture is made, because Created()
// leaves it off.
RenderTexture& LightShadow::DepthTex() {
  Camera& camera = DepthCamera();
  camera.SetEnabled(true);
  camera.depthTexture = true;
  if (!depthTex_) {
    depthTex_ = MakeAsset<RenderTexture>(depthTexSize, depthTexSize);
    depthTex_->SetName(Format("shadowTexture{0}", GetInstanceId()));
    // A depth is spread over several channels, and a blend of two such colours means nothing.
    depthTex_->filterMode = FilterMode::Point;
    camera.targetTexture = depthTex_;
  }
  return *depthTex_;
}

// The camera is made here for its side effect: after a true result, Created() and Tick() use
// `depthCamera` directly.
bool LightShadow::IsValid() {
  DepthCamera();
  return depthMat && Graphics::SupportsDepthTextures();
}

void LightShadow::OnGameQualityChanged() {
  if (IsValid())
    OpenLightShadow(GameSettings::quality == GameQuality::Med || GameSettings::quality == GameQuality::High);
}

void LightShadow::OpenLightShadow(bool open) {
  SetEnabled(open);
  SetShaderKeyWordState(open);
}

void LightShadow::Created() {
  if (!IsValid()) return;
  OnGameQualityChanged();
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &LightShadow::OnGameQualityChanged);
  depthCamera->depthTexture = true;
  depthCamera->SetEnabled(false);
}

void LightShadow::Tick() {
  static const ShaderName kDepthMatrixVP = "_DepthMatrixVP";
  static const ShaderName kDepthTexture = "_DepthTexture";
  if (!IsValid()) return;
  // The texture comes first, since the camera takes its aspect ratio from it.
  Shader::Globals().SetTexture(kDepthTexture, DepthTex());
  // View applies first and projection second, so this one matrix takes a world position into the
  // light's clip space.
  Shader::Globals().SetMatrix(kDepthMatrixVP, depthCamera->GetProjectionMatrix() * depthCamera->GetViewMatrix());
}

void LightShadow::RenderImage(RenderTexture& source, RenderTexture& destination) {
  // Without a usable material the image is copied unchanged, so the destination still gets its
  // content.
  IsValid() ? Graphics::Blit(source, destination, *depthMat) : Graphics::Blit(source, destination);
}

void LightShadow::Disabled() {
  // The keyword is global, so left on it would keep shaders comparing against a texture that is no
  // longer updated.
  if (depthMat) SetShaderKeyWordState(false);
}

void LightShadow::Destroyed() {
  if (!depthMat) return;
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &LightShadow::OnGameQualityChanged);
  // Without its texture the camera would draw over the screen.
  if (depthCamera) depthCamera->SetEnabled(false);
  DestroyImmediate(depthTex_);
  depthMat = nullptr;
  depthCamera = nullptr;
}

}  // namespace quillmoor
