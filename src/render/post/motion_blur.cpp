/*
 * Supplies the values of a radial blur to a material. A request copies a preset into the current
 * values and leaves a flag pending; the derived component runs the clock and calls WriteMotionBlur
 * while the blur shows.
 */
#include "render/post/motion_blur.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "render/post/post_shader.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

using namespace PostShader;

ENGINE_RECORD(MotionBlurArgs) {
  type.Field("power", &MotionBlurArgs::power)
      .Field("range", &MotionBlurArgs::range)
      .Field("lum", &MotionBlurArgs::lum)
      .Field("time", &MotionBlurArgs::time);
}

void MotionBlurFeeder::MotionBlurEnable() {
  openMotionBlur_ = false;
  // Minus infinity makes the elapsed time infinite, which is longer than any finite duration.
  motionBlurStartTime_ = kLongAgo;
}

const MotionBlurArgs* MotionBlurFeeder::FindPreset(MotionBlurIntensity intensity) const {
  switch (intensity) {
    case MotionBlurIntensity::Noraml: return &motionBlurArgsNormal;
    case MotionBlurIntensity::Weak: return &motionBlurArgsWeak;
    case MotionBlurIntensity::Strong: return &motionBlurArgsStrong;
  }
  return nullptr;
}

void MotionBlurFeeder::RequestMotionBlur(Material& material, Vector2 center, MotionBlurIntensity intensity) {
  // Set before the lookup, so an unknown intensity still leaves a request, with the values and
  // centre of the last blur.
  openMotionBlur_ = true;
  const MotionBlurArgs* preset = FindPreset(intensity);
  if (!preset) return;

  motionBlurPower = preset->power;
  motionBlurRange = preset->range;
  motionBlurTime = preset->time;
  motionBlurLum = preset->lum;
  material.SetFloat(kMotionBlurScreenPosX, center.x);
  material.SetFloat(kMotionBlurScreenPosY, center.y);
}

void MotionBlurFeeder::WriteMotionBlur(Material& material) {
  const float elapsed = Time::Now() - motionBlurStartTime_;
  SetShaderFloat(material, kMotionBlurPower, motionBlurPower, motionBlurPowerPre_);
  SetShaderFloat(material, kMotionBlurRange, motionBlurRange, motionBlurRangePre_);
  material.SetFloat(kMotionBlurLum, motionBlurLum);
  material.SetFloat(kOpenMotionBlur, openMotionBlur_ ? 1.0f : 0.0f);
  // The share of time left, falling from 1 to 0: with a duration of 0.7 and 0.35 elapsed it is
  // 0.5. The duration must not be 0.
  material.SetFloat(kMotionBlurResidueTime, (motionBlurTime - elapsed) / motionBlurTime);
}

}  // namespace quillmoor
