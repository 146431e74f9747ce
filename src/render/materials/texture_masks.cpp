/*
 * Masks the picture of a texture widget by giving the widget a material with a masking shader, in
 * two ways. `TextureMask` swaps the material in `Enabled`, lets its subclasses fill it through
 * `Prepare` once and `Feed` at each draw, and puts the widget's shader back in `Disabled`.
 * `ColorMaskX` stands apart: it picks the masked counterpart of the widget's current shader and
 * pushes its values when set up, when asked, or at each `Tick`. `MaskShape` writes the values that
 * describe the shape of the mask.
 */
#include "render/materials/texture_masks.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/base/widget_shaders.hpp"
#include "engine/widgets/images/texture_widget.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kGrayShaderName = "Unlit/Transparent Colored Gray";
constexpr std::string_view kMaskedShaderName = "Hidden/Unlit/Transparent Masked 1";
constexpr std::string_view kMaskedGrayShaderName = "Hidden/Unlit/Transparent Colored Gray 1";

bool IsNamed(Ref<Shader> shader, std::string_view name) { return shader && shader->GetName() == name; }

/// A shader that is none of the stock ones is trusted to do its own masking.
AssetRef<Shader> MaskedFormOf(const AssetRef<Shader>& shader) {
  // A gray widget stays gray: "Unlit/Transparent Colored Gray" becomes "Hidden/Unlit/Transparent
  // Colored Gray 1". No shader, or the stock image shader, becomes the plain masked one.
  if (IsNamed(shader, kGrayShaderName)) return Shader::Find(kMaskedGrayShaderName);
  return !shader || IsNamed(shader, kImageShaderName) ? Shader::Find(kMaskedShaderName) : shader;
}

// A template, so that both colour masks register the same shape fields under their own type.
template <class Mask>
void DescribeShape(TypeBuilder<Mask>& type) {
  type.Field("uvPosX", &Mask::uvPosX)
      .Field("uvPosY", &Mask::uvPosY)
      .Field("colorMask", &Mask::colorMask)
      .Field("imageMode", &Mask::imageMode)
      .Field("circleMode", &Mask::circleMode)
      .Field("radius", &Mask::radius)
      .Field("rectMode", &Mask::rectMode)
      .Field("rectX", &Mask::rectX)
      .Field("rectY", &Mask::rectY);
}

}  // namespace

ENGINE_TYPE(TextureMask, Component) {}

void TextureMask::Enabled() {
  const AssetRef<Shader> shader = Shader::Find(MaskShaderName());
  if (!shader) return Log::Info("Not Find Shader");
  const Ref<TextureWidget> widget = GetComponent<TextureWidget>();
  if (!widget || !shader->IsSupported()) return;

  // The material outlives a disable and is made anew only when the shader has changed.
  if (!colorMaskMaterial_ || colorMaskMaterial_->shader != shader) {
    DestroyImmediate(colorMaskMaterial_);
    colorMaskMaterial_ = MakeAsset<Material>(shader);
  }
  // Read before the mask's material goes onto the widget, since `Disabled` needs the widget's own
  // shader to put back.
  uiTexShader_ = widget->GetShader();
  // The mask's shader takes the place of the gray one, so grayness is remembered here and passed
  // on as `_IsGray` at each draw.
  isGray_ = IsNamed(uiTexShader_, kGrayShaderName);
  if (const auto picture = widget->GetMainTexture()) colorMaskMaterial_->SetMainTexture(picture);
  Prepare(*colorMaskMaterial_);

  widget->onRender += {this, &TextureMask::UpdateMaterial};
  renderHandled_ = true;
  widget->SetMaterial(colorMaskMaterial_);
}

// Writes into the material being drawn with, which need not be the one made in `Enabled`.
void TextureMask::UpdateMaterial(Ref<Material> drawn) {
  if (!colorMaskMaterial_ || !drawn) return;
  Feed(*drawn);
  drawn->SetInt("_IsGray", isGray_);
}

void TextureMask::Disabled() {
  const Ref<TextureWidget> widget = GetComponent<TextureWidget>();
  // `renderHandled_` tells that `Enabled` got as far as subscribing; if it returned early, the
  // widget was never touched.
  if (!renderHandled_ || !widget || !widget->onRender) return;
  widget->onRender -= {this, &TextureMask::UpdateMaterial};
  widget->SetMaterial(nullptr);
  widget->SetShader(uiTexShader_);
  renderHandled_ = isGray_ = false;
}

void TextureMask::Destroyed() { DestroyImmediate(colorMaskMaterial_); }

ENGINE_TYPE(CharactorImageMask, TextureMask) {
  type.Field("charactorMaskTex", &CharactorImageMask::charactorMaskTex)
      .Field("charactorTex", &CharactorImageMask::charactorTex)
      .Field("lum", &CharactorImageMask::lum)
      .Field("pos", &CharactorImageMask::pos);
}

// Null is ignored and the former picture stays. Before the first `Enabled` there is no material,
// so the picture only waits in the field until `Feed` hands it over.
void CharactorImageMask::SetCharactorTex(Ref<Texture> texture) {
  if (!texture) return;
  charactorTex = texture;
  if (colorMaskMaterial_) colorMaskMaterial_->SetTexture("_CharactorTex", texture);
}

void CharactorImageMask::Prepare(Material& material) const {
  if (charactorMaskTex) material.SetTexture("_CharactorMaskTex", charactorMaskTex);
  // `Feed` does not write `_Lum`, so a new `lum` is taken up at the next `Enabled`, while `pos`
  // follows at each draw.
  material.SetFloat("_Lum", lum);
}

void CharactorImageMask::Feed(Material& material) const {
  if (charactorMaskTex) material.SetTexture("_CharactorMaskTex", charactorMaskTex);
  if (charactorTex) {
    // Clamping is a property of the texture itself, not of this material.
    charactorTex->wrapMode = TextureWrap::Clamp;
    material.SetTexture("_CharactorTex", charactorTex);
  }
  material.SetVector("_Pos", pos);
}

void MaskShape::WriteTo(Material& material, std::string_view imageName, Ref<Texture> image) const {
  material.SetFloat("_UVPosX", uvPosX);
  material.SetFloat("_UVPosY", uvPosY);
  material.SetColor("_MaskColor", colorMask);
  // Without an image both the mode and the texture slot keep what the material already has. The
  // slot's name comes from the caller, as the shaders differ in it.
  if (image) {
    material.SetInt("_ImageMode", imageMode);
    material.SetTexture(imageName, image);
  }
  material.SetInt("_CircleMode", circleMode);
  material.SetFloat("_Radius", radius);
  material.SetInt("_RectMode", rectMode);
  material.SetFloat("_RectX", rectX);
  material.SetFloat("_RectY", rectY);
}

ENGINE_TYPE(ColorMask, TextureMask) {
  DescribeShape(type);
  type.Field("imageMask", &ColorMask::imageMask);
}

void ColorMask::Prepare(Material& material) const {
  if (imageMask) material.SetTexture("_ImageMask", imageMask);
}

ENGINE_TYPE(ColorMaskX, Component) {
  DescribeShape(type);
  type.Field("restored", &ColorMaskX::restored)
      .Field("maskImage", &ColorMaskX::maskImage)
      .Field("autoUpdate", &ColorMaskX::autoUpdate);
}

void ColorMaskX::Created() {
  SetUpMaterial();
  // Keeps an `Enabled` that follows from setting up a second time; `Disabled` clears the flag, so
  // a later enable does set up again.
  isSetMaterialed_ = true;
}

void ColorMaskX::Enabled() {
  if (!isSetMaterialed_) SetUpMaterial();
}

void ColorMaskX::SetUpMaterial() {
  widget_ = GetComponent<TextureWidget>();
  if (!widget_) return;
  const AssetRef<Shader> shader = widget_->GetShader();
  const bool isMasked = IsNamed(shader, kMaskedShaderName) || IsNamed(shader, kMaskedGrayShaderName);
  // Unless `restored` is set, a widget that already carries a masked material is left as it is.
  // That is the case on enabling again, because `Disabled` then left the material in place.
  if (!restored && widget_->GetMaterial() && isMasked) return;

  uiTexShader_ = shader;
  // The new material is in the member before the old one is destroyed.
  DestroyImmediate(std::exchange(placementMaterial_, MakeAsset<Material>(MaskedFormOf(shader))));
  UpdateMaterial();
}

void ColorMaskX::UpdateMaterial() {
  if (!placementMaterial_ || !widget_) return;
  WriteTo(*placementMaterial_, "_Mask", maskImage);
  widget_->SetMaterial(placementMaterial_);
  RebuildWidget();
}

// Ends with the widget enabled, even if it was off before.
void ColorMaskX::RebuildWidget() {
  widget_->SetEnabled(false);
  widget_->SetEnabled(true);
}

void ColorMaskX::Tick() {
  // Writes all values and rebuilds the widget each time, without checking whether anything has
  // changed.
  if (autoUpdate) UpdateMaterial();
}

void ColorMaskX::Disabled() {
  isSetMaterialed_ = false;
  if (!widget_) return;
  // With `restored` unset the widget goes on showing the mask while this component is off.
  if (restored) {
    widget_->SetMaterial(nullptr);
    widget_->SetShader(uiTexShader_);
  }
  RebuildWidget();
}

void ColorMaskX::Destroyed() { DestroyImmediate(placementMaterial_); }

}  // namespace quillmoor
