#pragma once

#include "engine/graphics/material.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On the marker of a barrier: tells its shared material when it appeared, as "_StartTime" on the shaders' clock.
class BlockSign : public Component {
 public:
  void Created() override;
  void Enabled() override;

 private:
  AssetRef<Material> mat_;
};

/// Marks an invisible barrier for design tools to outline. It does nothing in the game.
class BlockBox : public Component {};

/// A layer number that cutscene content goes by.
class CGGameLayer : public Component {
 public:
  static constexpr int Skill = 8;
};

}  // namespace quillmoor
