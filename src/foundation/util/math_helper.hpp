#pragma once

#include <cmath>
#include <utility>

#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Transform;
}

/// The chances, angles and turns of battle code. Angles are in degrees; yaw 0 faces +z and yaw 90 faces +x.
namespace quillmoor::MathHelper {

/// Chances come in steps of one in this many. (The C library has taken the name RAND_MAX.)
inline constexpr int kRandMax = 100000;

/// True with the chance `ratio`. Draws nothing for a ratio of 0 or less.
bool TestRatio(float ratio);
/// In [0, max).
float RandomRatio(float max);

/// Either, with equal chance.
template <class T>
T RandomValue(T first, T second) {
  return Random::Range(0, 2) == 1 ? second : first;
}

inline float RandomSign() { return RandomValue(-1.0f, 1.0f); }
/// A rotation by a random yaw.
Quaternion RandomRatationByUp();
/// A random level direction.
Vector3 RandomForward();
/// The level direction of a yaw.
Vector3 RotateForward(int angle);

constexpr bool Diff(float a, float b) { return a != b; }
inline bool Diff(float a, float b, float epsilon) { return std::abs(a - b) > epsilon; }

bool IsNotZeroApproximately(float value);
bool IsNotZeroApproximately(Vector2 value);
bool IsNotZeroApproximately(Vector3 value);

constexpr double Clamp(double value, double min, double max) { return Math::Clamp(value, min, max); }
constexpr double Min(double a, double b) { return a < b ? a : b; }
constexpr double Max(double a, double b) { return a < b ? b : a; }
inline int FloorToInt(double value) { return Math::FloorToInt(value); }
inline int CeilToInt(double value) { return Math::CeilToInt(value); }

/// The smaller and the larger; equal values keep their order.
template <class T>
std::pair<T, T> GetComparedValue(T a, T b) {
  return b < a ? std::pair(b, a) : std::pair(a, b);
}

constexpr float Degree2Radian(float degrees) { return degrees * 0.0174532924f; }
constexpr float Radian2Degree(float radians) { return radians * 57.2957802f; }
inline float CosDegree(float degrees) { return std::cos(Degree2Radian(degrees)); }
inline float SinDegree(float degrees) { return std::sin(Degree2Radian(degrees)); }

/// Component by component.
constexpr Vector3 Multiply(Vector3 a, Vector3 b) { return Scale(a, b); }

// One frame's worth of turning, at `rotationSpeed` degrees a second.

/// Yaws the short way towards the level part of `direction`, without overshooting. Pitch and roll stay.
void RotateTowards(Transform& transform, Vector3 direction, float rotationSpeed);
/// Turns the forward direction about `axis`. Any roll is lost.
void Rotate(Transform& transform, Vector3 axis, float rotationSpeed);
inline void RotateByUp(Transform& transform, float rotationSpeed) { Rotate(transform, Vector3::up, rotationSpeed); }

}  // namespace quillmoor::MathHelper

namespace quillmoor::CommonExtern {

constexpr Vector3 ClearY(Vector3 vector) { return vector.Flat(); }
/// World forward for a vector that points straight up or down, or nowhere.
Vector3 ClearYAndNormalize(Vector3 vector);
Vector3 RotateByUp(Vector3 vector, float angle);

}  // namespace quillmoor::CommonExtern
