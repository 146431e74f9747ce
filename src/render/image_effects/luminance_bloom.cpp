/*
 * Adds a bloom and a glow to a camera's picture, for two components that share the steps and
 * differ in their fixed looks. RenderBloom and RenderGlow each make a blurred copy of the source
 * and attach it to the material; RenderImage then combines them with the source in one composite
 * pass. DepthField draws both and, at high quality, goes on to a depth-of-field pass that uses the
 * bloom texture again. UILoginBloom draws just the parts that are switched on, and copies the
 * picture unchanged when there are none.
 */
#include "render/image_effects/luminance_bloom.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/post/post_shader.hpp"

namespace quillmoor {
namespace {

using namespace PostShader;

const ShaderName kLuminanceThreshold = "_LuminanceThreshold";
const ShaderName kBlurTex = "_BlurTex";
const ShaderName kFocalDistance = "_focalDistance";
constexpr int kGlowDepthBits = 16;

/// Only highlights glow.
constexpr LuminanceLook kDepthFieldLook{.iterations = 3,
                                        .blurSpread = 0.6f,
                                        .contAvgColor = 0.7f,
                                        .contrast = 1.1f,
                                        .iterationsGlow = 2,
                                        .downSampleGlow = 16,
                                        .luminanceThreshold = 0.92f};

/// Softer, and nearly everything glows.
constexpr LuminanceLook kLoginLook{.iterations = 2,
                                   .blurSpread = 2.0f,
                                   .contAvgColor = 0.4f,
                                   .contrast = 1.13f,
                                   .iterationsGlow = 4,
                                   .downSampleGlow = 14,
                                   .luminanceThreshold = 0.15f};

/// Content may hold these, though all but the shader give way to fixed values at creation.
template <class Self>
void DescribeLuminanceBloom(auto& type) {
  type.Field("bloomShader", &Self::bloomShader)
      .Field("isBloom", &Self::isBloom)
      .Field("iterations", &Self::iterations)
      .Field("blurSpread", &Self::blurSpread)
      .Field("bloomTransparency", &Self::bloomTransparency)
      .Field("contAvgColor", &Self::contAvgColor)
      .Field("contrast", &Self::contrast)
      .Field("saturation", &Self::saturation)
      .Field("isGlow", &Self::isGlow)
      .Field("iterationsGlow", &Self::iterationsGlow)
      .Field("downSampleGlow", &Self::downSampleGlow)
      .Field("luminanceThreshold", &Self::luminanceThreshold);
}

}  // namespace

// The settings go to the material before BlurredCopy, which already draws with it. The caller has
// to keep the returned texture until its last blit, because the material refers to it from here
// on.
TemporaryTexture LuminanceBloom::RenderBloom(const RenderTexture& source, int downsample) const {
  Material& material = *bloomMaterial;
  material.SetFloat(kContrast, contrast);
  material.SetFloat(kSaturation, saturation);
  material.SetFloat(kContrastAvgColor, contAvgColor);
  material.SetFloat(kBloomTransparency, bloomTransparency);
  TemporaryTexture bloom = BlurredCopy(source, downsample, material, kBloomExtractPass, {iterations, blurSpread});
  material.SetTexture(kBloomTexture, bloom.Get());
  return bloom;
}

// Works like RenderBloom, with the glow's own iterations, downsampling and extraction pass, but
// with the spread of the bloom. The caller keeps the result in the same way.
TemporaryTexture LuminanceBloom::RenderGlow(const RenderTexture& source) const {
  Material& material = *bloomMaterial;
  material.SetFloat(kLuminanceThreshold, luminanceThreshold);
  TemporaryTexture glow =
      BlurredCopy(source, downSampleGlow, material, kGlowExtractPass, {iterationsGlow, blurSpread}, kGlowDepthBits);
  material.SetTexture(kGlowTexture, glow.Get());
  return glow;
}

ENGINE_TYPE(DepthField, Component) {
  DescribeLuminanceBloom<DepthField>(type);
  type.Field("focalDistance", &DepthField::focalDistance)
      .Field("downSample", &DepthField::downSample)
      .Field("samplerScale", &DepthField::samplerScale)
      .Field("isDepth", &DepthField::isDepth)
      .Field("downSampleBloom", &DepthField::downSampleBloom);
}

void DepthField::Created() {
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &DepthField::OnGameQualityChanged);
  // Called once by hand, so that the look is set before the first quality event arrives.
  OnGameQualityChanged();
}

void DepthField::Destroyed() {
  DestroyImmediate(bloomMaterial);
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &DepthField::OnGameQualityChanged);
}

void DepthField::OnGameQualityChanged() {
  // Assigns the look alone: shader and material are not part of it and stay. Values that came with
  // the content are overwritten here, at creation and again on each quality event.
  SetLook(kDepthFieldLook);
  downSampleBloom = 2;
  isDepth = GameSettings::quality == GameQuality::High;
}

// Follows the component being enabled, not isDepth, so a later rise in quality finds the depth
// texture already switched on.
void DepthField::PublishDepth(bool on) const {
  if (const Ref<Camera> camera = GetComponent<Camera>()) camera->depthTexture = on;
}

void DepthField::RenderImage(RenderTexture& source, RenderTexture& destination) {
  // Asked for on each picture: the same material comes back until bloomShader changes. The call is
  // qualified because this class does not derive from EffectsBase and uses its static function.
  bloomMaterial = EffectsBase::CheckShaderAndCreateMaterial(bloomShader, bloomMaterial);
  if (!bloomMaterial) return;

  const TemporaryTexture bloom = RenderBloom(source, downSampleBloom);
  const TemporaryTexture glow = RenderGlow(source);
  // Without depth of field the composite can go straight to the destination, which saves a texture
  // of full size.
  if (!isDepth) return Graphics::Blit(source, destination, *bloomMaterial, kBloomGlowPass);

  // The last pass has to read the finished composite, so that is drawn into a texture of its own
  // first.
  const TemporaryTexture sharp(PictureSize::Of(source), 0, source.Format());
  Graphics::Blit(source, *sharp, *bloomMaterial, kBloomGlowPass);
  // The bloom texture stands in as the blurred version of the picture, so no further blur is
  // needed.
  bloomMaterial->SetTexture(kBlurTex, bloom.Get());
  bloomMaterial->SetFloat(kFocalDistance, focalDistance);
  Graphics::Blit(*sharp, destination, *bloomMaterial, kDepthOfFieldPass);
}

ENGINE_TYPE(UILoginBloom, EffectsBase) {
  DescribeLuminanceBloom<UILoginBloom>(type);
  type.Field("downSample", &UILoginBloom::downSample);
}

UILoginBloom::CameraRenderState UILoginBloom::GetCameraRenderState() const {
  if (isBloom) return isGlow ? CameraRenderState::BloomGray : CameraRenderState::Bloom;
  return isGlow ? CameraRenderState::Glow : CameraRenderState::Original;
}

void UILoginBloom::OnGameQualityChanged() {
  // A call also switches the component back on if it had been disabled.
  SetEnabled(true);

  SetLook(kLoginLook);
  downSample = 4;
}

void UILoginBloom::RenderImage(RenderTexture& source, RenderTexture& destination) {
  bloomMaterial = CheckShaderAndCreateMaterial(bloomShader, bloomMaterial);
  // The plain copy keeps the picture on screen when there is no material or both parts are off.
  if (!bloomMaterial || (!isBloom && !isGlow)) return Graphics::Blit(source, destination);

  // A part that is off costs no blur and leaves an empty holder. Both holders are named so that
  // their textures last until the composite below has read them.
  const TemporaryTexture bloom = isBloom ? RenderBloom(source, downSample) : TemporaryTexture();
  const TemporaryTexture glow = isGlow ? RenderGlow(source) : TemporaryTexture();
  Graphics::Blit(source, destination, *bloomMaterial, CompositePass(isBloom, isGlow));
}

}  // namespace quillmoor
