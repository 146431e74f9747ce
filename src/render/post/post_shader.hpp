/*
 * Holds the pass numbers and value names on which the C++ code and the post-processing shaders
 * must agree. Code picks a pass number, sets values on a material by these names and then blits
 * with both. CompositePass chooses among passes 4 to 6: bloom and glow together give 6, glow alone
 * 5, and anything without glow 4, even with bloom off too, so the caller decides beforehand
 * whether to composite at all.
 */
#pragma once

#include "engine/graphics/shaders/shader_name.hpp"
#include "foundation/prelude.hpp"

/// The passes and values that the post-processing shaders have in common.
namespace quillmoor::PostShader {

inline constexpr char kNewBloom[] = "Custom/Tarq/Camera/NewBloom";

// These are positions in the shader, so reordering its passes means renumbering here. CanBlit
// notices a number beyond the last pass, but not one that points to the wrong pass.
enum Pass : int {
  kBloomExtractPass = 0,
  kGlowExtractPass = 1,
  kVerticalBlurPass = 2,
  kHorizontalBlurPass = 3,
  kBloomPass = 4,
  kGlowPass = 5,
  kBloomGlowPass = 6,
  kMotionBlurPass = 7,
  kDistortionPass = 8,
  // It equals kDistortionPass, so the two cannot both be case labels in one switch.
  kDepthOfFieldPass = 8,  ///< In the shader of `DepthField`, which has no distortion.
  kPicturePass = 9,
};

/// The pass that lays the bloom, the glow or both over the picture.
constexpr Pass CompositePass(bool bloom, bool glow) { return !glow ? kBloomPass : bloom ? kBloomGlowPass : kGlowPass; }

inline const ShaderName kBlurSize = "_BlurSize";
inline const ShaderName kBloomTexture = "_Bloom";
inline const ShaderName kContrast = "_Contrast";
inline const ShaderName kSaturation = "_Saturation";
inline const ShaderName kContrastAvgColor = "_ContrastAvgColor";
inline const ShaderName kBloomTransparency = "_BloomTransparency";
inline const ShaderName kContrastBloom = "_ContrastBloom";
inline const ShaderName kContrastAvgColorBloom = "_ContrastAvgColorBloom";

inline const ShaderName kGlowTexture = "_Bloom2";
inline const ShaderName kGlowAdd = "_GlowAdd";
inline const ShaderName kGlowTransparency = "_GlowTransparency";

inline const ShaderName kMotionBlurTex = "_MotionBlurTex";
inline const ShaderName kMotionBlurScreenPosX = "_MotionBlurScreenPosX";
inline const ShaderName kMotionBlurScreenPosY = "_MotionBlurScreenPosY";
inline const ShaderName kMotionBlurPower = "_MotionBlurPower";
inline const ShaderName kMotionBlurRange = "_MotionBlurRange";
inline const ShaderName kMotionBlurLum = "_MotionBlurLum";
inline const ShaderName kOpenMotionBlur = "_OpenMotionBlur";
inline const ShaderName kMotionBlurResidueTime = "_MotionBlurResidueTime";

}  // namespace quillmoor::PostShader
