/*
 * Keeps a mirrored picture of the scene on a surface's materials, at high quality and near the
 * main camera. LateTick checks the distance, finds a running source camera, has Init make whatever
 * is lacking, and then renders and shows the reflection. The reflection cameras sit in a map
 * shared by the surfaces, one per source camera, while each surface has its own texture, so the
 * target and matrices are set anew before a render. The shader value "_OpenRef" switches the
 * effect in the materials.
 */
#include "render/reflections/plane_reflection.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/designer_options.hpp"
#include "render/reflections/mirror.hpp"

namespace quillmoor {
namespace {

const ShaderName kOpenRef = "_OpenRef";
constexpr int kDepthBits = 16;
constexpr float kReflectionCameraDepth = -3.0f;

/// By source camera. All surfaces share them.
std::unordered_map<Ref<Camera>, Ref<Camera>> reflectionCameras;

bool IsRunning(Ref<Camera> camera) { return camera && camera->IsActiveAndEnabled(); }

}  // namespace

ENGINE_TYPE(PlaneReflection, Component) {
  type.Field("m_DisablePixelLights", &PlaneReflection::m_DisablePixelLights)
      .Field("m_TextureSizeRate", &PlaneReflection::m_TextureSizeRate)
      .Field("m_ClipPlaneOffset", &PlaneReflection::m_ClipPlaneOffset)
      .Field("m_ReflectLayers", &PlaneReflection::m_ReflectLayers)
      .Field("cam", &PlaneReflection::cam);
}

void PlaneReflection::Created() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) materials_ = renderer->sharedMaterials;
  m_ReflectLayers.bits &= ~GameLayer::Bit::InvalidToPlanarRef();
  OnGameQualityChanged();
  // Registered here and not in Enabled, because a surface that low quality has disabled must still
  // hear when the quality returns to high.
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &PlaneReflection::OnGameQualityChanged);
}

void PlaneReflection::Enabled() {
  if (IsValid()) SetOpenRef(1.0f);
}

void PlaneReflection::Disabled() {
  // The materials are switched off before Clear hands back the texture that they show.
  SetOpenRef(0.0f);
  Clear();
}

void PlaneReflection::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &PlaneReflection::OnGameQualityChanged);
  Clear();
}

void PlaneReflection::OnGameQualityChanged() {
  // Just this one level will do; a higher one turns the reflection off too.
  SetEnabled(GameSettings::quality == GameQuality::High);
  if (!IsEnabled()) Clear();
}

void PlaneReflection::Clear() {
  reflectionTexture_.Release();
  reflectionCamera_ = nullptr;
  // The map is emptied before the first camera is destroyed, so the loop runs over its own copy.
  // Since the cameras are shared, this also takes away those that other surfaces were using; a
  // surface whose reference then tests null gets a new one through Init.
  for (const auto& [source, camera] : std::exchange(reflectionCameras, {})) {
    if (camera) Destroy(camera->GetObject());
  }
}

void PlaneReflection::SetOpenRef(float value) const {
  for (const AssetRef<Material>& material : materials_) {
    if (!material) {
      // A missing material is reported, but the remaining ones still get the value.
      Log::Error("Null material of PlaneReflection of {0}", GetName());
    } else if (material->HasProperty(kOpenRef)) {
      material->SetFloat(kOpenRef, value);
    }
  }
}

// After the frame's movement, or the reflection would trail behind.
void PlaneReflection::LateTick() {
  // Out of range nothing is rendered and nothing is switched off, so the materials keep the last
  // picture.
  if (!IsInValidDistanceToSceneCamera()) return;
  if (!IsRunning(cam)) cam = GetCurrentCamera();
  // Init runs while there is no reflection camera, so the mirror matrix computed there holds until
  // the next Clear and suits a surface that stays where it is.
  if (!IsValid() || (!reflectionCamera_ && !Init())) return;
  RenderReflection();
  ShowReflection();
}

bool PlaneReflection::IsInValidDistanceToSceneCamera() const {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  // Without a main camera there is nothing to measure from, and the surface counts as near enough.
  return !camera || Distance(camera->GetTransform().GetPosition(), GetTransform().GetPosition()) <
                        DesignerOptions(&GameGlobalSettings::planerReflectionOptions).validDistanceToMainCamera;
}

Ref<Camera> PlaneReflection::GetCurrentCamera() {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  return IsRunning(camera) ? camera : Camera::Main();
}

bool PlaneReflection::Init() {
  if (!IsValid()) return false;
  // This sets reflectionCamera_, which the next call dereferences.
  CreateMirrorObjects();
  UpdateCameraModes(*cam, *reflectionCamera_);
  reflection_ = Mirror::CalculateReflectionMatrix(Mirror::PlaneOf(GetTransform(), m_ClipPlaneOffset));
  return true;
}

void PlaneReflection::CreateMirrorObjects() {
  // A changed rate replaces the texture, and the assignment returns the old one to the pool. On a
  // 1920x1080 screen a rate of 0.5 gives 960x540.
  if (!reflectionTexture_ || m_TextureSizeRate != oldReflectionTextureSize_) {
    const Vector2 size = Screen::Size() * m_TextureSizeRate;
    reflectionTexture_ = TemporaryTexture({Math::FloorToInt(size.x), Math::FloorToInt(size.y)}, kDepthBits);
    reflectionTexture_->SetName("PlanarReflectionTexture" + std::to_string(GetInstanceId()));
    oldReflectionTextureSize_ = m_TextureSizeRate;
  }

  // A reference into the map: looking up a new source inserts an empty entry, and the assignment
  // to it below is what shares the camera with other surfaces.
  Ref<Camera>& shared = reflectionCameras[cam];
  if (!shared) {
    const Ref<SceneObject> object = SceneObject::Create("PlanarReflectionCamera");
    object->GetTransform().SetPose(GetTransform().GetPosition(), GetTransform().GetRotation());
    // UpdateCameraModes dereferences this component without a check, so it must be there from the
    // start.
    object->AddComponent<Sky>();
    shared = object->AddComponent<Camera>();
    shared->SetEnabled(false);
  }
  reflectionCamera_ = shared;
}

void PlaneReflection::UpdateCameraModes(const Camera& source, Camera& destination) {
  Mirror::FollowLens(source, destination);
  destination.cullingMask = source.cullingMask;
  destination.allowAntiAliasing = false;
  // The sky matters just when the source clears with it; otherwise the component stays as it was.
  if (source.clearMode != ClearMode::Sky) return;

  const Ref<Sky> sourceSky = source.GetComponent<Sky>();
  Sky& sky = *destination.GetComponent<Sky>();
  sky.material = sourceSky ? sourceSky->material : nullptr;
  // A source without a sky of its own leaves no material, and the copy is then disabled.
  sky.SetEnabled(static_cast<bool>(sky.material));
}

// Expresses the surface, raised by the clip offset, in the space of the given camera. The result
// depends on that camera's view matrix, which must be set beforehand.
Vector4 PlaneReflection::CameraSpacePlane(const Camera& camera) const {
  const Matrix4 view = camera.GetViewMatrix();
  const Vector3 up = GetTransform().Up();
  const Vector3 point = view.TransformPoint(GetTransform().GetPosition() + up * m_ClipPlaneOffset);
  const Vector3 normal = view.TransformVector(up).Normalized();
  return Vector4::FromXYZ(normal, -Dot(point, normal));
}

void PlaneReflection::RenderReflection() {
  Camera& camera = *reflectionCamera_;
  // Must precede the projection, as CameraSpacePlane reads this matrix back from the camera.
  camera.SetViewMatrix(cam->GetViewMatrix() * reflection_);
  // The near plane is the surface, which keeps out what lies below it.
  camera.SetProjectionMatrix(cam->CalculateObliqueMatrix(CameraSpacePlane(camera)));
  camera.cullingMask = cam->cullingMask;
  // Another surface with the same source may have pointed the shared camera at its own texture.
  camera.targetTexture = reflectionTexture_.Get();

  const Vector3 position = cam->GetTransform().GetPosition();
  const Vector3 angles = cam->GetTransform().GetEulerAngles();
  // The position is mirrored, so above a plane at height 0 a source at height 3 goes to -3. Yaw
  // and roll are taken over, while pitch is set to 0.
  camera.GetTransform().SetPose(reflection_.TransformPoint(position), Quaternion::Euler(0.0f, angles.y, angles.z));

  // A reference into the current render settings, so the count must be put back after the render,
  // or later cameras would go without pixel lights too.
  int& pixelLightCount = RenderSettings::Current().pixelLightCount;
  const int usualLightCount = pixelLightCount;
  if (m_DisablePixelLights) pixelLightCount = 0;
  Mirror::Render(camera);
  if (m_DisablePixelLights) pixelLightCount = usualLightCount;

  // Once the picture is done, the camera's transform moves to the source's unmirrored position.
  camera.GetTransform().SetPosition(position);
  camera.depth = kReflectionCameraDepth;
}

void PlaneReflection::ShowReflection() const {
  for (const AssetRef<Material>& material : materials_) {
    // Passed over without the error that SetOpenRef logs, since this runs with each rendered
    // reflection and would repeat it.
    if (!material) continue;
    if (material->HasProperty(Mirror::kReflectionTex)) {
      material->SetTexture(Mirror::kReflectionTex, reflectionTexture_.Get());
    }
    // Turns the effect on once there is a picture to show, which also covers a surface that was
    // not yet valid in Enabled. The comparison spares the write when the value is already 1.
    if (material->HasProperty(kOpenRef) && material->GetFloat(kOpenRef) < 1.0f) material->SetFloat(kOpenRef, 1.0f);
  }
}

}  // namespace quillmoor
