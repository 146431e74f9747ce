#pragma once

#include <algorithm>

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

/// An upright rectangle given by its edges; y points up.
struct Area {
  static Area Around(Vector2 center, Vector2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, center.x + size.x / 2, center.y + size.y / 2};
  }
  static Area Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x, max.y}; }
  static Area At(Vector2 point) { return {point.x, point.y, point.x, point.y}; }

  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  Vector2 Min() const { return {left, bottom}; }
  Vector2 Max() const { return {right, top}; }
  Vector2 Size() const { return {Width(), Height()}; }
  Vector2 Center() const { return PointAt({0.5f, 0.5f}); }
  /// (0, 0) is the bottom left corner and (1, 1) the top right one.
  Vector2 PointAt(Vector2 fraction) const { return {left + Width() * fraction.x, bottom + Height() * fraction.y}; }
  Area Part(const Area& fractions) const { return Between(PointAt(fractions.Min()), PointAt(fractions.Max())); }

  bool Contains(Vector2 point) const {
    return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
  }
  Area Moved(Vector2 by) const { return {left + by.x, bottom + by.y, right + by.x, top + by.y}; }
  Area Joined(const Area& other) const {
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
  }
  /// Has a negative width or height when the two do not meet.
  Area Overlap(const Area& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
  }

  bool operator==(const Area&) const = default;

  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

/// The widths of a rectangle's four margins.
struct Border {
  bool operator==(const Border&) const = default;

  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

/// The point of a rectangle that sits at its object's position.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENGINE_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

/// From the left and from the bottom, each 0, 0.5 or 1.
inline Vector2 PivotOffset(Pivot pivot) {
  const int index = static_cast<int>(pivot);
  return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

}  // namespace engine
