#pragma once

#include <vector>

#include "engine/graphics/camera.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// On a flat surface of a battle scene: gives its materials a mirrored view of what is above it, as "_ReflectionTex".
/// That is a whole further render each frame, so it runs only at high quality and near the main camera.
class PlaneReflection : public Component {
 public:
  void OnGameQualityChanged();
  bool IsValid() const { return IsEnabled() && cam && !materials_.empty(); }
  /// Takes the plane, for good even if the surface moves, and makes the texture and the camera. False when not valid.
  bool Init();
  /// Returns the texture, and destroys the reflection cameras of all surfaces, which then make them anew.
  void Clear();

  void Created() override;
  void Enabled() override;
  void LateTick() override;
  void Disabled() override;
  void Destroyed() override;

  bool m_DisablePixelLights = true;
  float m_TextureSizeRate = 0.8f;                ///< As a share of the screen's size.
  float m_ClipPlaneOffset = 0.07f;               ///< Raises the plane, so that the surface does not hide the view.
  LayerMask m_ReflectLayers = LayerMask::All();  ///< Not heeded: a reflection shows what its source camera shows.
  Ref<Camera> cam;                               ///< The source camera; the main one when not set.

 private:
  static Ref<Camera> GetCurrentCamera();
  bool IsInValidDistanceToSceneCamera() const;
  void CreateMirrorObjects();
  static void UpdateCameraModes(const Camera& source, Camera& destination);
  /// The raised plane in the view space of the camera.
  Vector4 CameraSpacePlane(const Camera& camera) const;
  void RenderReflection();
  void ShowReflection() const;
  void SetOpenRef(float value) const;

  std::vector<AssetRef<Material>> materials_;
  Ref<Camera> reflectionCamera_;
  TemporaryTexture reflectionTexture_;
  float oldReflectionTextureSize_ = 0.0f;
  Matrix4 reflection_ = Matrix4::zero;
};

}  // namespace quillmoor
