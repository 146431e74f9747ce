#pragma once

#include <memory>

#include "foundation/settings/game_global_settings.hpp"
#include "render/post/motion_blur.hpp"

namespace quillmoor {

/// Holds every switch and value of the post-processing passes, feeds their material, and times the motion blur.
class PostProcessingController : public Component, public MotionBlurFeeder {
 public:
  using Options = GameGlobalSettings::PostEffectOptions;

  // The passes of the post-processing shader.
  static constexpr int VertBlurPassIdx = 2;
  static constexpr int HoriBlurPassIdx = 3;
  static constexpr int BloomPassIdx = 4;
  static constexpr int BloomGlowPassIx = 6;
  static constexpr int MotionBlurPassIdx = 7;

  static constexpr int cullGlowLayer = 5;
  static constexpr float blurSpreadMult = 10.0f;
  static constexpr float pictureDefaultRate = 1.7777778f;

  static inline Ref<PostProcessingController> Instance;

  /// The designers' options, or the defaults while there are no global settings.
  static const Options& Opts();
  /// The shares of a 16:9 picture's width and height that show when it fills a view of this aspect ratio.
  static Vector2 PictureRates(float aspect);

  bool EnableBloomFinal() const { return enableBloom && (ignoreQualitySetting || Opts().enableBloomGlobal); }
  bool EnableGlowFinal() const { return enableGlow && (ignoreQualitySetting || Opts().enableGlowGlobal); }
  bool EnableMotionBlurFinal() const {
    return enableMotionBlur && (ignoreQualitySetting || Opts().enableMotionBlurGlobal);
  }
  float BloomTransparenceFinal() const { return EnableBloomFinal() ? bloomTransparency : 0.0f; }
  float GlowTransparenceFinal() const { return EnableGlowFinal() ? glowTransparency : 0.0f; }
  bool IsPlayingMotionBlur() const { return isPlayingMotionBlur_; }

  /// Asks for a blur around a point of the world. One that is showing takes the new values but keeps its clock.
  void StartMotionBlur(Vector3 worldPos, MotionBlurIntensity intensity);
  /// Fits the background picture to the base camera's aspect ratio.
  void BackgroundPictureEnable();
  void OnGameQualityChanged();

  /// One frame of a timed effect: true, after calling `playOnceFunc`, while it shows. A pending request restarts an
  /// effect that is over, which then shows from the next frame on; either way the request is used up.
  static bool PlayOnceEffectInTime(bool& openPlay, float& startTime, float intervalTime,
                                   const Delegate<void()>& playOnceFunc);

  void Created() override;
  void Enabled() override;
  void Tick() override;
  void Disabled() override { isPlayingMotionBlur_ = false; }
  void Destroyed() override;

  bool ignoreQualitySetting = false;     ///< Also ignores the global switches.
  AssetRef<Material> postProcessingMat;  ///< The one that the passes draw with.
  bool enableMotionBlur = false;
  bool enableBloom = true;
  bool enableGlow = true;
  bool EnableBlurFinal = false;  ///< Blurs the whole screen.

  int bloomIterations = 3;
  float bloomOffset = 2.0f;
  int bloomDownSample = 2;
  float bloomTransparency = 0.4f;
  float contrastBloom = 1.42f;
  float contrastAvgColorBloom = 1.0f;
  float contAvgColor = 0.7f;
  float contrast = 1.1f;
  float saturation = 1.2f;

  float blurPower = 1.0f;
  int blurDownSample = 4;
  int blurIterations = 2;

  float motionBlurSampleRate = 0.4f;  ///< The size of the blur's copy of the screen, as a share of it.

  float pictureBackgroundScale = 1.0f;
  float pictureWidthRate = 1.0f;
  float pictureHeightRate = 1.0f;

  float glowTransparency = 0.1f;
  int glowBlurIterations = 2;
  int glowSamples = 2;  ///< Divides the size of the glow's picture.
  float glowBlurSpreadInner = 0.6f;
  float glowAdd = 1.0f;

 private:
  /// The values last written into the material. They start at 0, so an initial 0 is never written.
  struct Written {
    float contrast, saturation, contAvgColor, bloomTransparency, contrastBloom, contrastAvgColorBloom;
    float glowAdd, glowTransparency;
  };

  void TakeGlobalOptions();
  void SetMotionBlur();
  void CalPictureRate();

  Written written_{};
  bool isPlayingMotionBlur_ = false;
  bool isInit_ = false;
};

/// Carries post-effect options that a platform uses in place of the designers' global ones.
class PostEffectSetting : public Component {
 public:
  void OverrideGlobalSetting() const;

  std::shared_ptr<GameGlobalSettings::PostEffectOptions> postEffectOptions =
      std::make_shared<GameGlobalSettings::PostEffectOptions>();
};

/// A marker for artists; nothing looks for it.
class KeepBloomGlowForArt : public Component {};

}  // namespace quillmoor
