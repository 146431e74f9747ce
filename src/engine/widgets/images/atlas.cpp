/*
 * Looks up named sprites and turns their pixel rectangles into texture coordinates and UI sizes.
 * Getters for material, sprites and pixel size read from the atlas at the end of the replacement
 * chain, whereas setters write to this atlas itself. Each setter marks all widgets as changed, so
 * that they take on the new data.
 */
#include "engine/widgets/images/atlas.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/base/widget.hpp"

namespace engine {
namespace {

/// Ends a chain of replacements that runs in a circle.
constexpr int kLongestChain = 16;

}  // namespace

ENGINE_RECORD(AtlasSprite) {
  type.Field("name", &AtlasSprite::name)
      .Field("x", &AtlasSprite::x)
      .Field("y", &AtlasSprite::y)
      .Field("width", &AtlasSprite::width)
      .Field("height", &AtlasSprite::height)
      .Field("border", &AtlasSprite::border);
}

ENGINE_TYPE(Atlas, Component) {
  type.Field("material", &Atlas::material_)
      .Field("sprites", &Atlas::sprites_)
      .Field("pixelSize", &Atlas::pixelSize_)
      .Field("replacement", &Atlas::replacement_);
}

const Atlas& Atlas::Resolved() const {
  const Atlas* atlas = this;
  // Without a replacement this atlas answers for itself. A circle ends after 16 links at whichever
  // atlas has been reached.
  for (int i = 0; i < kLongestChain && atlas->replacement_; ++i) atlas = atlas->replacement_.Get();
  return *atlas;
}

void Atlas::SetMaterial(AssetRef<Material> material) {
  // While a replacement is set, the new material is stored but `GetMaterial` keeps returning the
  // replacement's.
  material_ = std::move(material);
  Widget::MarkAllChanged();
}

AssetRef<Texture> Atlas::GetTexture() const {
  const AssetRef<Material> material = GetMaterial();
  return material ? material->GetMainTexture() : nullptr;
}

void Atlas::SetSprites(std::vector<AtlasSprite> sprites) {
  sprites_ = std::move(sprites);
  Widget::MarkAllChanged();
}

const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
  const auto& sprites = GetSprites();
  // A linear search; of several sprites with the same name the first is found.
  const auto found = std::ranges::find(sprites, name, &AtlasSprite::name);
  return found == sprites.end() ? nullptr : &*found;
}

ImageSource Atlas::GetImageSource(const AtlasSprite& sprite) const {
  const AssetRef<Texture> texture = GetTexture();
  // Without a texture, or with one of size 0, a size of 1 avoids a division by zero.
  const auto textureWidth = static_cast<float>(texture ? std::max(texture->Width(), 1) : 1);
  const auto textureHeight = static_cast<float>(texture ? std::max(texture->Height(), 1) : 1);
  const Vector2 corner{static_cast<float>(sprite.x), static_cast<float>(sprite.y)};
  const Vector2 size{static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
  const float scale = GetPixelSize();
  const auto& [left, bottom, right, top] = sprite.border;
  // Sprites count y down from the top, while texture coordinates count up from the bottom, hence
  // the subtraction from 1. In a texture of 256 by 128, a sprite at 64, 32 of size 64 by 32 spans
  // 0.25 to 0.5 across and 0.5 to 0.75 upwards. With a pixel size of 0.5 it measures 32 by 16
  // units, and its border shrinks by the same factor.
  return {.uv = {corner.x / textureWidth, 1 - (corner.y + size.y) / textureHeight, (corner.x + size.x) / textureWidth,
                 1 - corner.y / textureHeight},
          .size = size * scale,
          .border = {left * scale, bottom * scale, right * scale, top * scale}};
}

void Atlas::SetPixelSize(float pixelSize) {
  pixelSize_ = pixelSize;
  Widget::MarkAllChanged();
}

void Atlas::SetReplacement(AssetRef<Atlas> replacement) {
  replacement_ = std::move(replacement);
  Widget::MarkAllChanged();
}

}  // namespace engine
