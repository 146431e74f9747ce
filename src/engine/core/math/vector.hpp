/*
 * Plain value types of two, three and four floats, with the operators and free functions that work
 * on them. Binary operators return new values, and the compound ones are written in terms of them.
 * Equality and normalising share kVectorTolerance, so a vector that compares equal to zero also
 * normalises to zero. The functions for angles, turning and smoothing are only declared here,
 * which keeps the quaternion header, itself built on this one, out of the include chain.
 */
#pragma once

#include <cmath>

#include "engine/core/math/math.hpp"

namespace engine {

/// Vectors closer than this compare equal, and shorter ones normalise to zero.
inline constexpr float kVectorTolerance = 1e-5f;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Constants of the struct's own type can only be declared here, while the type is incomplete;
  // their values follow after the structs.
  static const Vector2 zero, one, right, left, up, down;

  // There is no range check: any axis but 0 means y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

  // Saves the square root where lengths are only compared; the limit must then be squared too.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // (3, 4) becomes (0.6, 0.8). A vector no longer than the tolerance becomes zero, so callers can
  // test the result for zero in place of dividing by a tiny length.
  Vector2 Normalized() const {
    const float length = Magnitude();
    return length > kVectorTolerance ? Vector2{x / length, y / length} : Vector2{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  // The divisor is not checked: dividing by zero gives infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  // Compares the distance between the two, squared to avoid a root. Equality within a tolerance
  // does not carry over: with steps of 0.8e-5 along x, a equals b and b equals c, yet a differs
  // from c. It is therefore unfit as a key comparison for lookups.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).SqrMagnitude() < kVectorTolerance * kVectorTolerance;
  }
  constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
};

/// Left-handed: x right, y up, z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static const Vector3 zero, one, right, left, up, down, forward, back;

  static constexpr Vector3 FromXY(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
  // The second component becomes z, which suits positions on the ground: (3, 4) with a height of 2
  // gives (3, 2, 4). XZ is the way back.
  static constexpr Vector3 FromXZ(Vector2 v, float y = 0.0f) { return {v.x, y, v.y}; }
  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector2 XZ() const { return {x, z}; }
  // Returns a changed copy and leaves this vector as it was.
  constexpr Vector3 WithX(float value) const { return {value, y, z}; }
  constexpr Vector3 WithY(float value) const { return {x, value, z}; }
  constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
  /// The vector with its height removed.
  constexpr Vector3 Flat() const { return {x, 0.0f, z}; }

  // Any axis but 0 and 1 means z, negative ones included.
  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

  // Components beyond about 1.8e19 overflow to infinity when squared. Magnitude is then infinite
  // as well, and Normalized yields zero for a finite vector.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    const float length = Magnitude();
    return length > kVectorTolerance ? Vector3{x / length, y / length, z / length} : Vector3{};
  }
  // False as soon as one component is infinite or NaN.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  /// Equality without the tolerance.
  constexpr bool IsExactly(Vector3 v) const { return x == v.x && y == v.y && z == v.z; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
  // The tolerance applies to the whole distance and not to each axis: a difference of 0.8e-5 on
  // two axes is 1.13e-5 in all, so unequal. A vector holding NaN is unequal even to itself. Use
  // IsExactly where tiny changes count.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < kVectorTolerance * kVectorTolerance;
  }
  constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
};

// Serves as matrix column and as homogeneous vector: multiplied by a Matrix4, w scales the
// translation column.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static const Vector4 zero, one;

  // Pass 1 for a point, which a matrix then moves; the default 0 makes a direction, which
  // translation leaves alone.
  static constexpr Vector4 FromXYZ(Vector3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }
  // Drops w without dividing by it; Matrix4::ProjectPoint does that division itself.
  constexpr Vector3 XYZ() const { return {x, y, z}; }

  // Any axis but 0, 1 and 2 means w.
  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The length includes w, so this is not the division by w that a projection needs.
  Vector4 Normalized() const {
    const float length = Magnitude();
    return length > kVectorTolerance ? Vector4{x / length, y / length, z / length, w / length} : Vector4{};
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
  // w counts towards the distance like the other three.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).SqrMagnitude() < kVectorTolerance * kVectorTolerance;
  }
  constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
  constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }
};

// Inline, so every source file that includes the header shares one definition; constexpr, so they
// can be used in constant expressions.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
// Forward is +z, while the view space of the Matrix4 projections looks along -z.
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

// Limits the templates below to exactly these three types, so they do not compete with overloads
// such as Lerp for quaternions.
template <class T>
concept AnyVector = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>;

// Equals the product of both lengths and the cosine between them: 0 at a right angle, negative
// when the vectors point apart.
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Cross(right, up) is forward and Cross(up, forward) is right; swapping the arguments flips the
// sign. The result is zero for parallel vectors, which callers use to detect them.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Component by component.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
// Each component is chosen on its own, so the result may be neither input: (1, 5) and (3, 2) give
// (1, 2). When a comparison involves NaN, the component of `b` is taken.
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
constexpr Vector3 Min(Vector3 a, Vector3 b) { return Vector3::FromXY(Min(a.XY(), b.XY()), a.z < b.z ? a.z : b.z); }
constexpr Vector3 Max(Vector3 a, Vector3 b) { return Vector3::FromXY(Max(a.XY(), b.XY()), a.z > b.z ? a.z : b.z); }
inline Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Only the first argument decides V. The second is then converted to it, so a braced list such as
// {1, 0} works there.
template <AnyVector V>
float Distance(V a, std::type_identity_t<V> b) {
  return (a - b).Magnitude();
}

// Outside [0, 1] this runs past the ends: from 0 to 10 with t at 1.5 gives 15.
template <AnyVector V>
constexpr V LerpUnclamped(V from, std::type_identity_t<V> to, float t) {
  return from + (to - from) * t;
}

template <AnyVector V>
constexpr V Lerp(V from, std::type_identity_t<V> to, float t) {
  return LerpUnclamped(from, to, Math::Clamp01(t));
}

// (6, 8) limited to 5 becomes (3, 4). An infinite limit leaves a finite vector unchanged, as
// SmoothDamp needs for its default `maxSpeed`. The limit must not be negative, because squaring
// hides its sign.
template <AnyVector V>
V ClampMagnitude(V v, float maxLength) {
  return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

template <AnyVector V>
V MoveTowards(V current, std::type_identity_t<V> target, float maxDistance) {
  const float distance = Distance(current, target);
  // Returns the target itself, free of rounding, once it is within reach. The test for 0 also
  // prevents 0 / 0 when `maxDistance` is negative; such a value otherwise moves away from the
  // target.
  if (distance == 0.0f || distance <= maxDistance) return target;
  // From (0, 0) to (10, 0) with a limit of 3 gives (3, 0).
  return current + (target - current) / distance * maxDistance;
}

/// Degrees in [0, 180]; 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
/// Positive from +x towards +y.
float SignedAngle(Vector2 from, Vector2 to);
/// Positive clockwise, looking against `axis`: forward to right about up is 90.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// The part of `v` that lies along `direction`, which need not be of unit length.
Vector3 Project(Vector3 v, Vector3 direction);
// What remains of `v` once its part along `normal` is removed. The normal may have any length; a
// zero one leaves `v` unchanged.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// Takes away the part along the normal twice: (1, -1, 0) against up has a dot product of -1 and
// becomes (1, 1, 0). A normal of length 2 would remove four times too much.
constexpr Vector3 Reflect(Vector3 v, Vector3 unitNormal) { return v - unitNormal * (2.0f * Dot(v, unitNormal)); }
/// Some unit vector at a right angle to `v`; level wherever `v` is not upright.
Vector3 Perpendicular(Vector3 v);

/// Blends direction by angle and length linearly; `t` is clamped.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
/// Turns by at most `maxRadians` and changes the length by at most `maxLengthDelta`.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthDelta);

/// Critically damped approach that never overshoots. The caller keeps `velocity` between calls.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Math::kInfinity);
// `velocity` is both read and written, so each smoothed value needs a variable of its own, usually
// starting at zero.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Math::kInfinity);

}  // namespace engine
