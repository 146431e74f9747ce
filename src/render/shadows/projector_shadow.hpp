#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Projector;
class RenderTexture;
}  // namespace engine

namespace quillmoor {

/// Beside a projector: draws some layers as the projector sees them into its material's "_ShadowTex", every frame.
class ProjectorShadow : public Component {
 public:
  void Created() override;
  void Tick() override;
  void Disabled() override;
  void Destroyed() override;

  float shadowSize = 1.0f;  ///< The texture's sides, as a share of the screen's when it is made.
  LayerMask objectLayers = LayerMask::All();

 private:
  void RefreshCamera(Camera& camera, const Projector& projector) const;

  Ref<Projector> projector_;
  AssetRef<Material> pjMat_;
  Ref<Camera> cam_;
  AssetRef<RenderTexture> shadowTex_;
};

}  // namespace quillmoor
