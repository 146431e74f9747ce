#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/math/geometry.hpp"

/// The geometry behind the colliders, all in world space. Nothing here knows of scene objects.
namespace engine::collision {

/// Every point within `radius` of a segment; a sphere when its ends meet.
struct Capsule {
  Vector3 start;
  Vector3 end;
  float radius = 0.0f;

  /// `height` is from tip to tip, along the unit vector `axis`.
  static Capsule Around(Vector3 center, Vector3 axis, float radius, float height);

  Capsule Shifted(Vector3 offset) const { return {start + offset, end + offset, radius}; }
};

struct Box {
  Vector3 center;
  std::array<Vector3, 3> axes;  ///< Orthonormal.
  Vector3 halfSize;

  Vector3 ToLocal(Vector3 v) const { return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])}; }
  /// Bits 0, 1 and 2 of a corner's index are set on the positive side of the three axes.
  std::array<Vector3, 8> Corners() const;
};

/// Its front is the side from which the corners run clockwise.
struct Triangle {
  std::array<Vector3, 3> corners;

  /// Zero for a triangle with no area.
  Vector3 Normal() const;
};

using Convex = std::variant<Capsule, Box, Triangle>;

/// How far a capsule is from an obstacle.
struct Gap {
  float distance = 0.0f;  ///< Negative when they overlap.
  Vector3 normal;         ///< The way in which the capsule gets clear.
  Vector3 point;          ///< On the obstacle.
};

struct SurfaceHit {
  float distance = 0.0f;
  Vector3 normal;
};

Bounds BoundsOf(const Convex& shape);
Gap MeasureGap(const Capsule& capsule, const Convex& obstacle);
bool Overlap(const Convex& a, const Convex& b);

/// Appends the corners of triangles that face outwards. A capsule comes out as the eight-sided column around it.
void Triangulate(const Convex& shape, std::vector<Vector3>& corners);

/// Where the ray enters the shape. It misses a shape that holds its origin, and the back of a triangle.
std::optional<SurfaceHit> Raycast(const Convex& shape, const Ray& ray, float length);

}  // namespace engine::collision
