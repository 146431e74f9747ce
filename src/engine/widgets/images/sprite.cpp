/*
 * Draws a named sprite by looking it up in the atlas whenever it is needed, so no pointer into the
 * atlas is kept between calls. Without an atlas or a match, the size stays as it was and no
 * geometry is added.
 */
#include "engine/widgets/images/sprite.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"

namespace engine {

ENGINE_TYPE(Sprite, ImageWidget) { type.Field("atlas", &Sprite::atlas_).Field("spriteName", &Sprite::spriteName_); }

void Sprite::SetAtlas(AssetRef<Atlas> atlas) {
  atlas_ = std::move(atlas);
  MarkChanged();
}

void Sprite::SetSpriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  MarkChanged();
}

const AtlasSprite* Sprite::GetAtlasSprite() const { return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr; }

Border Sprite::GetBorder() const {
  const AtlasSprite* sprite = GetAtlasSprite();
  return sprite ? sprite->border : Border{};
}

AssetRef<Material> Sprite::GetMaterial() const {
  // The base class is named because a plain call would come back here without end. A material it
  // returns wins over the atlas's.
  const AssetRef<Material> custom = Widget::GetMaterial();
  return custom || !atlas_ ? custom : atlas_->GetMaterial();
}

AssetRef<Texture> Sprite::GetMainTexture() const { return atlas_ ? atlas_->GetTexture() : nullptr; }

void Sprite::FitToImage() {
  const AtlasSprite* sprite = GetAtlasSprite();
  if (!sprite) return;
  const Vector2 size = atlas_->GetImageSource(*sprite).size;
  SetSize(Math::RoundToInt(size.x), Math::RoundToInt(size.y));
}

void Sprite::BuildGeometry(WidgetGeometry& geometry, float) {
  const AtlasSprite* sprite = GetAtlasSprite();
  // A sprite that was found also proves that `atlas_` is set, so it is used below without a check.
  if (!sprite) return;
  AddImage(geometry.For(MakeBrush(atlas_->GetTexture(), atlas_->GetMaterial())), atlas_->GetImageSource(*sprite));
}

}  // namespace engine
