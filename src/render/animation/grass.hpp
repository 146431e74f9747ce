#pragma once

#include <vector>

#include "engine/graphics/material.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On something that walks through grass: tells the grass's shared materials where it is, as "_Position".
class Grass : public Component {
 public:
  void FirstTick() override;
  void Tick() override;

  std::vector<Ref<Transform>> grasses;  ///< If one has no mesh renderer, none is told anything.

 private:
  std::vector<AssetRef<Material>> materials_;
};

/// The tufts that artists paint a scene with. It does nothing in the game.
class GrassBrush : public Component {
 public:
  std::vector<Ref<SceneObject>> grasses;
};

}  // namespace quillmoor
