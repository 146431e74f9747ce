/*
 * Puts a material of its own on a texture widget and keeps it in step with the component's fields.
 * `Created` makes the material and subscribes to the widget's `onRender`; from then on
 * `UpdateMaterial` compares the fields with what it last wrote.
 */
#include "render/image_effects/texture_blur.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/texture_widget.hpp"

namespace quillmoor {

ENGINE_TYPE(TextureBlur, Component) {
  type.Field("offset", &TextureBlur::offset)
      .Field("alpha", &TextureBlur::alpha)
      .Field("colorIntensity", &TextureBlur::colorIntensity)
      .Field("shderName", &TextureBlur::shderName);
}

void TextureBlur::Created() {
  const Ref<Widget> widget = GetComponent<Widget>();
  if (!widget) return Log::Error("[{0}] have no Widget", GetName());
  tex_ = Cast<TextureWidget>(widget);
  if (!tex_) return Log::Error("[{0}] have no TextureWidget Component", GetName());
  const AssetRef<Shader> shader = Shader::Find(shderName);
  if (!shader) return Log::Error("[{0}]'s shader is missing", GetName());

  mat_ = MakeAsset<Material>(shader);
  tex_->SetMaterial(mat_);
  mat_->SetFloat("_Offset", offset);
  mat_->SetFloat("_Alpha", alpha);
  tex_->onRender += {this, &TextureBlur::UpdateMaterial};
}

void TextureBlur::UpdateMaterial(Ref<Material>) {
  if (!mat_ || !tex_) return;
  const Look look{offset, alpha, colorIntensity, tex_->GetMainTexture()};
  // `written_` starts without a picture, so the first call that finds one always writes, which is
  // also when `_ColorIntensity` is first set.
  if (!look.mainTex || look == written_) return;

  mat_->SetFloat("_Offset", offset);
  mat_->SetFloat("_Alpha", alpha);
  mat_->SetFloat("_ColorIntensity", colorIntensity);
  mat_->SetMainTexture(look.mainTex);
  // Stored before the object is toggled, so a call during the toggle finds nothing new and
  // returns.
  written_ = look;

  // Has the panel batch the widget anew.
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void TextureBlur::Destroyed() {
  // Without a material `Created` gave up before subscribing, so there is nothing to undo.
  if (!mat_) return;
  if (tex_) tex_->onRender -= {this, &TextureBlur::UpdateMaterial};
  DestroyImmediate(mat_);
}

}  // namespace quillmoor
