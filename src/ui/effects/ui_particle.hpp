#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Panel;
class Renderer;
}  // namespace engine

namespace quillmoor {

/// Makes the particles on and below its object obey the clipping of the panel above. It gives the renderers that are
/// there at its creation additive materials that clip, and feeds them the panel's region.
class UIParticle : public Component {
 public:
  void Created() override;
  void Tick() override;
  void AboutToBeDrawn(Camera& camera) override;
  void Destroyed() override;

  float brightPow = 2.0f;

 private:
  struct Clipped {
    Ref<Renderer> renderer;
    AssetRef<Material> material;
  };

  void Refresh();

  Ref<Panel> panel_;
  std::vector<Clipped> clipped_;
  Vector2 sharpenss_{1000.0f, 1000.0f};
  bool hasRenderer_ = false;  ///< The object has one itself, and so hears when it is drawn.
};

}  // namespace quillmoor
