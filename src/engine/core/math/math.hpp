#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

/// Scalar maths. Angles are in degrees unless a name says otherwise.
namespace engine::Math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// The smallest positive float: a test against it is a test against zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

/// Tests the minimum first, so `min > max` is allowed. NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  if (value < min) return min;
  return value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// 1 for zero and above, otherwise -1.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}
/// A clamped blend that eases in and out.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

/// Equal but for the last few bits.
bool Approximately(float a, float b);
/// Wraps into [0, length]; 0 for a length of 0.
float Repeat(float value, float length);
/// Runs from 0 up to `length` and back.
float PingPong(float value, float length);
float MoveTowards(float current, float target, float maxDelta);

/// Wraps into [0, 360).
float NormalizeAngle(float angle);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped approach that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);
/// The share of a critically damped spring's state that is left after `deltaTime`.
float DampingDecay(float omega, float deltaTime);

/// Drops the fraction. Values beyond the range of `Integer` give its nearest end, NaN gives 0.
template <std::integral Integer, std::floating_point Real>
constexpr Integer Truncate(Real value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value <= static_cast<Real>(Limits::min())) return Limits::min();
  if (value >= static_cast<Real>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

/// Halves go to the even neighbour.
template <std::floating_point Real>
Real Round(Real value) {
  return std::nearbyint(value);
}

// Checked conversions: defined for every input, in the way of `Truncate`.
constexpr int ToInt(std::floating_point auto value) { return Truncate<int>(value); }
int RoundToInt(std::floating_point auto value) { return ToInt(Round(value)); }
int FloorToInt(std::floating_point auto value) { return ToInt(std::floor(value)); }
int CeilToInt(std::floating_point auto value) { return ToInt(std::ceil(value)); }

/// The mask with only bit `index` set. The index is taken modulo 32.
constexpr int Bit(int index) { return static_cast<int>(1u << (index & 31)); }

}  // namespace engine::Math
