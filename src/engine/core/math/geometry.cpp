/*
 * Answers ray, overlap and nearest-point queries for planes, boxes and segments, and fits boxes
 * around others. Ray results are multiples of the ray's direction, so they are distances only
 * while it has unit length, as the `Ray` constructor makes it.
 */
#include "engine/core/math/geometry.hpp"

#include <algorithm>

#include "engine/core/math/matrix.hpp"

namespace engine {

Plane Plane::Through(Vector3 point, Vector3 normal) {
  normal = normal.Normalized();
  // An upward plane through (0, 3, 0) stores -3, which is also the origin's signed distance from
  // it.
  return {normal, -Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float approach = Dot(ray.direction, normal);
  if (std::abs(approach) < 1e-9f) return std::nullopt;
  const float along = -DistanceTo(ray.origin) / approach;
  return along >= 0.0f ? std::optional(along) : std::nullopt;
}

// A point is a box without extents, so the surface counts here as touching does in `Intersects`.
bool Bounds::Contains(Vector3 point) const { return Intersects({point, {}}); }

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = Abs(other.center - center) - (extents + other.extents);
  return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return engine::Min(engine::Max(point, Min()), Max()); }

std::optional<float> Bounds::Raycast(const Ray& ray) const {
  const Vector3 toMin = Min() - ray.origin, toMax = Max() - ray.origin;
  // Starting at 0 makes a ray from inside report 0 and a box behind the ray miss, since `leave` is
  // then negative.
  float enter = 0.0f;
  float leave = Math::kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by 0 would give NaN for an origin level with a face, so a parallel ray just has to
    // start between the two faces.
    if (ray.direction[axis] == 0.0f) {
      if (toMin[axis] > 0.0f || toMax[axis] < 0.0f) return std::nullopt;
      continue;
    }
    const float atMin = toMin[axis] / ray.direction[axis];
    const float atMax = toMax[axis] / ray.direction[axis];
    // A negative direction meets the maximum face first, hence the min and max. For a box from 2
    // to 4 ahead on one axis, `enter` becomes 2 and `leave` 4.
    enter = std::max(enter, std::min(atMin, atMax));
    leave = std::min(leave, std::max(atMin, atMax));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  Vector3 reach;
  // Each scaled column is a transformed half edge, and their absolute parts add up to the new
  // extents. Extents (2, 1, 1) turned by 90 degrees about z become (1, 2, 1).
  for (int axis = 0; axis < 3; ++axis) reach += Abs(matrix.columns[axis].XYZ() * extents[axis]);
  return {matrix.TransformPoint(center), reach};
}

Vector3 ClosestPointOnSegment(Vector3 start, Vector3 end, Vector3 point) {
  const Vector3 span = end - start;
  const float sqrLength = span.SqrMagnitude();
  // The quotient is the point's projection as a share of the segment: for a span of (4, 0, 0) and
  // an offset of (1, 5, 0) it is 4 / 16 = 0.25. A segment without length would divide by zero.
  return sqrLength == 0.0f ? start : Lerp(start, end, Dot(point - start, span) / sqrLength);
}

}  // namespace engine
