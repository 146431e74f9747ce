#include "engine/widgets/tweens/easing.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

/// A ball dropped from 0 onto a floor at 1, which rebounds three times at half its speed.
float Bounce(float progress) {
  constexpr float kTotalTime = 1 + 2 * (0.5f + 0.25f + 0.125f);  // In units of the first fall.
  float sinceApex = progress * kTotalTime;
  float speed = 1;
  for (int rebound = 0; rebound < 3 && sinceApex > speed; ++rebound) {
    sinceApex -= speed + speed / 2;
    speed /= 2;
  }
  return 1 - (speed * speed - sinceApex * sinceApex);
}

}  // namespace

float Ease(Easing easing, float progress) {
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 1;
  switch (easing) {
    case Easing::Linear: return progress;
    case Easing::EaseIn: return 1 - std::cos(progress * kQuarterTurn);
    case Easing::EaseOut: return std::sin(progress * kQuarterTurn);
    case Easing::EaseInOut: return (1 - std::cos(progress * 2 * kQuarterTurn)) / 2;
    case Easing::BounceIn: return 1 - Bounce(1 - progress);
    case Easing::BounceOut: return Bounce(progress);
  }
  return progress;
}

}  // namespace engine
