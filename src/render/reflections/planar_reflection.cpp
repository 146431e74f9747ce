/*
 * Renders a mirrored view into a texture when the surface is about to be drawn, and hands that
 * texture to the surface's material. Prepare makes the camera, the texture and the material
 * reference on first need and refreshes the lens; Disabled gives up the first two, which the next
 * draw makes again.
 */
#include "render/reflections/planar_reflection.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/reflections/mirror.hpp"

namespace quillmoor {
namespace {

constexpr PictureSize kFullSize{1024, 1024};
constexpr int kDepthBits = 24;

}  // namespace

ENGINE_TYPE(PlanarReflection, Component) { type.Field("downSampling", &PlanarReflection::downSampling); }

void PlanarReflection::AboutToBeDrawn(Camera& camera) {
  // The reflection camera may see this very surface, which would lead back here; the flag ends
  // that recursion.
  if (isReflectionCameraRendering_) return;
  const Ref<Camera> mainCamera = GameMainCamera::Instance().camera();
  // The main camera's view is used even when another camera is drawing; that one serves as the
  // source just when there is no main camera.
  const Camera& source = mainCamera ? *mainCamera : camera;
  if (!Prepare(source)) return;

  const Matrix4 reflection = Mirror::CalculateReflectionMatrix(Mirror::PlaneOf(GetTransform()));
  reflectionCamera_->targetTexture = reflectionRT_.Get();
  // Points are mirrored first and then seen from the source camera, so the order of the factors
  // matters.
  reflectionCamera_->SetViewMatrix(source.GetViewMatrix() * reflection);
  isReflectionCameraRendering_ = true;
  Mirror::Render(*reflectionCamera_);
  isReflectionCameraRendering_ = false;
  reflectionMaterial_->SetTexture(Mirror::kReflectionTex, reflectionRT_.Get());
}

// Every time, since the source zooms and the screen may change its shape.
void PlanarReflection::FollowLens(const Camera& source, Camera& reflection) {
  Mirror::FollowLens(source, reflection);
  reflection.allowHdr = source.allowHdr;
  reflection.allowAntiAliasing = source.allowAntiAliasing;
}

bool PlanarReflection::Prepare(const Camera& source) {
  if (!reflectionCamera_) {
    reflectionCamera_ = SceneObject::Create("RefCam_" + GetName())->AddComponent<Camera>();
    // Disabled, so that it renders when Mirror::Render asks and not on its own.
    reflectionCamera_->SetEnabled(false);
    reflectionCamera_->CopyFrom(source);
  }
  FollowLens(source, *reflectionCamera_);
  // A downSampling of 2 gives 512x512. The value is read while there is no texture, so a change
  // shows after the component has been disabled and drawn again.
  if (!reflectionRT_) reflectionRT_ = TemporaryTexture(kFullSize.Downsampled(downSampling), kDepthBits);
  if (!reflectionMaterial_) reflectionMaterial_ = GetComponent<Renderer>()->GetSharedMaterial();
  return static_cast<bool>(reflectionMaterial_);
}

void PlanarReflection::Disabled() {
  if (const Ref<Camera> camera = std::exchange(reflectionCamera_, nullptr)) Destroy(camera->GetObject());
  reflectionRT_.Release();
}

}  // namespace quillmoor
