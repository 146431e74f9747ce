/*
 * Draws a picture from the widget's own texture or from a material alone. The texture found
 * supplies the size for fitting and slicing, while the uvs keep their default of the whole
 * picture.
 */
#include "engine/widgets/images/texture_widget.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"

namespace engine {

ENGINE_TYPE(TextureWidget, ImageWidget) {
  type.Field("texture", &TextureWidget::texture_).Field("border", &TextureWidget::border_);
}

AssetRef<Texture> TextureWidget::GetMainTexture() const {
  const AssetRef<Material> material = GetMaterial();
  if (texture_ || !material) return texture_;
  return material->GetMainTexture();
}

void TextureWidget::SetMainTexture(AssetRef<Texture> texture) {
  texture_ = std::move(texture);
  MarkChanged();
}

void TextureWidget::SetBorder(const Border& border) {
  border_ = border;
  MarkChanged();
}

void TextureWidget::FitToImage() {
  if (const AssetRef<Texture> texture = GetMainTexture()) SetSize(texture->Width(), texture->Height());
}

void TextureWidget::BuildGeometry(WidgetGeometry& geometry, float) {
  if (!texture_ && !GetMaterial()) return;
  // The size stays zero when neither widget nor material has a texture. Slicing then gives a
  // single stretched quad, so that the material still shows.
  ImageSource source{.size = {}, .border = border_};
  if (const AssetRef<Texture> texture = GetMainTexture()) {
    source.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }
  AddImage(geometry.For(MakeBrush(texture_)), source);
}

}  // namespace engine
