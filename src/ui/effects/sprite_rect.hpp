#pragma once

#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Texture;
struct AtlasSprite;
}  // namespace engine

namespace quillmoor {

/// Tells a shader where in its atlas a sprite lies, as fractions of the texture from its bottom left corner:
/// "_WidthRate", "_HeightRate", "_XOffset" and "_YOffset".
void WriteSpriteRect(Material& material, const AtlasSprite& sprite, const Texture& atlasTexture);

}  // namespace quillmoor
