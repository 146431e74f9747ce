#pragma once

#include <optional>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Shader;
class Sprite;
class Texture;
}  // namespace engine

namespace quillmoor {

/// Draws the sprite of its object as a vessel of bubbling liquid, which a battle button fills as its skill gets ready.
/// One that cannot be set up logs why and stays inert.
class UISkillEffect : public Component {
 public:
  void Created() override;
  void Destroyed() override;

  bool isLiquid = true;
  float hight = 0.0f;  ///< The level, from 0 to 1.
  AssetRef<Texture> bubbleTex;
  AssetRef<Shader> shader;

 private:
  /// The error to log, with {0} for the object's name; empty when all that the material needs is there.
  std::string_view FindSetUpProblem() const;
  void UpdateMaterial(Ref<Material> drawnWith);

  Ref<Sprite> sprite_;
  AssetRef<Material> mat_;
  std::optional<std::pair<bool, float>> written_;
};

}  // namespace quillmoor
