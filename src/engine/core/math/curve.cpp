/*
 * Builds curves from keys and samples them. `Evaluate` finds the two keys around a time by binary
 * search and blends them in `Interpolate`. The search needs the keys sorted, which `AddKey`
 * maintains; code that edits `keys` directly must do so itself.
 */
#include "engine/core/math/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Interpolate(const CurveKey& from, const CurveKey& to, float time) {
  const float duration = to.time - from.time;
  // A step holds the earlier value until the next key. The duration test also prevents a division
  // by zero.
  if (duration <= 0.0f || std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

  const float t = (time - from.time) / duration;
  const float rest = 1.0f - t;
  const float ease = t * t * (3.0f - 2.0f * t);
  // The tangent term vanishes at both ends, so the keys' values are met exactly. With flat
  // tangents, going from 0 to 10 gives 1.5625 at t = 0.25.
  return from.value + (to.value - from.value) * ease +
         duration * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  if (startTime == endTime) return {{{startTime, startValue}}};
  const float slope = (endValue - startValue) / (endTime - startTime);
  // With this slope at both ends the cubic terms cancel, leaving a straight line.
  return {{{startTime, startValue, 0.0f, slope}, {endTime, endValue, slope, 0.0f}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  if (startTime == endTime) return {{{startTime, startValue}}};
  return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // Finds the first key strictly later, so at a key's exact time that key already starts the
  // segment.
  const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
  if (next == keys.begin()) return next->value;
  if (next == keys.end()) return keys.back().value;
  return Interpolate(*std::prev(next), *next, time);
}

void Curve::AddKey(CurveKey key) {
  const auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
  if (place != keys.end() && place->time == key.time) {
    *place = key;
  } else {
    keys.insert(place, key);
  }
}

}  // namespace engine
