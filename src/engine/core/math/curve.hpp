#pragma once

#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< Slope on arrival. An infinite tangent makes its segment a step.
  float outTangent = 0.0f;  ///< Slope on leaving.

  bool operator==(const CurveKey&) const = default;
};

/// A cubic Hermite curve. It holds its first and last value outside its keys, and is 0 without any.
struct Curve {
  std::vector<CurveKey> keys;  ///< In order of time.

  static Curve Constant(float value) { return {{{0.0f, value}}}; }
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  float Evaluate(float time) const;
  /// Inserts the key in its place, replacing one of the same time.
  void AddKey(CurveKey key);
  /// The time of the last key; 0 without any.
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  bool operator==(const Curve&) const = default;
};

}  // namespace engine
