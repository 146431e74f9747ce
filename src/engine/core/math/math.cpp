/*
 * Scalar helpers for comparing, wrapping, stepping and smoothing. The angle versions find the
 * shortest turn through `DeltaAngle` and run the linear versions towards `current` plus that turn,
 * so their results may leave [0, 360).
 */
#include "engine/core/math/math.hpp"

#include <algorithm>

namespace engine::Math {

bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand; the tiny constant lets two zeros pass the strict
  // comparison.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

float Repeat(float value, float length) {
  if (length == 0.0f) return 0.0f;
  // -30 with length 360 has a floor of -1 and gives 330. The clamp catches rounding just outside
  // the range, so `length` itself can come out.
  return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2.0f) - length); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float NormalizeAngle(float angle) {
  const float wrapped = Repeat(angle, 360.0f);
  // A tiny negative angle can round to exactly 360, which must become 0 here.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference -340 wraps to 20, a short turn forwards.
  const float delta = Repeat(to - from, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Returns the target as given: from 350 to 10 the last step yields 10, not 370.
  if (std::abs(delta) < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float DampingDecay(float omega, float deltaTime) { return std::exp(-omega * deltaTime); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (deltaTime <= 0.0f) return current;

  // Keeps `omega` finite for a smooth time of 0.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.0f / smoothTime;
  const float decay = DampingDecay(omega, deltaTime);
  const float maxOffset = maxSpeed * smoothTime;
  const float offset = Clamp(current - target, -maxOffset, maxOffset);

  // One exact step of a critically damped spring, so long time steps stay stable. `drift` needs
  // the old velocity and must come before its update.
  const float drift = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * drift) * decay;
  const float next = current - offset + (offset + drift) * decay;

  // Rising from 0 to 10, a `next` of 10.2 makes both sides true. The result then snaps to the
  // target, and the velocity is dropped so that the next call does not carry on past it.
  const bool overshot = (target > current) == (next > target);
  if (!overshot) return next;
  velocity = 0.0f;
  return target;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine::Math
