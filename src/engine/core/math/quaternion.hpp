#pragma once

#include "engine/core/math/vector.hpp"

namespace engine {

/// A rotation; the default one is the identity. Euler angles are in degrees and apply z, then x, then y:
/// yaw 90 faces +x and a positive pitch looks down.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static const Quaternion identity;

  static Quaternion Euler(float pitch, float yaw, float roll);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  /// The identity for a zero axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// The identity for a zero direction.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  /// The shortest rotation that takes one direction to the other.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// The rotation that takes the world axes to these orthonormal ones.
  static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

  /// Each angle in [0, 360).
  Vector3 EulerAngles() const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  /// The identity for a quaternion of zero length.
  Quaternion Normalized() const;
  bool IsFinite() const { return Vector3{x, y, z}.IsFinite() && std::isfinite(w); }
  /// Equality without the tolerance.
  constexpr bool IsExactly(Quaternion q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }

  /// Rotates by `b` first, then by `a`.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 swing = Cross(axis, v) * 2.0f;
    return v + swing * q.w + Cross(axis, swing);
  }
  constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
};

inline constexpr Quaternion Quaternion::identity{};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// True for the same rotation within about 0.16 degrees, whichever sign the two carry.
constexpr bool operator==(Quaternion a, Quaternion b) {
  const float dot = Dot(a, b);
  return a.IsExactly(b) || dot > 0.999999f || dot < -0.999999f;
}

/// Degrees in [0, 180].
float Angle(Quaternion from, Quaternion to);
/// Normalised blend along the shorter way; `t` is clamped.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
/// Blend at a constant angular speed along the shorter way; `t` is clamped.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace engine
