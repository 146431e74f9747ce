#pragma once

#include <limits>

#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// One strength of the radial motion blur.
struct MotionBlurArgs {
  float power = 0.1f;
  float range = 1.5f;
  float lum = 0.01f;
  float time = 0.7f;  ///< Seconds of game time.
};

/// The presets, values and clock of a radial motion blur: a base of the components that feed one to a material.
class MotionBlurFeeder {
 public:
  /// Adds the designer fields to the description of a derived component.
  static void DescribeMotionBlur(auto& type) {
    using Self = MotionBlurFeeder;
    type.Field("motionBlurArgsWeak", &Self::motionBlurArgsWeak)
        .Field("motionBlurArgsNormal", &Self::motionBlurArgsNormal)
        .Field("motionBlurArgsStrong", &Self::motionBlurArgsStrong)
        .Field("motionBlurPower", &Self::motionBlurPower)
        .Field("motionBlurRange", &Self::motionBlurRange)
        .Field("motionBlurLum", &Self::motionBlurLum)
        .Field("motionBlurTime", &Self::motionBlurTime);
  }

  /// Ends any blur.
  void MotionBlurEnable();

  MotionBlurArgs motionBlurArgsWeak;
  MotionBlurArgs motionBlurArgsNormal;
  MotionBlurArgs motionBlurArgsStrong;

  // Of the blur that shows or showed last.
  float motionBlurPower = 0.1f;
  float motionBlurRange = 40.0f;
  float motionBlurLum = 0.01f;
  float motionBlurTime = 0.7f;

 protected:
  /// The start of a blur that is over. "Its duration ago" would not do: that can round to a blur with a sliver of time
  /// left, which then shows for as long as the game is paused.
  static constexpr float kLongAgo = -std::numeric_limits<float>::infinity();

  /// Leaves a request pending, around a point of the viewport. An unknown intensity repeats the last blur.
  void RequestMotionBlur(Material& material, Vector2 center, MotionBlurIntensity intensity);
  /// The values of one frame of a blur that is showing.
  void WriteMotionBlur(Material& material);

  bool openMotionBlur_ = false;  ///< A request is pending.
  float motionBlurStartTime_ = kLongAgo;

 private:
  const MotionBlurArgs* FindPreset(MotionBlurIntensity intensity) const;

  float motionBlurPowerPre_ = 0.0f;
  float motionBlurRangePre_ = 0.0f;
};

}  // namespace quillmoor
