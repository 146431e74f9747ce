/*
 * Keeps the list of enabled cameras, hands drawing over to `RenderCamera` and converts points
 * between world, viewport and screen. The conversions are built from `GetViewMatrix`,
 * `GetProjectionMatrix` and `PixelRect`, which work out their results on every call, so a changed
 * setting or target size counts at once. Going back from the picture, a point stands for a whole
 * line in the world, so `LineOfSight` finds that line first and the caller picks a depth or makes
 * a ray of it.
 */
#include "engine/graphics/camera.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/private/camera_render.hpp"
#include "engine/graphics/private/frustum.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

std::vector<Ref<Camera>> enabledCameras;

/// Where the line of sight through a viewport point starts on the near plane, and a point further along; in view space.
std::pair<Vector3, Vector3> LineOfSight(const Matrix4& projection, Vector2 point) {
  // Clip space runs from -1 to 1, with the near plane at depth -1: viewport (0, 1) becomes clip
  // (-1, 1). Any second depth would fix the line; 0 lies inside the frustum.
  const Matrix4 clipToView = projection.Inverse();
  const Vector2 clip = point * 2.0f - Vector2::one;
  return {clipToView.ProjectPoint(Vector3::FromXY(clip, -1)), clipToView.ProjectPoint(Vector3::FromXY(clip, 0))};
}

}  // namespace

ENGINE_TYPE(Camera, Component) {
  type.Field("clearMode", &Camera::clearMode)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("depthTexture", &Camera::depthTexture)
      .Field("allowHdr", &Camera::allowHdr)
      .Field("allowAntiAliasing", &Camera::allowAntiAliasing)
      .Field("renderType", &Camera::renderType)
      .Field("overlayStack", &Camera::overlayStack);
}

ENGINE_TYPE(Sky, Component) { type.Field("material", &Sky::material); }

Ref<Camera> Camera::Main() {
  for (const Ref<Camera>& camera : enabledCameras) {
    if (camera->GetObject().GetTag() == "MainCamera") return camera;
  }
  return nullptr;
}

Ref<Camera> Camera::Current() { return RenderingCamera(); }
// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Ref<Camera>>& Camera::All() { return enabledCameras; }
void Camera::Enabled() { enabledCameras.emplace_back(this); }
void Camera::Disabled() { std::erase(enabledCameras, this); }

void Camera::Render() { RenderCamera(*this); }
void Camera::RenderWithShader(const Shader& replacement) { RenderCamera(*this, &replacement); }

void Camera::CopyFrom(const Camera& other) {
  if (&other == this) return;
  const CameraRenderType ownType = renderType;
  const bool wasEnabled = IsEnabled();
  // The render type and the stack are among the described fields, so they are set aside here and
  // put back after the copy.
  auto ownStack = std::move(overlayStack);
  CopyFields(other, *this);
  renderType = ownType;
  overlayStack = std::move(ownStack);
  SetEnabled(wasEnabled);

  // These three are not described as fields and have to be copied by hand.
  aspect_ = other.aspect_;
  view_ = other.view_;
  projection_ = other.projection_;
  GetObject().SetLayer(other.GetObject().GetLayer());
  GetTransform().SetPose(other.GetTransform().GetPosition(), other.GetTransform().GetRotation());
}

Rect Camera::PixelRect() const {
  const Vector2 size =
      targetTexture ? Vector2{static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())}
                    : Screen::Size();
  // Rounding the edges instead of the size lets neighbouring viewports meet: at 101 pixels, one
  // ending at 0.5 and one starting there round to the same column.
  const auto toPixels = [size](Vector2 share) {
    return Vector2{Math::Round(Math::Clamp01(share.x) * size.x), Math::Round(Math::Clamp01(share.y) * size.y)};
  };
  return Rect::FromMinMax(toPixels(rect.Min()), toPixels(rect.Max()));
}

float Camera::GetAspect() const {
  if (aspect_) return *aspect_;
  const Rect pixels = PixelRect();
  return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4 Camera::GetViewMatrix() const {
  return view_ ? *view_ : ViewFrom(GetTransform().GetPosition(), GetTransform().GetRotation());
}

// With a projection set by hand, the aspect and the lens settings have no effect here.
Matrix4 Camera::GetProjectionMatrix() const { return projection_ ? *projection_ : ProjectionOf(*this, GetAspect()); }

Matrix4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
  // The plane is scaled so that the far plane still passes through the frustum's corner opposite it.
  Matrix4 projection = GetProjectionMatrix();
  const Vector4 farCorner = projection.Inverse() * Vector4{Math::Sign(clipPlane.x), Math::Sign(clipPlane.y), 1, 1};
  const float distance = Dot(clipPlane, farCorner);
  // The near plane lies where clip z + w = 0. This row makes that sum a multiple of the plane's
  // equation, so points on `clipPlane` get depth -1. The far corner has w = 1 and gets 2 - 1 = 1,
  // the far plane. At distance 0 no scale exists and the projection stays as it was.
  if (distance != 0) projection.SetRow(2, clipPlane * (2 / distance) - projection.Row(3));
  return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 inView = GetViewMatrix().TransformPoint(point);
  const Vector2 clip = GetProjectionMatrix().ProjectPoint(inView).XY();
  // View space looks along -z, hence the sign; a negative result marks a point behind the camera.
  return Vector3::FromXY((clip + Vector2::one) * 0.5f, -inView.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const auto [start, further] = LineOfSight(GetProjectionMatrix(), point.XY());
  // The share exceeds 1 for points beyond `further`, so the interpolation must not clamp. With
  // start z -1, further z -2 and depth 5 it is (-5 + 1) / (-2 + 1) = 4.
  const float share = start.z == further.z ? 0.0f : (-point.z - start.z) / (further.z - start.z);
  return GetViewMatrix().Inverse().TransformPoint(LerpUnclamped(start, further, share));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
  const Rect pixels = PixelRect();
  // The lower bound of 1 keeps an empty viewport from dividing by zero.
  return {(point.x - pixels.x) / std::max(pixels.width, 1.0f), (point.y - pixels.y) / std::max(pixels.height, 1.0f),
          point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
  const Rect pixels = PixelRect();
  return Vector3::FromXY(pixels.Min() + Scale(point.XY(), pixels.Size()), point.z);
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
  const auto [start, further] = LineOfSight(GetProjectionMatrix(), point);
  const Matrix4 viewToWorld = GetViewMatrix().Inverse();
  // The direction is a difference of two points, so it must not pick up the camera's position.
  return {viewToWorld.TransformPoint(start), viewToWorld.TransformVector(further - start)};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
  return ViewportPointToRay(ScreenToViewportPoint(Vector3::FromXY(point)).XY());
}

}  // namespace engine
