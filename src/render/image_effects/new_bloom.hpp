#pragma once

#include "render/image_effects/effects_base.hpp"
#include "render/post/post_processing_controller.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// The all-in-one image effect of a game camera: bloom, a glow and a heat distortion of chosen layers, a vignette, a
/// background picture and a radial motion blur. It runs at medium quality, and with glow and distortion at high.
class NewBloom : public PostEffectsBase, public CameraListener, public MotionBlurFeeder {
 public:
  enum class CameraRenderState { Original, Bloom, Glow, BloomGlow };
  enum class BlurAlgorithm { HighAlgorithm, LowAlgorithm };
  using PlayOnceFunc = Delegate<void(RenderTexture& source, RenderTexture& target)>;

  static constexpr float colseVignetteAlpha = 0.01f;  ///< A fainter vignette leaves the material as it is.
  static constexpr float motionBlurSampleRate = 0.4f;
  static constexpr int cullGlowLayer = PostProcessingController::cullGlowLayer;
  static constexpr float blurSpreadMult = PostProcessingController::blurSpreadMult;

  /// Whether the distortion's mask is drawn. All instances share it.
  static inline bool openEffectDistortion = true;

  bool enableBloomFinal() const;
  bool enableGlowFinal() const;
  bool enableVignetteFinal() const;
  bool enableMotionBlurFinal() const;
  bool enableDistortionFinal() const;
  bool enablePictureBackGroundFinal() const { return enablePicture; }
  CameraRenderState GetCameraRenderState() const;

  /// None when the shader is missing or cannot run; the effect then leaves the picture alone.
  Ref<Material> bloomMaterial() const { return bloomMaterial_; }
  Ref<Material> blurGlowMaterial() const { return blurGlowMaterial_; }

  /// Asks for a blur around a point of the world. One that is showing starts over.
  void StartMotionBlur(Vector3 worldPos, MotionBlurIntensity intensity);
  /// Applies the background picture's values if `enablePicture` has changed.
  void SetPicture();
  /// Each destroys its hidden camera, which the next render makes anew, and finds the shaders that are not set.
  void GlowInitialize();
  void DistortionInitialize();
  void OnGameQualityChanged();

  /// One frame of a timed effect: true, after calling `playOnceFunc`, while it shows. A pending request restarts only
  /// an effect that is over.
  static bool PlayOnceEffectInTime(bool& openPlay, float& startTime, float intervalTime,
                                   const PlayOnceFunc& playOnceFunc, RenderTexture& source, RenderTexture& target);
  /// The same, but a request also restarts an effect that is showing.
  static bool PlayOnceEffectRefresh(bool& openPlay, float& startTime, float intervalTime,
                                    const PlayOnceFunc& playOnceFunc, RenderTexture& source, RenderTexture& target);

  void Created() override;
  void Enabled() override;
  void BeforeRender(Camera& camera) override;
  void RenderImage(RenderTexture& source, RenderTexture& destination) override;
  void Disabled() override;
  void Destroyed() override;

  bool ignoreQualitySetting = false;  ///< Also ignores the global switches.
  bool ignoreHDRSetting = true;       ///< Allows the camera values above 1, whatever it says itself.
  bool enablePicture = false;
  bool enableVignette = false;
  bool enableMotionBlur = false;
  bool enableEffectDistortion = false;
  bool enableBloom = true;
  bool enableGlow = true;

  // What the quality level allows.
  bool enablePictureBackgroundQuality = true;
  bool enableVignetteQuality = true;
  bool enableMotionBlurQuality = true;
  bool enableEffectDistortionQuality = true;
  bool enableBloomQuality = true;
  bool enableGlowQuality = true;

  AssetRef<Shader> postShader;  ///< Like the other shaders, found by name when not set.
  AssetRef<Texture> pictureBackground;
  AssetRef<Texture> vignetteTex;
  float vignetteAlpha = 0.0f;
  float pictureBackgroundScale = 1.0f;

  AssetRef<Texture> distortionNoiseTex;  ///< Without one nothing is distorted.
  int distortionSamples = 2;             ///< Divides the size of the mask.
  float distortionSpeed = 0.03f;
  float distortionForce = 0.4f;
  LayerMask distortionLayer = LayerMask::All();
  int cullDistortionLayer = 5;
  AssetRef<Shader> selectiveRenderDistortionShader;
  Rect distortionCameraRect{0, 0, 1, 1};  ///< Not applied: the mask has the viewport of the camera.
  Color distortionCamerBackColor = Color::clear;

  int iterations = 3;
  float bloomOffset = 2.0f;
  int downSample = 2;
  float bloomTransparency = 0.4f;
  float contrastBloom = 1.42f;
  float contrastAvgColorBloom = 1.0f;
  float contAvgColor = 0.7f;
  float contrast = 1.1f;
  float saturation = 1.2f;

  BlurAlgorithm blurAlgorithm = BlurAlgorithm::HighAlgorithm;
  LayerMask glowLayer = LayerMask::All();
  int blurIterations = 2;  ///< The high algorithm does 10 at most.
  int glowSamples = 2;     ///< Divides the size of the glow's picture.
  float blurSpreadInner = 0.6f;
  float glowAdd = 1.0f;
  AssetRef<Shader> blurGlowShader;
  AssetRef<Shader> selectiveRenderGlowShader;
  Rect glowCameraRect{0, 0, 1, 1};
  Color glowCamerBackColor = Color::clear;

 private:
  /// The values last written into the material. They start at 0, so an initial 0 is never written.
  struct Written {
    float contrast, saturation, contAvgColor, bloomTransparency, contrastBloom, contrastAvgColorBloom, glowAdd;
    float vignetteAlpha, distortionSpeed, distortionForce;
    bool enablePicture, enableDistortionFinal;
  };

  bool IsAllowed(bool PostProcessingController::Options::* globalSwitch) const;
  void TakeGlobalOptions(bool highQuality);

  /// Motion blur and distortion. False when neither has drawn into `target`, which may be exchanged for another.
  bool RenderOtherEffects(RenderTexture& source, TemporaryTexture& target);
  void SetVignette();
  void SetMotionBlur(RenderTexture& source, RenderTexture& target);
  bool Distort(RenderTexture& source, TemporaryTexture& target, bool targetIsUsed);
  TemporaryTexture RenderBloom(const RenderTexture& source);
  TemporaryTexture RenderGlow(const RenderTexture& source);
  void BlurGlow(RenderTexture& glow, RenderTexture& scratch) const;

  Ref<Camera> cam_;
  AssetRef<Material> bloomMaterial_;
  AssetRef<Material> blurGlowMaterial_;
  TemporaryTexture glowTexRaw_;
  TemporaryTexture distortionMaskTex_;
  Written written_{};
  bool isInit_ = false;
};
ENGINE_ENUM(NewBloom::BlurAlgorithm, HighAlgorithm, LowAlgorithm)

}  // namespace quillmoor
