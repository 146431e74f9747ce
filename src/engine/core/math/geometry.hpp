#pragma once

#include <optional>

#include "engine/core/math/vector.hpp"

namespace engine {

struct Matrix4;

struct Ray {
  Ray() = default;
  /// Normalises the direction.
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

  Vector3 PointAt(float distance) const { return origin + direction * distance; }

  Vector3 origin;
  Vector3 direction = Vector3::forward;
};

/// The points for which `Dot(normal, point) + distance` is 0.
struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.0f;

  static Plane Through(Vector3 point, Vector3 normal);
  /// Faces the side from which the three points run clockwise.
  static Plane Through(Vector3 a, Vector3 b, Vector3 c) { return Through(a, Cross(b - a, c - a)); }

  /// Positive on the side of the normal.
  float DistanceTo(Vector3 point) const { return Dot(normal, point) + distance; }
  Vector3 ClosestPoint(Vector3 point) const { return point - normal * DistanceTo(point); }
  /// The distance along the ray; none when the ray is parallel or points away.
  std::optional<float> Raycast(const Ray& ray) const;
};

/// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< Half the size.

  static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2.0f; }

  /// Points on the surface count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;
  /// The distance along the ray, 0 from inside; none for a miss.
  std::optional<float> Raycast(const Ray& ray) const;

  void Encapsulate(Vector3 point) { Encapsulate(Bounds{point, {}}); }
  void Encapsulate(const Bounds& other);
  /// Grows the size by `amount` along each axis.
  void Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }
  /// The smallest axis-aligned box around this one after an affine transform.
  Bounds Transformed(const Matrix4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

/// A rectangle given by its lowest corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return Min() + Size() * 0.5f; }

  /// The far edges are outside.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool Overlaps(const Rect& other) const {
    return other.Max().x > x && other.x < Max().x && other.Max().y > y && other.y < Max().y;
  }

  bool operator==(const Rect&) const = default;
};

/// The point of the segment from `start` to `end` that is nearest to `point`.
Vector3 ClosestPointOnSegment(Vector3 start, Vector3 end, Vector3 point);

}  // namespace engine
