#pragma once

#include "engine/graphics/camera.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// On a flat surface: the simple mirror, rendered whenever the surface is drawn and at any quality. It clips nothing,
/// so there should be nothing below the surface.
class PlanarReflection : public Component {
 public:
  void AboutToBeDrawn(Camera& camera) override;
  void Disabled() override;

  int downSampling = 1;  ///< The texture's sides are 1024 pixels divided by this.

 private:
  /// Makes what is missing. False when the surface has no material.
  bool Prepare(const Camera& source);
  static void FollowLens(const Camera& source, Camera& reflection);

  Ref<Camera> reflectionCamera_;
  TemporaryTexture reflectionRT_;
  AssetRef<Material> reflectionMaterial_;
  bool isReflectionCameraRendering_ = false;
};

}  // namespace quillmoor
