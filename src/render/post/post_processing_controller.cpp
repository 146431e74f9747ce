/*
 * Keeps the post-processing material in step with the controller's values. Created claims the
 * single instance and applies the current quality, which picks the effects and loads the global
 * options. From then on Tick writes changed values to the material and advances the motion blur
 * that StartMotionBlur asks for. `isInit_` marks the controller that got through Created, and the
 * other callbacks do nothing without it.
 */
#include "render/post/post_processing_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/host/screen.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/pipeline_camera.hpp"
#include "render/post/post_shader.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {
namespace {

using namespace PostShader;

// Null while there is no camera stack, so callers need a fallback.
Ref<Camera> BaseCamera() {
  const Ref<PipelineCameraController> stack = PipelineCameraController::Instance;
  return stack ? stack->CurrentBaseCam() : nullptr;
}

}  // namespace

ENGINE_TYPE(PostProcessingController, Component) {
  using Self = PostProcessingController;
  type.Field("ignoreQualitySetting", &Self::ignoreQualitySetting)
      .Field("postProcessingMat", &Self::postProcessingMat)
      .Field("enableMotionBlur", &Self::enableMotionBlur)
      .Field("enableBloom", &Self::enableBloom)
      .Field("enableGlow", &Self::enableGlow)
      .Field("bloomIterations", &Self::bloomIterations)
      .Field("bloomOffset", &Self::bloomOffset)
      .Field("bloomDownSample", &Self::bloomDownSample)
      .Field("bloomTransparency", &Self::bloomTransparency)
      .Field("contrastBloom", &Self::contrastBloom)
      .Field("contrastAvgColorBloom", &Self::contrastAvgColorBloom)
      .Field("contAvgColor", &Self::contAvgColor)
      .Field("contrast", &Self::contrast)
      .Field("saturation", &Self::saturation)
      .Field("blurPower", &Self::blurPower)
      .Field("blurDownSample", &Self::blurDownSample)
      .Field("blurIterations", &Self::blurIterations)
      .Field("motionBlurSampleRate", &Self::motionBlurSampleRate)
      .Field("pictureBackgroundScale", &Self::pictureBackgroundScale)
      .Field("glowTransparency", &Self::glowTransparency)
      .Field("glowBlurIterations", &Self::glowBlurIterations)
      .Field("glowSamples", &Self::glowSamples)
      .Field("glowBlurSpreadInner", &Self::glowBlurSpreadInner)
      .Field("glowAdd", &Self::glowAdd);
  Self::DescribeMotionBlur(type);
}

// The defaults are never deleted, so the reference to them stays valid even during shutdown. A
// reference to the global options lasts only as long as those options do, and
// OverrideGlobalSetting can replace them, so fetch it anew rather than keep it.
const PostProcessingController::Options& PostProcessingController::Opts() {
  static const Options& DefaultOpts = *new Options;
  const Ref<GameGlobalSettings> settings = GameGlobalSettings::Instance;
  return settings && settings->postEffectOptions ? *settings->postEffectOptions : DefaultOpts;
}

// A duplicate, or a controller without a material, returns before it subscribes and leaves
// `isInit_` false.
void PostProcessingController::Created() {
  if (Instance) return Log::Error("Duplicated PostProcessingController!!!");
  if (!postProcessingMat) return Log::Error("[{0}]: No material for PostEffect", GetName());

  Instance = this;
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &PostProcessingController::OnGameQualityChanged);
  // The message only reports later changes, so the current quality is applied by hand. This comes
  // before the transparencies below, which depend on the switches it sets.
  OnGameQualityChanged();
  postProcessingMat->SetFloat(kBloomTransparency, BloomTransparenceFinal());
  postProcessingMat->SetFloat(kGlowTransparency, GlowTransparenceFinal());
  isInit_ = true;
}

void PostProcessingController::Enabled() {
  if (!isInit_) return;
  MotionBlurEnable();
  BackgroundPictureEnable();
}

void PostProcessingController::Destroyed() {
  if (!isInit_) return;
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &PostProcessingController::OnGameQualityChanged);
}

// High quality gives bloom and glow, Med bloom alone, and any other neither, which also disables
// this component. It checks the material instead of `isInit_` because Created calls it before that
// is set.
void PostProcessingController::OnGameQualityChanged() {
  if (ignoreQualitySetting || !postProcessingMat) return;

  enableGlow = GameSettings::quality == GameQuality::High;
  enableBloom = enableGlow || GameSettings::quality == GameQuality::Med;
  enableMotionBlur = true;
  // Takes the last rendered picture out of the material once its effect is off.
  if (!enableBloom) postProcessingMat->SetTexture(kBloomTexture, nullptr);
  if (!enableGlow) postProcessingMat->SetTexture(kGlowTexture, nullptr);
  // Needs `enableGlow` to be settled already, since the glow's options are only taken while it is
  // on.
  if (enableBloom) TakeGlobalOptions();
  SetEnabled(enableBloom);
}

void PostProcessingController::TakeGlobalOptions() {
  const Options& options = Opts();
  bloomIterations = options.iterations;
  bloomOffset = options.bloomOffset;
  bloomDownSample = options.downSample;
  saturation = options.saturation;

  motionBlurPower = options.motionBlurPower;
  motionBlurRange = options.motionBlurRange;
  motionBlurTime = options.motionBlurTime;
  motionBlurLum = options.motionBlurLum;
  motionBlurSampleRate = options.motionBlurSample;

  if (!enableGlow) return;
  blurIterations = options.blurIterations;
  glowSamples = options.glowSamples;
}

// Each value is compared with the one last written, so an unchanged one costs no write. The
// transparencies include the switches: turning bloom off globally changes 0.4 to 0, which is then
// written like any other change.
void PostProcessingController::Tick() {
  if (!isInit_) return;
  Material& material = *postProcessingMat;
  SetShaderFloat(material, kContrast, contrast, written_.contrast);
  SetShaderFloat(material, kSaturation, saturation, written_.saturation);
  SetShaderFloat(material, kContrastAvgColor, contAvgColor, written_.contAvgColor);
  SetShaderFloat(material, kBloomTransparency, BloomTransparenceFinal(), written_.bloomTransparency);
  SetShaderFloat(material, kContrastBloom, contrastBloom, written_.contrastBloom);
  SetShaderFloat(material, kContrastAvgColorBloom, contrastAvgColorBloom, written_.contrastAvgColorBloom);
  SetShaderFloat(material, kGlowAdd, glowAdd, written_.glowAdd);
  SetShaderFloat(material, kGlowTransparency, GlowTransparenceFinal(), written_.glowTransparency);

  isPlayingMotionBlur_ = PlayOnceEffectInTime(openMotionBlur_, motionBlurStartTime_, motionBlurTime,
                                              {this, &PostProcessingController::SetMotionBlur});
}

bool PostProcessingController::PlayOnceEffectInTime(bool& openPlay, float& startTime, float intervalTime,
                                                    const Delegate<void()>& playOnceFunc) {
  // Decided before a restart, so a request never shows in its own frame. With an interval of 0.7,
  // a request at 10.0 sets the start and returns false, a frame at 10.02 shows, and one at 10.8 is
  // over. The strict comparison means an interval of 0 never shows, which also keeps
  // WriteMotionBlur from dividing by 0.
  const bool showing = Time::Now() - startTime < intervalTime;
  if (showing && playOnceFunc) playOnceFunc();
  if (!showing && openPlay) startTime = Time::Now();
  openPlay = false;
  return showing;
}

void PostProcessingController::StartMotionBlur(Vector3 worldPos, MotionBlurIntensity intensity) {
  if (!isInit_) return;
  // Drops an earlier request that is still pending, even when the blur turns out to be switched
  // off.
  openMotionBlur_ = false;
  if (!EnableMotionBlurFinal()) return;

  const Ref<Camera> camera = BaseCamera();
  // Without a camera the blur is centred on the screen.
  const Vector2 center = camera ? camera->WorldToViewportPoint(worldPos).XY() : Vector2{0.5f, 0.5f};
  RequestMotionBlur(*postProcessingMat, center, intensity);
}

void PostProcessingController::SetMotionBlur() { WriteMotionBlur(*postProcessingMat); }

// At least one of the two is 1. A 4:3 view (1.333) gives 0.75 and 1, so the sides are cut; a 21:9
// view (2.333) gives 1 and about 0.76, so top and bottom are.
Vector2 PostProcessingController::PictureRates(float aspect) {
  return {std::min(aspect / pictureDefaultRate, 1.0f), std::min(pictureDefaultRate / aspect, 1.0f)};
}

void PostProcessingController::CalPictureRate() {
  const Ref<Camera> camera = BaseCamera();
  const Vector2 rates = PictureRates(camera ? camera->GetAspect() : Screen::Size().x / Screen::Size().y);
  pictureWidthRate = rates.x;
  pictureHeightRate = rates.y;
}

// The rates must be worked out before they are written. Tick doesn't repeat this, so a change of
// aspect ratio or scale shows only after another call.
void PostProcessingController::BackgroundPictureEnable() {
  CalPictureRate();
  postProcessingMat->SetFloat("_PictureWidthRate", pictureWidthRate);
  postProcessingMat->SetFloat("_PictureHeightRate", pictureHeightRate);
  postProcessingMat->SetFloat("_PictureBackGroundScale", pictureBackgroundScale);
}

ENGINE_TYPE(PostEffectSetting, Component) { type.Field("postEffectOptions", &PostEffectSetting::postEffectOptions); }

// The options are shared, not copied, so later edits to them here also reach the global settings.
// The global switches count at once, but a controller takes the other values only at its next
// quality change.
void PostEffectSetting::OverrideGlobalSetting() const {
  if (GameGlobalSettings::Instance) GameGlobalSettings::Instance->postEffectOptions = postEffectOptions;
}

ENGINE_TYPE(KeepBloomGlowForArt, Component) {}

}  // namespace quillmoor
