#pragma once

#include "engine/graphics/renderers/renderer.hpp"

namespace engine {

/// Draws a rigid mesh at its object's pose.
class MeshRenderer : public Renderer {
 public:
  Bounds GetBounds() const override;
  void CollectDraws(const Camera& camera, std::vector<Draw>& draws) override;

  AssetRef<Mesh> mesh;
};

}  // namespace engine
