/*
 * Registers the adjustable settings of `NewBloom` with the engine's type description, each as a
 * name paired with a pointer to its member. All calls feed one `type` builder, group by group:
 * switches and pictures, motion blur, distortion, bloom and colour, then glow. The `...Quality`
 * flags, the static `openEffectDistortion` and the private working state are not named here.
 */
#include "engine/core/types/describe.hpp"
#include "render/image_effects/new_bloom.hpp"

namespace quillmoor {

ENGINE_TYPE(NewBloom, PostEffectsBase) {
  using Self = NewBloom;
  type.Field("ignoreQualitySetting", &Self::ignoreQualitySetting)
      .Field("ignoreHDRSetting", &Self::ignoreHDRSetting)
      .Field("enablePicture", &Self::enablePicture)
      .Field("enableVignette", &Self::enableVignette)
      .Field("enableMotionBlur", &Self::enableMotionBlur)
      .Field("enableEffectDistortion", &Self::enableEffectDistortion)
      .Field("enableBloom", &Self::enableBloom)
      .Field("enableGlow", &Self::enableGlow)
      .Field("postShader", &Self::postShader)
      .Field("pictureBackground", &Self::pictureBackground)
      .Field("vignetteTex", &Self::vignetteTex)
      .Field("vignetteAlpha", &Self::vignetteAlpha)
      .Field("pictureBackgroundScale", &Self::pictureBackgroundScale);

  // Hands the same builder to an inherited static function, as `NewBloom` itself declares none of
  // that name. Whatever it adds lands between `pictureBackgroundScale` and `distortionNoiseTex`.
  Self::DescribeMotionBlur(type);

  type.Field("distortionNoiseTex", &Self::distortionNoiseTex)
      .Field("distortionSamples", &Self::distortionSamples)
      .Field("distortionSpeed", &Self::distortionSpeed)
      .Field("distortionForce", &Self::distortionForce)
      .Field("distortionLayer", &Self::distortionLayer)
      .Field("cullDistortionLayer", &Self::cullDistortionLayer)
      .Field("selectiveRenderDistortionShader", &Self::selectiveRenderDistortionShader)
      .Field("distortionCameraRect", &Self::distortionCameraRect)
      .Field("distortionCamerBackColor", &Self::distortionCamerBackColor);

  type.Field("iterations", &Self::iterations)
      .Field("bloomOffset", &Self::bloomOffset)
      .Field("downSample", &Self::downSample)
      .Field("bloomTransparency", &Self::bloomTransparency)
      .Field("contrastBloom", &Self::contrastBloom)
      .Field("contrastAvgColorBloom", &Self::contrastAvgColorBloom)
      .Field("contAvgColor", &Self::contAvgColor)
      .Field("contrast", &Self::contrast)
      .Field("saturation", &Self::saturation);

  // `blurAlgorithm` is an enum whose values are listed by `ENGINE_ENUM` in the header; a new
  // algorithm has to be added to that list as well as to the enum.
  type.Field("blurAlgorithm", &Self::blurAlgorithm)
      .Field("glowLayer", &Self::glowLayer)
      .Field("blurIterations", &Self::blurIterations)
      .Field("glowSamples", &Self::glowSamples)
      .Field("blurSpreadInner", &Self::blurSpreadInner)
      .Field("glowAdd", &Self::glowAdd)
      .Field("blurGlowShader", &Self::blurGlowShader)
      .Field("selectiveRenderGlowShader", &Self::selectiveRenderGlowShader)
      .Field("glowCameraRect", &Self::glowCameraRect)
      .Field("glowCamerBackColor", &Self::glowCamerBackColor);
}

}  // namespace quillmoor
