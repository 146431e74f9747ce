/*
 * Turns a 64-bit counter into random numbers, ranges and points. Every draw goes through NextBits,
 * which alone advances the state, so the number and order of draws decide all later results for a
 * seed. A point in the circle takes two draws, on the sphere two, in the sphere three.
 */
#include "engine/core/math/random.hpp"

#include <algorithm>
#include <random>

namespace engine {

std::uint32_t RandomGenerator::NextBits() {
  // A counter with an odd stride, scrambled by two multiply-and-shift rounds.
  std::uint64_t bits = state_ += 0x9E3779B97F4A7C15u;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
  return static_cast<std::uint32_t>(bits >> 32);
}

int RandomGenerator::Range(int min, int max) {
  // 64 bits, because the distance between two ints can exceed an int.
  const std::int64_t span = std::int64_t{max} - min;
  // Scales 32 random bits to 0 up to span - 1: a span of 6 with bits 0x80000000 gives 3.
  const auto steps = static_cast<std::int64_t>((static_cast<std::uint64_t>(std::abs(span)) * NextBits()) >> 32);
  // Reversed bounds count down: Range(5, 2) gives 5, 4 or 3.
  return static_cast<int>(span < 0 ? min - steps : min + steps);
}

float RandomGenerator::Range(float min, float max) { return std::lerp(min, max, Unit()); }

float RandomGenerator::Unit() {
  constexpr float kLargest = (1 << 24) - 1;
  // 24 bits fit a float exactly, and dividing by the largest makes 1 reachable.
  return static_cast<float>(NextBits() >> 8) / kLargest;
}

Vector2 RandomGenerator::InsideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * Math::kPi);
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Unit());
}

Vector3 RandomGenerator::InsideUnitSphere() {
  const Vector3 direction = OnUnitSphere();
  return direction * std::cbrt(Unit());
}

Vector3 RandomGenerator::OnUnitSphere() {
  // Bands of equal height on a sphere have equal area, so an even height spreads points evenly.
  const float height = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * Math::kPi);
  const float radius = std::sqrt(std::max(0.0f, 1.0f - height * height));
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomGenerator& Random::Shared() {
  static RandomGenerator generator(std::random_device{}());
  return generator;
}

}  // namespace engine
