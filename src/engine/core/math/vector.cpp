/*
 * Measures angles, projects, turns and smooths vectors. Slerp and RotateTowards split a vector
 * into direction and length: TurnedTowards handles the first through a quaternion, and the length
 * is blended separately. A zero vector has no direction, so both then move in a straight line. The
 * Vector2 versions of Angle and SmoothDamp run the Vector3 code with z at 0.
 */
#include "engine/core/math/vector.hpp"

#include <algorithm>

#include "engine/core/math/quaternion.hpp"

namespace engine {
namespace {

/// The direction of `from`, turned by `degrees` in the plane that it shares with `to`.
Vector3 TurnedTowards(Vector3 from, Vector3 to, float degrees) {
  const Vector3 start = from.Normalized();
  Vector3 axis = Cross(start, to.Normalized());
  // Parallel and opposite vectors share no single plane, so some axis at a right angle to `start`
  // is chosen.
  if (axis == Vector3::zero) axis = Cross(start, Perpendicular(start));
  return Quaternion::AngleAxis(degrees, axis) * start;
}

}  // namespace

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3::FromXY(from), Vector3::FromXY(to)); }

float Angle(Vector3 from, Vector3 to) {
  if (from.SqrMagnitude() * to.SqrMagnitude() < 1e-30f) return 0.0f;
  // The lengths cancel inside atan2, so neither vector needs normalising, and angles near 0 and
  // 180 stay accurate.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Math::kRadToDeg;
}

float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x); }

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 direction) {
  const float sqrLength = direction.SqrMagnitude();
  return sqrLength < 1e-30f ? Vector3::zero : direction * (Dot(v, direction) / sqrLength);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

Vector3 Perpendicular(Vector3 v) {
  // The cross product with up has no height, hence a level result; it vanishes for an upright or
  // zero `v`, which gets +x.
  const Vector3 level = Cross(Vector3::up, v).Normalized();
  return level == Vector3::zero ? Vector3::right : level;
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
  if (from == Vector3::zero || to == Vector3::zero) return Lerp(from, to, t);
  return TurnedTowards(from, to, Angle(from, to) * Math::Clamp01(t)) * Math::Lerp(from.Magnitude(), to.Magnitude(), t);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthDelta) {
  if (current == Vector3::zero || target == Vector3::zero) return MoveTowards(current, target, maxLengthDelta);
  // The smaller angle wins, so the turn stops at the target's direction.
  const float degrees = std::min(Angle(current, target), maxRadians * Math::kRadToDeg);
  return TurnedTowards(current, target, degrees) *
         Math::MoveTowards(current.Magnitude(), target.Magnitude(), maxLengthDelta);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  if (deltaTime <= 0.0f) return current;

  // Keeps the division below finite for a smooth time of zero.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.0f / smoothTime;
  const float decay = Math::DampingDecay(omega, deltaTime);
  // Limiting the distance still to cover is what limits the speed.
  const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);

  const Vector3 drift = (velocity + offset * omega) * deltaTime;
  velocity = (velocity - drift * omega) * decay;
  // `current - offset` is the target itself, or a nearer point on the way when the offset was
  // clamped.
  const Vector3 next = current - offset + (offset + drift) * decay;

  // Positive when `next` lies beyond the target as seen from `current`.
  const bool overshot = Dot(target - current, next - target) > 0.0f;
  if (!overshot) return next;
  // Left over speed would carry the next call past the target.
  velocity = Vector3::zero;
  return target;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  Vector3 spatialVelocity = Vector3::FromXY(velocity);
  const Vector3 next =
      SmoothDamp(Vector3::FromXY(current), Vector3::FromXY(target), spatialVelocity, smoothTime, deltaTime, maxSpeed);
  velocity = spatialVelocity.XY();
  return next.XY();
}

}  // namespace engine
