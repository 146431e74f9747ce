/*
 * Draws random chances and directions, and turns vectors and transforms. Both ratio functions
 * share one stepped draw, and the random and fixed directions come from rotating world forward
 * about the up axis. The two per-frame turns scale their speed by the frame time, so they must be
 * called once a frame.
 */
#include "foundation/util/math_helper.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

// The integer range leaves out its upper bound, so the largest draw is 0.99999 and a ratio of 1
// passes every test.
float DrawRatio() { return static_cast<float>(Random::Range(0, MathHelper::kRandMax)) / MathHelper::kRandMax; }

}  // namespace

bool MathHelper::TestRatio(float ratio) { return ratio > 0.0f && DrawRatio() < ratio; }

float MathHelper::RandomRatio(float max) { return DrawRatio() * max; }

Quaternion MathHelper::RandomRatationByUp() { return Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::up); }

Vector3 MathHelper::RandomForward() { return RandomRatationByUp() * Vector3::forward; }

Vector3 MathHelper::RotateForward(int angle) {
  return CommonExtern::RotateByUp(Vector3::forward, static_cast<float>(angle));
}

bool MathHelper::IsNotZeroApproximately(float value) { return !Math::Approximately(value, 0.0f); }

bool MathHelper::IsNotZeroApproximately(Vector2 value) {
  return IsNotZeroApproximately(value.x) || IsNotZeroApproximately(value.y);
}

bool MathHelper::IsNotZeroApproximately(Vector3 value) {
  return IsNotZeroApproximately(value.XY()) || IsNotZeroApproximately(value.z);
}

void MathHelper::RotateTowards(Transform& transform, Vector3 direction, float rotationSpeed) {
  // A direction with no level part has no yaw to turn to, so the transform is left as it is.
  if (direction.Flat() == Vector3::zero) return;
  const float targetYaw = Quaternion::LookRotation(direction.Flat()).EulerAngles().y;
  const Vector3 angles = transform.GetEulerAngles();
  // From yaw 350 towards 10 at 90 degrees a second, a frame of 0.1 seconds gives 359, crossing 0
  // rather than going back round.
  transform.SetEulerAngles(angles.WithY(Math::MoveTowardsAngle(angles.y, targetYaw, Time::Delta() * rotationSpeed)));
}

void MathHelper::Rotate(Transform& transform, Vector3 axis, float rotationSpeed) {
  transform.SetForward(Quaternion::AngleAxis(Time::Delta() * rotationSpeed, axis) * transform.Forward());
}

Vector3 CommonExtern::ClearYAndNormalize(Vector3 vector) {
  // (3, 7, 4) gives (0.6, 0, 0.8). The zero test comes first because a zero vector has no
  // direction to normalize.
  return vector.Flat() == Vector3::zero ? Vector3::forward : vector.Flat().Normalized();
}

Vector3 CommonExtern::RotateByUp(Vector3 vector, float angle) {
  return Quaternion::AngleAxis(angle, Vector3::up) * vector;
}

}  // namespace quillmoor
