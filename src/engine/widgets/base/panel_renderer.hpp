#pragma once

#include "engine/graphics/renderers/renderer.hpp"

namespace engine {

/// Hands the draw calls of the panel on its object to the cameras. The panel adds it when it first has any.
class PanelRenderer : public Renderer {
 public:
  Bounds GetBounds() const override;
  void CollectDraws(const Camera& camera, std::vector<Draw>& draws) override;
};

}  // namespace engine
