/*
 * Adds one render pass to the chosen camera that lays bloom and glow over its picture. The feature
 * builds the pass in Create and queues it for renders that match the camera name. Execute decides
 * which effects run, and each renders a blurred picture into a kept texture and hands it to the
 * shared post-processing material. Composite then reads those textures from the material, so it
 * has to come last.
 */
#include "render/post/bloom_glow_feature.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "render/post/post_processing_controller.hpp"
#include "render/post/post_processing_features.hpp"
#include "render/post/post_shader.hpp"

namespace quillmoor {
namespace {

// Each name stands for one temporary picture, fetched while the pass executes and released in
// FrameCleanup under the same constant.
const ShaderName kBloomTemp = "_BloomTemp";
const ShaderName kBloomTemp2 = "_BloomTemp2";

}  // namespace

ENGINE_RECORD(BloomGlowRenderFeature::Settings) {
  using Self = BloomGlowRenderFeature::Settings;
  type.Field("renderPassEvent", &Self::renderPassEvent)
      .Field("postProcessingMaterial", &Self::postProcessingMaterial)
      .Field("glowBlurMaterial", &Self::glowBlurMaterial)
      .Field("glowRenderShaderTags", &Self::glowRenderShaderTags)
      .Field("glowRenderLayerMask", &Self::glowRenderLayerMask)
      .Field("profileTag", &Self::profileTag)
      .Field("cameraName", &Self::cameraName);
}

ENGINE_TYPE(BloomGlowRenderFeature, RenderFeature) { type.Field("settings", &BloomGlowRenderFeature::settings); }

// The pass keeps a reference to `settings`, so it must not outlive this feature.
void BloomGlowRenderFeature::Create() { bloomGlowRenderPass_ = std::make_unique<BloomGlowRenderPass>(settings); }

void BloomGlowRenderFeature::AddRenderPasses(RenderContext& context) {
  if (IsRenderOf(context, settings.cameraName)) context.EnqueuePass(*bloomGlowRenderPass_);
}

void BloomGlowRenderFeature::Destroyed() { bloomGlowRenderPass_.reset(); }

// The tags and the layer mask are copied here, so later changes to them need another Create, while
// values read through `settings_` take effect at the next Execute. The tag list has to be
// initialised before the draw settings that use it. The queue minimum leaves out opaque objects.
BloomGlowRenderPass::BloomGlowRenderPass(const BloomGlowRenderFeature::Settings& settings)
    : settings_(settings),
      shaderTagIDs_(settings.glowRenderShaderTags.begin(), settings.glowRenderShaderTags.end()),
      glowFilteringSettings_{.passTags = shaderTagIDs_,
                             .minQueue = RenderQueue::kLastOpaque + 1,
                             .layerMask = settings.glowRenderLayerMask} {
  renderPassEvent = settings.renderPassEvent;
}

void BloomGlowRenderPass::Execute(RenderContext& context) {
  const Ref<PostProcessingController> controller = PostProcessingController::Instance;
  const bool usable = controller && CanBlit(settings_.postProcessingMaterial, PostShader::kBloomGlowPass);
  const bool bloom = usable && controller->EnableBloomFinal();
  const bool glow =
      usable && controller->EnableGlowFinal() && CanBlit(settings_.glowBlurMaterial, PostShader::kHorizontalBlurPass);

  if (bloom) RenderBloom(context, *controller);
  if (glow) RenderGlow(context, *controller);
  // Runs even with both effects off; the picture is then copied out and back unchanged.
  Composite(context, bloom, glow);
}

// The camera's picture is shrunk before the blur, so with a `bloomDownSample` of 2, 1920x1080 is
// blurred at 960x540. The scratch picture has the same size.
void BloomGlowRenderPass::RenderBloom(RenderContext& context, const PostProcessingController& controller) {
  Material& material = *settings_.postProcessingMaterial;
  const PictureSize size = PictureSize::Of(context.ColorTarget()).Downsampled(controller.bloomDownSample);
  RenderTexture& bloom = bloomTex_.Get(size);
  Graphics::Blit(context.ColorTarget(), bloom);
  Blur(bloom, context.GetTemporary(kBloomTemp, size.width, size.height), material,
       {controller.bloomIterations, controller.bloomOffset});
  material.SetTexture(PostShader::kBloomTexture, bloom);
}

void BloomGlowRenderPass::RenderGlow(RenderContext& context, const PostProcessingController& controller) {
  const PictureSize cameraSize = PictureSize::Of(context.ColorTarget());
  RenderTexture& glow = glowRT_.Get(cameraSize.Downsampled(controller.glowSamples));
  // The texture is kept between frames, so without this the last frame's glow would still be in
  // it.
  Graphics::Clear(glow, Color::clear);
  context.DrawRenderers(glowFilteringSettings_, glow);

  // The scratch picture goes by the bloom's divisor, so that one also limits how fine the glow is.
  Blur(glow, glowRT2_.Get(cameraSize.Downsampled(controller.bloomDownSample)), *settings_.glowBlurMaterial,
       {.count = controller.glowBlurIterations, .spread = controller.glowBlurSpreadInner, .firstNumber = 1});
  settings_.postProcessingMaterial->SetTexture(PostShader::kGlowTexture, glow);
}

// The result goes through a temporary because a blit can't read from the picture it writes to.
void BloomGlowRenderPass::Composite(RenderContext& context, bool bloom, bool glow) const {
  RenderTexture& source = context.ColorTarget();
  RenderTexture& result = context.GetTemporary(kBloomTemp2, source.Width(), source.Height());
  if (bloom) {
    Graphics::Blit(source, result, *settings_.postProcessingMaterial, PostShader::CompositePass(bloom, glow));
  } else {
    Graphics::Blit(source, result);
  }
  Graphics::Blit(result, source);
}

void BloomGlowRenderPass::FrameCleanup(RenderContext& context) {
  context.ReleaseTemporary(kBloomTemp);
  context.ReleaseTemporary(kBloomTemp2);
}

}  // namespace quillmoor
