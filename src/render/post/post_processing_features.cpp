/*
 * Puts post-processing effects over the picture of one named camera: a single material pass,
 * bloom, blur or motion blur. A feature builds its pass from its settings in Create, and
 * AddRenderPasses then enqueues that pass when Validate agrees. The pass's Execute works on a copy
 * of the color target and writes the result back into it. The three subclasses read their sizes
 * and strengths from the shared controller while drawing, so a change there shows at the next
 * render, whereas changed settings need a new Create. Temporaries taken by name in Execute go back
 * in FrameCleanup.
 */
#include "render/post/post_processing_features.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "render/post/post_processing_controller.hpp"
#include "render/post/post_shader.hpp"

namespace quillmoor {
namespace {

using Controller = PostProcessingController;

// Temporaries are released by name, so a pass that holds two at once needs a second name beside
// the one that the base class uses.
const ShaderName kTemp = "_PostProcessingTemp";
const ShaderName kBloomTemp2 = "_BloomTemp2";
const ShaderName kBlurTemp2 = "_BlurTemp2";
constexpr int kCameraDepthBits = 24;

}  // namespace

ENGINE_RECORD(PostProcessingRenderFeature::Settings) {
  using Self = PostProcessingRenderFeature::Settings;
  type.Field("renderPassEvent", &Self::renderPassEvent)
      .Field("material", &Self::material)
      .Field("passIdx", &Self::passIdx)
      .Field("passName", &Self::passName)
      .Field("cameraName", &Self::cameraName);
}

ENGINE_TYPE(PostProcessingRenderFeature, RenderFeature) {
  type.Field("settings", &PostProcessingRenderFeature::settings);
}
ENGINE_TYPE(BloomRenderFeature, PostProcessingRenderFeature) {}
ENGINE_TYPE(BlurRenderFeature, PostProcessingRenderFeature) {}
ENGINE_TYPE(MotionBlurRenderFeature, PostProcessingRenderFeature) {}

bool IsRenderOf(const RenderContext& context, const std::string& cameraName) {
  return !cameraName.empty() && cameraName == context.GetCamera().GetName();
}

std::unique_ptr<PostProcessingRenderPass> PostProcessingRenderFeature::CreateRenderPass() const {
  return MakePass<PostProcessingRenderPass>();
}

void PostProcessingRenderFeature::AddRenderPasses(RenderContext& context) {
  // The pass is dereferenced unchecked, so Create must have run before this. Blur and motion blur
  // test their switch in Validate; bloom tests its own in Execute, so its pass is enqueued even
  // while bloom is off.
  if (Validate(context)) context.EnqueuePass(*postProccessPass_);
}

PostProcessingRenderPass::PostProcessingRenderPass(RenderPassEvent event, Ref<Material> material, int passIdx,
                                                   std::string profilerTag)
    : material(material), passIdx(passIdx), profilerTag(std::move(profilerTag)) {
  renderPassEvent = event;
}

RenderTexture& PostProcessingRenderPass::GetTempRT(RenderContext& context, PictureSize size) const {
  return context.GetTemporary(kTemp, size.width, size.height);
}

void PostProcessingRenderPass::Execute(RenderContext& context) {
  if (!CanBlit(material, passIdx)) return;
  RenderTexture& source = context.ColorTarget();
  RenderTexture& result = GetTempRT(context, PictureSize::Of(source));
  // A shader should not read the texture that it is drawing into, so the picture goes through the
  // temporary and is then copied back without a material.
  Graphics::Blit(source, result, *material, passIdx);
  Graphics::Blit(result, source);
}

void PostProcessingRenderPass::FrameCleanup(RenderContext& context) { context.ReleaseTemporary(kTemp); }

void BloomRenderPass::Execute(RenderContext& context) {
  const Ref<Controller> controller = Controller::Instance;
  if (!controller || !controller->EnableBloomFinal() || !CanBlit(material, Controller::BloomPassIdx)) return;

  RenderTexture& source = context.ColorTarget();
  // At 1920x1080 a bloomDownSample of 4 gives 480x270.
  const PictureSize size = PictureSize::Of(source).Downsampled(controller->bloomDownSample);
  // The size counts at the first call only. If the controller's value changes later, just the
  // scratch texture follows, and the blits stretch between the two.
  RenderTexture& bloom = bloomTex_.Get(size);
  // Copied without a material, so the whole picture feeds the blur and not just its bright parts.
  Graphics::Blit(source, bloom);
  Blur(bloom, GetTempRT(context, size), *material, {controller->bloomIterations, controller->bloomOffset});
  // The material goes on referring to this texture after the pass ends, so it belongs to the pass
  // object and is not among the temporaries released in FrameCleanup.
  material->SetTexture(PostShader::kBloomTexture, bloom);

  RenderTexture& result = context.GetTemporary(kBloomTemp2, source.Width(), source.Height(), kCameraDepthBits);
  Graphics::Blit(source, result, *material, Controller::BloomPassIdx);
  Graphics::Blit(result, source);
}

void BloomRenderPass::FrameCleanup(RenderContext& context) {
  // The base releases the scratch texture that Execute took through GetTempRT, so this call must
  // stay.
  PostProcessingRenderPass::FrameCleanup(context);
  context.ReleaseTemporary(kBloomTemp2);
}

bool BlurRenderFeature::EnableBlur() { return Controller::Instance && Controller::Instance->EnableBlurFinal; }

bool BlurRenderFeature::Validate(const RenderContext& context) const {
  return PostProcessingRenderFeature::Validate(context) && EnableBlur();
}

void BlurRenderPass::Execute(RenderContext& context) {
  const Ref<Controller> controller = Controller::Instance;
  if (!controller || !CanBlit(material, Controller::HoriBlurPassIdx)) return;

  RenderTexture& source = context.ColorTarget();
  const PictureSize size = PictureSize::Of(source).Downsampled(controller->blurDownSample);
  RenderTexture& blurred = GetTempRT(context, size);
  Graphics::Blit(source, blurred);
  // Each round of Blur ends in its first argument, so the finished picture is in the shared
  // temporary and the second one is mere scratch.
  Blur(blurred, context.GetTemporary(kBlurTemp2, size.width, size.height), *material,
       {controller->blurIterations, controller->blurPower});
  Graphics::Blit(blurred, source);
}

void BlurRenderPass::FrameCleanup(RenderContext& context) {
  PostProcessingRenderPass::FrameCleanup(context);
  context.ReleaseTemporary(kBlurTemp2);
}

bool MotionBlurRenderFeature::Playing() { return Controller::Instance && Controller::Instance->IsPlayingMotionBlur(); }

bool MotionBlurRenderFeature::Validate(const RenderContext& context) const {
  return PostProcessingRenderFeature::Validate(context) && Playing();
}

void MotionBlurRenderPass::Execute(RenderContext& context) {
  const Ref<Controller> controller = Controller::Instance;
  if (!controller || !CanBlit(material, Controller::MotionBlurPassIdx)) return;

  RenderTexture& source = context.ColorTarget();
  RenderTexture& sample = mbTex_.Get(PictureSize::Of(source).Scaled(controller->motionBlurSampleRate));
  Graphics::Blit(source, sample);
  material->SetTexture(PostShader::kMotionBlurTex, sample);
  // The shader reads the sample and not the target, so this can draw straight into the color
  // target with no copy back. As no named temporary is taken, the class needs no FrameCleanup of
  // its own.
  Graphics::Blit(sample, source, *material, Controller::MotionBlurPassIdx);
}

}  // namespace quillmoor
