#pragma once

#include <optional>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Shader;
class Sprite;
class Texture;
}  // namespace engine

namespace quillmoor {

/// Draws HP and shield side by side on the sprite of its object, with a shader made for that. Users write the four
/// driven values; the material is touched only when one has changed. A bar that cannot be set up logs why and stays
/// inert.
class HpBar : public Component {
 public:
  void Created() override;
  void Destroyed() override;

  // Driven. When the two fractions exceed the bar together, they share it.
  float hpRate = 1.0f;
  float sheildRate = 0.0f;
  Color hpCol = Color::white;
  Color sheildCol = Color::white;

  AssetRef<Shader> shader;
  AssetRef<Texture> hpTex;
  AssetRef<Texture> sheildTex;

 private:
  struct Driven {
    bool operator==(const Driven&) const = default;

    float hpRate;
    float sheildRate;
    Color hpCol;
    Color sheildCol;
  };

  /// The error to log, with {0} for the bar's name; empty when all that the material needs is there.
  std::string_view FindSetUpProblem() const;
  void UpdateMaterial(Ref<Material> drawnWith);

  Ref<Sprite> sprite_;
  AssetRef<Material> mat_;
  std::optional<Driven> written_;
  bool isOver_ = true;
};

}  // namespace quillmoor
