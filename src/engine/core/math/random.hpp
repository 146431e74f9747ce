#pragma once

#include <cstdint>

#include "engine/core/math/vector.hpp"

namespace engine {

/// A small, fast generator whose sequence depends on nothing but its seed. Not for secrets.
/// The bounds of a range may be equal or reversed.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : state_(seed) {}

  std::uint32_t NextBits();
  /// From `min` up to, but without, `max`; `min` when they are equal.
  int Range(int min, int max);
  /// Both ends included.
  float Range(float min, float max);
  /// In [0, 1], both ends included.
  float Unit();

  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::uint64_t state_;
};

/// The generator that the whole game shares, for the main thread. It starts from a seed of its own until given one.
namespace Random {

RandomGenerator& Shared();

inline void Seed(std::uint64_t seed) { Shared() = RandomGenerator(seed); }
inline int Range(int min, int max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline float Unit() { return Shared().Unit(); }
inline Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
inline Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
inline Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }

}  // namespace Random
}  // namespace engine
