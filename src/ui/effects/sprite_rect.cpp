#include "ui/effects/sprite_rect.hpp"

#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"

namespace quillmoor {

std::string_view FindAtlasProblem(const Sprite& sprite) {
  if (!sprite.GetAtlasSprite()) return "[{0}] have no atlasSprite";
  if (!sprite.GetAtlas()) return "[{0}] have no atlas";
  if (!sprite.GetMainTexture()) return "[{0}]'s Atlas have no mainTexture";
  return {};
}

void WriteSpriteRect(Material& material, const AtlasSprite& sprite, const Texture& atlasTexture) {
  const auto share = [](int pixels, int whole) { return static_cast<float>(pixels) / static_cast<float>(whole); };
  const int width = atlasTexture.Width();
  const int height = atlasTexture.Height();
  material.SetFloat("_WidthRate", share(sprite.width, width));
  material.SetFloat("_HeightRate", share(sprite.height, height));
  material.SetFloat("_XOffset", share(sprite.x, width));
  material.SetFloat("_YOffset", share(height - sprite.y - sprite.height, height));
}

}  // namespace quillmoor
