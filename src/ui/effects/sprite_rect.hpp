#pragma once

#include <string_view>

#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Sprite;
class Texture;
struct AtlasSprite;
}  // namespace engine

namespace quillmoor {

/// Why the sprite has no picture for a shader to draw, as an error with {0} for its name; empty when it has one.
std::string_view FindAtlasProblem(const Sprite& sprite);

/// Where in its atlas a sprite lies, as fractions of the texture from its bottom left corner.
struct SpriteRect {
  static SpriteRect Of(const AtlasSprite& sprite, const Texture& atlasTexture);

  /// As "_WidthRate", "_HeightRate", "_XOffset" and "_YOffset".
  void WriteTo(Material& material) const;

  Vector2 offset;
  Vector2 size;
};

}  // namespace quillmoor
