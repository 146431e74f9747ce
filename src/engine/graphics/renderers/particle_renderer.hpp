#pragma once

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/graphics/renderers/renderer.hpp"

namespace engine {

class ParticleSystem;

enum class ParticleFacing {
  Camera,
  Velocity,  ///< Stretched along the way it flies.
  Up,        ///< Lying flat.
};
ENGINE_ENUM(ParticleFacing, Camera, Velocity, Up)

/// Draws the particles of the system on its object, as one batch of quads in their colours.
class ParticleRenderer : public Renderer {
 public:
  Bounds GetBounds() const override;
  void CollectDraws(const Camera& camera, std::vector<Draw>& draws) override;

  ParticleFacing facing = ParticleFacing::Camera;
  float stretch = 0.1f;  ///< With `Velocity`: the seconds of flight that add to a particle's length.

  void Destroyed() override;

 private:
  AssetRef<Mesh> quads_;
};

}  // namespace engine
