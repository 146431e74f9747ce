/*
 * Makes rotations from angles, axes and directions, reads them back as Euler angles and blends
 * between them. LookRotation ends in FromAxes, or in FromToRotation when `up` gives no usable
 * hint, and that in turn ends in AngleAxis. Zero directions and axes give the identity. Lerp and
 * SlerpUnclamped only choose weights and leave the sum to WeightedSum; RotateTowards measures with
 * Angle and then moves with SlerpUnclamped.
 */
#include "engine/core/math/quaternion.hpp"

#include <algorithm>

namespace engine {
namespace {

// The weights need not add up to 1, because normalising removes any common factor.
Quaternion WeightedSum(Quaternion a, float weightA, Quaternion b, float weightB) {
  const Quaternion sum{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                       a.w * weightA + b.w * weightB};
  return sum.Normalized();
}

/// Rounding noise just below zero must read as 0, not as 359.9999.
float ToEulerAngle(double radians) {
  const auto degrees = static_cast<float>(radians * Math::kRadToDeg);
  return std::abs(degrees) < 1e-4f ? 0.0f : Math::NormalizeAngle(degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  // A quaternion holds the sine and cosine of half the angle.
  const Vector3 half = Vector3{pitch, yaw, roll} * (0.5f * Math::kDegToRad);
  const Quaternion aboutX{std::sin(half.x), 0, 0, std::cos(half.x)};
  const Quaternion aboutY{0, std::sin(half.y), 0, std::cos(half.y)};
  const Quaternion aboutZ{0, 0, std::sin(half.z), std::cos(half.z)};
  // The right-hand factor acts first, so this is z, then x, then y. EulerAngles undoes exactly
  // this order; the two must change together.
  return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  // The comparison has a tolerance that covers every axis Normalized would turn into zero. Without
  // it such an axis would give a quaternion that is not of unit length.
  if (axis == Vector3::zero) return identity;
  const float half = degrees * 0.5f * Math::kDegToRad;
  const Vector3 imaginary = axis.Normalized() * std::sin(half);
  return {imaginary.x, imaginary.y, imaginary.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.Normalized();
  if (forward == Vector3::zero) return identity;
  // Zero when `up` is zero or parallel to `forward`. Roll is then undefined, and the next line
  // takes the shortest turn from +z.
  const Vector3 right = Cross(up.Normalized(), forward).Normalized();
  if (right == Vector3::zero) return FromToRotation(Vector3::forward, forward);
  // `up` is only a hint: the real up axis is computed anew at a right angle to the other two.
  return FromAxes(right, Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.Normalized();
  to = to.Normalized();
  if (from == Vector3::zero || to == Vector3::zero) return identity;
  const Vector3 axis = Cross(from, to);
  // The cross product vanishes for equal and for opposite directions. Equal ones turn by about 0,
  // so the axis hardly matters; opposite ones need some axis at a right angle. From forward to
  // back that is up, a half turn of yaw.
  return AngleAxis(Angle(from, to), axis == Vector3::zero ? Cross(from, Perpendicular(from)) : axis);
}

Quaternion Quaternion::FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  // Each candidate is the result scaled by one of its own components; the largest is the best conditioned.
  const float trace = right.x + up.y + forward.z;
  Quaternion scaled;
  if (trace > 0.0f) {
    // Here the common factor is 4w, and 1 + trace is 4w squared.
    scaled = {up.z - forward.y, forward.x - right.z, right.y - up.x, 1.0f + trace};
  } else if (right.x >= up.y && right.x >= forward.z) {
    scaled = {1.0f + right.x - up.y - forward.z, right.y + up.x, right.z + forward.x, up.z - forward.y};
  } else if (up.y >= forward.z) {
    // A half turn about y has right (-1, 0, 0), up (0, 1, 0) and forward (0, 0, -1). The trace is
    // -1, this branch gives (0, 4, 0, 0), and normalising makes it (0, 1, 0, 0).
    scaled = {right.y + up.x, 1.0f + up.y - right.x - forward.z, up.z + forward.y, forward.x - right.z};
  } else {
    scaled = {right.z + forward.x, up.z + forward.y, 1.0f + forward.z - right.x - up.y, right.y - up.x};
  }
  return scaled.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  // Dividing by the squared length lets a quaternion that is not normalised give the right angles.
  const double sqrLength = qx * qx + qy * qy + qz * qz + qw * qw;
  if (sqrLength == 0.0) return {};

  const double sinPitch = 2.0 * (qw * qx - qy * qz) / sqrLength;
  // The limit is about 0.03 degrees from vertical. It also keeps a value rounded past 1 away from
  // asin, which would return NaN.
  if (std::abs(sinPitch) > 0.9999999) {
    // Looking straight up or down, yaw and roll turn about the same axis: all of it is reported as yaw.
    return {sinPitch > 0.0 ? 90.0f : 270.0f, ToEulerAngle(2.0 * std::atan2(qy, qw)), 0.0f};
  }
  // asin covers only -90 to 90, so pitch is reported in 0 to 90 or from 270 up: a sine of -0.5
  // reads as 330. Yaw and roll use atan2 and cover the full circle.
  return {ToEulerAngle(std::asin(sinPitch)),
          ToEulerAngle(std::atan2(2.0 * (qx * qz + qw * qy), sqrLength - 2.0 * (qx * qx + qy * qy))),
          ToEulerAngle(std::atan2(2.0 * (qx * qy + qw * qz), sqrLength - 2.0 * (qx * qx + qz * qz)))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  // A NaN length fails this test, so NaN stays visible in the result and does not become the
  // identity.
  return length < 1e-12f ? identity : Quaternion{x / length, y / length, z / length, w / length};
}

float Angle(Quaternion from, Quaternion to) {
  if (from.IsExactly(to)) return 0.0f;
  const Quaternion turn = from.Inverse() * to;
  // A quaternion and its negative are the same rotation; the absolute value of w picks the shorter
  // turn and keeps the result within 180. atan2 stays accurate for tiny angles, where acos would
  // not.
  return 2.0f * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * Math::kRadToDeg;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
  t = Math::Clamp01(t);
  // A negative dot product means the two carry opposite signs; flipping the weight of `to` takes
  // the shorter way.
  return WeightedSum(from, 1.0f - t, to, t * Math::Sign(Dot(from, to)));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return SlerpUnclamped(from, to, Math::Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
  const float dot = Dot(from, to);
  // Below an arc of about 1.8 degrees both sines come close to zero, so a linear blend is used.
  // This also keeps a dot product rounded above 1 out of acos.
  if (std::abs(dot) > 0.9995f) return WeightedSum(from, 1.0f - t, to, t * Math::Sign(dot));
  const float arc = std::acos(std::abs(dot));
  // The usual division by sin(arc) is left out, since WeightedSum normalises.
  return WeightedSum(from, std::sin((1.0f - t) * arc), to, std::sin(t * arc) * Math::Sign(dot));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // The test for 0 matters when `maxDegrees` is negative, as the division below would otherwise be
  // by zero.
  if (angle == 0.0f || angle <= maxDegrees) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3.
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace engine
