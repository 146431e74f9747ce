/*
 * Finds where a sprite lies in its atlas texture and hands that area to a material as fractions. A
 * separate check tells whether the sprite has the atlas data and texture needed for this.
 */
#include "ui/effects/sprite_rect.hpp"

#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"

namespace quillmoor {

std::string_view FindAtlasProblem(const Sprite& sprite) {
  // The first gap found is the one reported. The texts are literals, so the returned view stays
  // valid.
  if (!sprite.GetAtlasSprite()) return "[{0}] have no atlasSprite";
  if (!sprite.GetAtlas()) return "[{0}] have no atlas";
  if (!sprite.GetMainTexture()) return "[{0}]'s Atlas have no mainTexture";
  return {};
}

SpriteRect SpriteRect::Of(const AtlasSprite& sprite, const Texture& atlasTexture) {
  const auto fraction = [&](int x, int y) {
    return Vector2(static_cast<float>(x) / atlasTexture.Width(), static_cast<float>(y) / atlasTexture.Height());
  };
  // The sprite's y is counted from the top and the result from the bottom: in a texture 256 high,
  // a sprite at y 0 with height 64 gets the offset 192 / 256 = 0.75.
  return {.offset = fraction(sprite.x, atlasTexture.Height() - sprite.y - sprite.height),
          .size = fraction(sprite.width, sprite.height)};
}

void SpriteRect::WriteTo(Material& material) const {
  material.SetFloat("_WidthRate", size.x);
  material.SetFloat("_HeightRate", size.y);
  material.SetFloat("_XOffset", offset.x);
  material.SetFloat("_YOffset", offset.y);
}

}  // namespace quillmoor
