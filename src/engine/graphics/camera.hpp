#pragma once

#include <optional>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class Shader;

enum class ClearMode { Sky, Color, Depth, Nothing };
ENGINE_ENUM(ClearMode, Sky, Color, Depth, Nothing)

/// An overlay camera draws only as part of a base camera's stack, over that camera's picture.
enum class CameraRenderType { Base, Overlay };
ENGINE_ENUM(CameraRenderType, Base, Overlay)

/// For an enabled component on a camera's object: it hears of each step of that camera's renders.
class CameraListener {
 public:
  /// The camera's settings, its target too, may still be changed here.
  virtual void BeforeCull(Camera& camera) {}
  virtual void BeforeRender(Camera& camera) {}
  /// Comes before the image effects.
  virtual void AfterRender(Camera& camera) {}

 protected:
  ~CameraListener() = default;
};

/// For an enabled component on a camera's object: it reworks the camera's picture, in component order.
class ImageEffect {
 public:
  /// An effect that writes nothing into `destination` leaves the picture as it was.
  virtual void RenderImage(RenderTexture& source, RenderTexture& destination) = 0;

 protected:
  ~ImageEffect() = default;
};

/// Draws the scene every frame while it is enabled. Viewport points run from (0, 0) at the bottom left to (1, 1),
/// screen points are in pixels, and the z of both is the distance in front of the camera.
class Camera : public Component {
 public:
  /// The first enabled camera on an active object tagged "MainCamera".
  static Ref<Camera> Main();
  /// The camera that is drawing right now.
  static Ref<Camera> Current();
  /// The enabled cameras on active objects, in the order in which they were enabled.
  static const std::vector<Ref<Camera>>& All();

  /// Draws at once, whether enabled or not, also in the middle of another camera's render. When headless it runs every
  /// callback and draws nothing.
  void Render();
  /// Draws each object with the sub-shader of `replacement` that has the object's "RenderType" tag, and with its own
  /// material's values. Objects without a match are left out, and so are the sky, features, effects and overlays.
  void RenderWithShader(const Shader& replacement);

  /// Takes over the pose, the layer and every setting but the render type and the overlay stack.
  void CopyFrom(const Camera& other);

  /// The part of the target, or of the screen, that the camera draws into.
  Rect PixelRect() const;
  int PixelWidth() const { return Math::ToInt(PixelRect().width); }
  int PixelHeight() const { return Math::ToInt(PixelRect().height); }

  // Each of these follows the camera until it is set by hand, and again once it is set to none.
  float GetAspect() const;
  void SetAspect(std::optional<float> aspect) { aspect_ = aspect; }
  /// From the world to a space that looks along -z. It ignores the object's scale.
  Matrix4 GetViewMatrix() const;
  void SetViewMatrix(std::optional<Matrix4> view) { view_ = view; }
  Matrix4 GetProjectionMatrix() const;
  void SetProjectionMatrix(std::optional<Matrix4> projection) { projection_ = projection; }

  /// The projection with its near plane replaced by `clipPlane`: normal and distance in view space, facing what stays.
  Matrix4 CalculateObliqueMatrix(Vector4 clipPlane) const;

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 ScreenToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  /// Rays start on the near plane.
  Ray ViewportPointToRay(Vector2 point) const;
  Ray ScreenPointToRay(Vector2 point) const;

  ClearMode clearMode = ClearMode::Sky;  ///< An overlay camera clears depth and nothing else.
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  LayerMask cullingMask = ~0;
  float depth = 0.0f;  ///< Base cameras draw in the order of their depths.
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< Half the height of the view, in world units.
  float fieldOfView = 60.0f;      ///< Vertical, in degrees.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};                  ///< The viewport, as shares of the target.
  AssetRef<RenderTexture> targetTexture;  ///< None draws to the screen.
  bool depthTexture = false;              ///< Publishes the depth of the opaques as "_CameraDepthTexture".
  bool allowHdr = false;                  ///< Hands image effects a picture with values above 1.
  bool allowAntiAliasing = true;          ///< Heeds the target texture's `antiAliasing`.
  CameraRenderType renderType = CameraRenderType::Base;
  std::vector<Ref<Camera>> overlayStack;  ///< Those of them that are enabled draw after this camera, in order.

  void Enabled() override;
  void Disabled() override;

 private:
  std::optional<float> aspect_;
  std::optional<Matrix4> view_;
  std::optional<Matrix4> projection_;
};

/// On a camera's object: the sky that this camera shows in place of the one in the render settings.
class Sky : public Component {
 public:
  AssetRef<Material> material;
};

}  // namespace engine
