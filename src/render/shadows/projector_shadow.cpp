/*
 * Keeps a second camera in step with a projector and renders chosen layers through it into a
 * texture for the projector's material. Creation finds the projector and builds the camera; each
 * tick copies lens and pose, then renders and assigns the texture. Without a projector no camera
 * is made, and ticks do nothing.
 */
#include "render/shadows/projector_shadow.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(ProjectorShadow, Component) {
  type.Field("shadowSize", &ProjectorShadow::shadowSize).Field("objectLayers", &ProjectorShadow::objectLayers);
}

void ProjectorShadow::Created() {
  projector_ = GetComponent<Projector>();
  if (!projector_) return;
  pjMat_ = projector_->material;

  const Ref<SceneObject> holder = SceneObject::Create("ProjectorCam");
  // The holder is a separate object that survives scene loads, so Destroyed() has to remove it
  // explicitly.
  holder->KeepAcrossLoads();
  cam_ = holder->AddComponent<Camera>();
  // Left disabled, since Tick() draws it by calling Render().
  cam_->SetEnabled(false);
}

void ProjectorShadow::Tick() {
  static const ShaderName kShadowTex = "_ShadowTex";
  if (!pjMat_ || !cam_ || !pjMat_->HasProperty(kShadowTex)) return;

  if (projector_) RefreshCamera(*cam_, *projector_);
  if (!shadowTex_) {
    // A 1920 by 1080 screen with a share of 0.5 gives 960 by 540.
    const Vector2 size = Screen::Size() * shadowSize;
    shadowTex_ = MakeAsset<RenderTexture>(Math::ToInt(size.x), Math::ToInt(size.y));
  }
  cam_->targetTexture = shadowTex_;
  cam_->Render();
  pjMat_->SetTexture(kShadowTex, shadowTex_);
}

void ProjectorShadow::RefreshCamera(Camera& camera, const Projector& projector) const {
  camera.clearMode = ClearMode::Color;
  // Zero alpha marks the pixels where no object was drawn.
  camera.backgroundColor = Color::white.WithAlpha(0.0f);
  camera.farClipPlane = projector.farClipPlane;
  camera.nearClipPlane = projector.nearClipPlane;
  camera.orthographic = projector.orthographic;
  camera.orthographicSize = projector.orthographicSize;
  camera.fieldOfView = projector.fieldOfView;
  camera.SetAspect(projector.aspectRatio);
  camera.depthTexture = false;
  camera.cullingMask = objectLayers;
  camera.GetTransform().SetPose(GetTransform().GetPosition(), GetTransform().GetRotation());
}

void ProjectorShadow::Disabled() { DestroyImmediate(shadowTex_); }

void ProjectorShadow::Destroyed() {
  if (cam_) Destroy(cam_->GetObject());
}

}  // namespace quillmoor
