#pragma once

#include "engine/core/types/enum.hpp"

namespace engine {

/// "In" is the start of the motion and "out" its end: `EaseIn` starts slowly, `BounceOut` bounces on arrival.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
ENGINE_ENUM(Easing, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut)

/// Maps progress in [0, 1] to a blend factor in [0, 1]; both ends are exact.
float Ease(Easing easing, float progress);

}  // namespace engine
