/*
 * Applies the main chain of picture effects to a camera. BeforeRender has two helper cameras draw
 * the glow layers and the distortion mask; RenderImage then puts motion blur and distortion into a
 * scratch texture and composites bloom and glow over the result. Each effect needs its own switch,
 * a quality switch and as a rule a global one, and quality events refill the settings from the
 * shared options. The methods that draw rely on Created having finished, which isInit_ records.
 * The written_ fields hold what was last applied, so that changes can be noticed.
 */
#include "render/image_effects/new_bloom.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/graphics/graphics.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/image_effects/selective_camera.hpp"
#include "render/post/post_shader.hpp"

namespace quillmoor {
namespace {

using namespace PostShader;
using Options = PostProcessingController::Options;

const ShaderName kVignette = "_Vignette";
const ShaderName kVignetteAlpha = "_VignetteAlpha";
const ShaderName kDistortionNoiseTex = "_DistortionNoiseTex";
const ShaderName kDistortionMaskTex = "_DistortionMaskTex";
const ShaderName kDistortionHeatTime = "_DistortionHeatTime";
const ShaderName kDistortionHeatForce = "_DistortionHeatForce";
const ShaderName kGlowOffset = "_Offset";

/// The standard normal distribution, summed up to 0, 0.1, ... 1.
constexpr std::array gaussFilter{0.5f,    0.5398f, 0.5793f, 0.6179f, 0.6554f, 0.6915f,
                                 0.7257f, 0.758f,  0.7881f, 0.8159f, 0.8413f};
// Ten rounds: the table has 11 entries, and BlurGlow counts from 1, so entry 0 is passed over and
// entry 10 is the last valid one.
constexpr int kMostHighBlurRounds = gaussFilter.size() - 1;
constexpr int kHighBlurPasses[] = {0, 1};

// Both stand at file scope, so one pair serves all instances of NewBloom.
SelectiveCamera glowCamera("selectiveGlowCameraObject", -2.0f);
SelectiveCamera distortionCamera("selectiveDistortionCameraObject", -1.0f);

// A shader that content has already assigned is kept.
void FindIfUnset(AssetRef<Shader>& shader, std::string_view name) {
  if (!shader) shader = Shader::Find(name);
}

}  // namespace

// The member pointer picks which global switch to read. ignoreQualitySetting overrides that switch
// only: with enableBloom or enableBloomQuality false, bloom stays off all the same.
bool NewBloom::IsAllowed(bool Options::* globalSwitch) const {
  return ignoreQualitySetting || PostProcessingController::Opts().*globalSwitch;
}

bool NewBloom::enableBloomFinal() const {
  return enableBloom && enableBloomQuality && IsAllowed(&Options::enableBloomGlobal);
}

bool NewBloom::enableGlowFinal() const {
  return enableGlow && enableGlowQuality && IsAllowed(&Options::enableGlowGlobal);
}

bool NewBloom::enableVignetteFinal() const {
  return enableVignette && enableVignetteQuality && IsAllowed(&Options::enableVignetteGlobal);
}

bool NewBloom::enableMotionBlurFinal() const {
  return enableMotionBlur && enableMotionBlurQuality && IsAllowed(&Options::enableMotionBlurGlobal);
}

bool NewBloom::enableDistortionFinal() const {
  return enableEffectDistortion && enableEffectDistortionQuality && IsAllowed(&Options::enableEffectDistortionGlobal);
}

NewBloom::CameraRenderState NewBloom::GetCameraRenderState() const {
  if (enableBloomFinal()) return enableGlowFinal() ? CameraRenderState::BloomGlow : CameraRenderState::Bloom;
  return enableGlowFinal() ? CameraRenderState::Glow : CameraRenderState::Original;
}

void NewBloom::Created() {
  FindIfUnset(postShader, kNewBloom);
  bloomMaterial_ = CheckShaderAndCreateMaterial(postShader, bloomMaterial_);
  // Leaving here keeps isInit_ false, which turns the later callbacks into no-ops and tells
  // Destroyed that no listener was added.
  if (!bloomMaterial_) return Log::Error("[{0}] can't create material for PostEffect", GetName());

  cam_ = GetComponent<Camera>();
  if (ignoreHDRSetting) cam_->allowHdr = true;
  cam_->allowAntiAliasing = false;

  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &NewBloom::OnGameQualityChanged);
  // Has to run before the noise texture is handed to the material below, since at high quality it
  // is what fetches that texture from the options. It may also switch the component on or off.
  OnGameQualityChanged();

  GlowInitialize();
  // Takes the culled layer out of the mask: if the mask is 1100 in binary and the culled layer
  // 0100, 1000 is left.
  glowLayer.bits &= ~LayerMask::Of(cullGlowLayer);

  distortionLayer.bits &= ~LayerMask::Of(cullDistortionLayer);
  DistortionInitialize();
  bloomMaterial_->SetTexture(kDistortionNoiseTex, distortionNoiseTex);
  openEffectDistortion = enableDistortionFinal();
  isInit_ = true;
}

void NewBloom::Enabled() {
  // Until Created has finished there is nothing to set up again.
  if (!isInit_) return;
  MotionBlurEnable();
  GlowInitialize();
  DistortionInitialize();
}

void NewBloom::Disabled() {
  if (!isInit_) return;
  // A disabled effect keeps neither the helper objects nor their textures. The materials stay for
  // the next time it is enabled.
  glowCamera.DestroyObject();
  distortionCamera.DestroyObject();
  glowTexRaw_.Release();
  distortionMaskTex_.Release();
}

void NewBloom::Destroyed() {
  DestroyImmediate(blurGlowMaterial_);
  DestroyImmediate(bloomMaterial_);
  // The exchange lets the rest run once at most, and not at all if Created gave up before it added
  // the listener.
  if (!std::exchange(isInit_, false)) return;
  glowCamera.DestroyObject();
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &NewBloom::OnGameQualityChanged);
}

void NewBloom::GlowInitialize() {
  glowCamera.DestroyObject();
  FindIfUnset(blurGlowShader, "GlowTool/Blur");
  FindIfUnset(selectiveRenderGlowShader, "GlowTool/RenderType");
  // Built once and then kept, so enabling the component again reuses it. Without the shader it
  // stays empty, and BlurGlow checks for that.
  if (!blurGlowMaterial_ && blurGlowShader) blurGlowMaterial_ = MakeAsset<Material>(blurGlowShader);
}

void NewBloom::DistortionInitialize() {
  distortionCamera.DestroyObject();
  FindIfUnset(selectiveRenderDistortionShader, "DistortionTool/RenderType");
}

// High turns everything on; Med turns on picture, bloom, motion blur and vignette but not glow or
// distortion; anything lower disables the whole component. The listener survives being disabled,
// so a later rise in quality can enable it again. With ignoreQualitySetting the component keeps
// its own values and its enabled state.
void NewBloom::OnGameQualityChanged() {
  if (ignoreQualitySetting) return;
  const bool high = GameSettings::quality == GameQuality::High;
  const bool on = high || GameSettings::quality == GameQuality::Med;

  enablePictureBackgroundQuality = enableBloomQuality = enableMotionBlurQuality = enableVignetteQuality = on;
  enableGlowQuality = enableEffectDistortionQuality = high;
  if (on) TakeGlobalOptions(high);
  SetEnabled(on);
}

void NewBloom::TakeGlobalOptions(bool highQuality) {
  const Options& options = PostProcessingController::Opts();
  iterations = options.iterations;
  bloomOffset = options.bloomOffset;
  downSample = options.downSample;
  saturation = options.saturation;
  contAvgColor = options.contAvgColor;
  contrast = options.contrast;
  bloomTransparency = options.bloomTransparency;
  motionBlurPower = options.motionBlurPower;
  motionBlurRange = options.motionBlurRange;
  motionBlurTime = options.motionBlurTime;
  vignetteTex = options.vignetteTex;
  // What follows serves mainly glow and distortion, which medium quality switches off, so there
  // these fields keep the values they had.
  if (!highQuality) return;

  blurIterations = options.blurIterations;
  glowAdd = options.glowAdd;
  blurSpreadInner = options.blurSpreadInner;
  glowSamples = options.glowSamples;
  motionBlurLum = options.motionBlurLum;
  distortionSamples = options.effectDistortionSamples;
  distortionSpeed = options.distortionSpeed;
  distortionForce = options.distortionForce;
  distortionNoiseTex = options.distortionNoiseTex;
}

void NewBloom::BeforeRender(Camera& camera) {
  if (!isInit_) return;
  if (enableGlowFinal()) {
    // The previous frame's texture is given back before the next is drawn, so the two are not held
    // together. The new one stays in the member because RenderGlow reads it later.
    glowTexRaw_.Release();
    glowTexRaw_ = glowCamera.Render(
        camera, {selectiveRenderGlowShader, glowLayer, glowCamerBackColor, glowSamples, glowCameraRect});
  }
  // Tests the flag rather than the switches behind it. Distort brings the flag up to date when the
  // picture is drawn, which is after this point.
  if (openEffectDistortion) {
    distortionMaskTex_.Release();
    distortionMaskTex_ = distortionCamera.Render(
        camera, {selectiveRenderDistortionShader, distortionLayer, distortionCamerBackColor, distortionSamples});
  }
}

void NewBloom::RenderImage(RenderTexture& source, RenderTexture& destination) {
  if (!isInit_) return;
  TemporaryTexture reworked(PictureSize::Of(source));
  reworked->filterMode = FilterMode::Point;
  // The scratch texture counts only if an effect has drawn into it; otherwise its content is
  // undefined and the source is used.
  const RenderTexture& picture = RenderOtherEffects(source, reworked) ? *reworked : source;

  const bool withBloom = enableBloomFinal();
  const bool withGlow = enableGlowFinal();
  glowCamera.GetObject().SetActive(withGlow);
  if (withBloom || withGlow) {
    // The holders must last until the composite has run, as the material merely refers to their
    // textures.
    const TemporaryTexture bloom = withBloom ? RenderBloom(picture) : TemporaryTexture();
    const TemporaryTexture glow = withGlow ? RenderGlow(picture) : TemporaryTexture();
    Graphics::Blit(picture, destination, *bloomMaterial_, CompositePass(withBloom, withGlow));
  } else if (enablePicture) {
    Graphics::Blit(picture, destination, *bloomMaterial_, kPicturePass);
  } else {
    Graphics::Blit(picture, destination);
  }
}

bool NewBloom::RenderOtherEffects(RenderTexture& source, TemporaryTexture& target) {
  // These two only prepare the material. The blits come after them: motion blur draws source into
  // target, and distortion then works on that result, or on the source if there was no blur.
  SetPicture();
  SetVignette();
  const bool blurred = PlayOnceEffectRefresh(openMotionBlur_, motionBlurStartTime_, motionBlurTime,
                                             {this, &NewBloom::SetMotionBlur}, source, *target);
  const bool distorted = Distort(source, target, blurred);
  return blurred || distorted;
}

void NewBloom::SetPicture() {
  // Goes on only when enablePicture has flipped since the last call. A new background or scale
  // therefore reaches the material at the next flip, not at once. Testing isInit_ first leaves the
  // remembered value alone until there is a material.
  if (!isInit_ || std::exchange(written_.enablePicture, enablePicture) == enablePicture) return;
  const Vector2 rates = PostProcessingController::PictureRates(cam_->GetAspect());
  bloomMaterial_->SetFloat("_PictureBackGroundAlpha", enablePicture ? 1.0f : 0.0f);
  bloomMaterial_->SetFloat("_PictureWidthRate", rates.x);
  bloomMaterial_->SetFloat("_PictureHeightRate", rates.y);
  bloomMaterial_->SetFloat("_PictureBackGroundScale", pictureBackgroundScale);
  if (pictureBackground) bloomMaterial_->SetTexture("_PictureBackGround", pictureBackground);
}

void NewBloom::SetVignette() {
  // An alpha equal to colseVignetteAlpha still counts as visible; only a smaller one is skipped.
  if (!enableVignetteFinal() || !vignetteTex || vignetteAlpha < colseVignetteAlpha) return;
  bloomMaterial_->SetTexture(kVignette, vignetteTex);
  SetShaderFloat(*bloomMaterial_, kVignetteAlpha, vignetteAlpha, written_.vignetteAlpha);
}

bool NewBloom::PlayOnceEffectInTime(bool& openPlay, float& startTime, float intervalTime,
                                    const PlayOnceFunc& playOnceFunc, RenderTexture& source, RenderTexture& target) {
  // The controller keeps the time; the lambda adds the two textures and tolerates an empty
  // function.
  return PostProcessingController::PlayOnceEffectInTime(openPlay, startTime, intervalTime, [&] {
    if (playOnceFunc) playOnceFunc(source, target);
  });
}

bool NewBloom::PlayOnceEffectRefresh(bool& openPlay, float& startTime, float intervalTime,
                                     const PlayOnceFunc& playOnceFunc, RenderTexture& source, RenderTexture& target) {
  // Evaluated before a request is taken up, so a new effect first shows on the next call. With a
  // request at time 10 and an interval of 0.5, this call still judges by the old start, and later
  // calls show the effect while the time is below 10.5. A request during a run starts the interval
  // afresh.
  const bool showing = Time::Now() - startTime < intervalTime;
  if (showing && playOnceFunc) playOnceFunc(source, target);
  if (std::exchange(openPlay, false)) startTime = Time::Now();
  return showing;
}

void NewBloom::StartMotionBlur(Vector3 worldPos, MotionBlurIntensity intensity) {
  if (!isInit_) return;
  // Drops a request that is still waiting, so that none is left over when motion blur is not
  // allowed.
  openMotionBlur_ = false;
  if (enableMotionBlurFinal()) RequestMotionBlur(*bloomMaterial_, cam_->WorldToViewportPoint(worldPos).XY(), intensity);
}

void NewBloom::SetMotionBlur(RenderTexture& source, RenderTexture& target) {
  WriteMotionBlur(*bloomMaterial_);

  // The shader gets a second, rescaled copy of the source beside the source itself. It has to
  // exist until the last blit here.
  const TemporaryTexture sample(PictureSize::Of(source).Scaled(motionBlurSampleRate));
  Graphics::Blit(source, *sample);
  bloomMaterial_->SetTexture(kMotionBlurTex, sample.Get());
  Graphics::Blit(source, target, *bloomMaterial_, kMotionBlurPass);
}

bool NewBloom::Distort(RenderTexture& source, TemporaryTexture& target, bool targetIsUsed) {
  const bool wanted = enableDistortionFinal();
  // Follows the switches only when their combined result changes. Between such changes, a value
  // that openEffectDistortion got elsewhere is respected.
  if (std::exchange(written_.enableDistortionFinal, wanted) != wanted) openEffectDistortion = wanted;
  if (distortionCamera.Exists()) distortionCamera.GetObject().SetActive(openEffectDistortion);
  // Without a noise texture there is nothing to distort with, so the effect is closed and the
  // caller keeps its picture.
  if (!distortionNoiseTex) openEffectDistortion = false;
  if (!openEffectDistortion) return false;

  // The noise may have come with a rise in quality, long after the material was made.
  bloomMaterial_->SetTexture(kDistortionNoiseTex, distortionNoiseTex);
  bloomMaterial_->SetTexture(kDistortionMaskTex, distortionMaskTex_.Get());
  SetShaderFloat(*bloomMaterial_, kDistortionHeatTime, distortionSpeed, written_.distortionSpeed);
  SetShaderFloat(*bloomMaterial_, kDistortionHeatForce, distortionForce, written_.distortionForce);

  // A texture cannot be read and drawn into by the same blit. When motion blur already fills the
  // target, the distorted picture goes into a new texture, which then takes the target's place;
  // the caller sees it because target is a reference.
  if (targetIsUsed) {
    TemporaryTexture distorted(PictureSize::Of(*target));
    Graphics::Blit(*target, *distorted, *bloomMaterial_, kDistortionPass);
    target = std::move(distorted);
  } else {
    Graphics::Blit(source, *target, *bloomMaterial_, kDistortionPass);
  }
  return true;
}

TemporaryTexture NewBloom::RenderBloom(const RenderTexture& source) {
  // These three must be set before BlurredCopy, which already draws with the material. The group
  // after it only has to be there by the composite in RenderImage.
  SetShaderFloat(*bloomMaterial_, kContrast, contrast, written_.contrast);
  SetShaderFloat(*bloomMaterial_, kSaturation, saturation, written_.saturation);
  SetShaderFloat(*bloomMaterial_, kContrastAvgColor, contAvgColor, written_.contAvgColor);
  TemporaryTexture bloom =
      BlurredCopy(source, downSample, *bloomMaterial_, kBloomExtractPass, {iterations, bloomOffset});

  SetShaderFloat(*bloomMaterial_, kBloomTransparency, bloomTransparency, written_.bloomTransparency);
  SetShaderFloat(*bloomMaterial_, kContrastBloom, contrastBloom, written_.contrastBloom);
  SetShaderFloat(*bloomMaterial_, kContrastAvgColorBloom, contrastAvgColorBloom, written_.contrastAvgColorBloom);
  bloomMaterial_->SetTexture(kBloomTexture, bloom.Get());
  return bloom;
}

TemporaryTexture NewBloom::RenderGlow(const RenderTexture& source) {
  const PictureSize size = PictureSize::Of(source).Downsampled(glowSamples);
  TemporaryTexture glow(size, 0, source.Format());
  // Without a picture from the glow camera, the texture is filled with that camera's background
  // colour, as if nothing on the glow layers had been drawn.
  glowTexRaw_ ? Graphics::Blit(*glowTexRaw_, *glow) : Graphics::Clear(*glow, glowCamerBackColor);
  // The unnamed scratch texture lives until the end of this statement, which is long enough
  // because BlurGlow leaves its result in the first argument.
  BlurGlow(*glow, *TemporaryTexture(size, 0, source.Format()));

  bloomMaterial_->SetTexture(kGlowTexture, glow.Get());
  SetShaderFloat(*bloomMaterial_, kGlowAdd, glowAdd, written_.glowAdd);
  return glow;
}

void NewBloom::BlurGlow(RenderTexture& glow, RenderTexture& scratch) const {
  // Without a usable material the glow stays as it is, unblurred.
  if (!CanBlit(blurGlowMaterial_, kHorizontalBlurPass)) return;
  Material& material = *blurGlowMaterial_;
  if (blurAlgorithm == BlurAlgorithm::LowAlgorithm) {
    return Blur(glow, scratch, material, {.count = blurIterations, .spread = blurSpreadInner, .firstNumber = 1});
  }

  // More than ten rounds would read past the table. With 0 the loop does not run, so the division
  // by rounds is never reached.
  const int rounds = std::min(blurIterations, kMostHighBlurRounds);
  for (int round = 1; round <= rounds; ++round) {
    // The reach grows evenly up to the full spread in the last round. With 4 rounds and a combined
    // spread of 2, round 2 reaches 2 * 2 / 4 = 1; with glowSamples 2 the offset is 1 / 2 * 0.5793,
    // about 0.29. The lower bound of 1 on glowSamples prevents a division by zero.
    const float reach = blurSpreadInner * blurSpreadMult * static_cast<float>(round) / static_cast<float>(rounds);
    material.SetFloat(kGlowOffset, reach / static_cast<float>(std::max(glowSamples, 1)) * gaussFilter[round]);
    // Both passes draw into the same picture; the second is expected to blend with the first.
    for (const int pass : kHighBlurPasses) Graphics::Blit(glow, scratch, material, pass);
    // Going back ends each round in glow, where the next round and the caller expect the picture.
    for (const int pass : kHighBlurPasses) Graphics::Blit(scratch, glow, material, pass);
  }
}

}  // namespace quillmoor
