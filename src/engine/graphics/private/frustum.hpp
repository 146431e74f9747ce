#pragma once

#include <array>

#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"

namespace engine {

/// The part of the world that a view-projection matrix takes into clip space.
class Frustum {
 public:
  explicit Frustum(const Matrix4& worldToClip) {
    for (int axis = 0; axis < 3; ++axis) {
      planes_[axis * 2] = worldToClip.Row(3) + worldToClip.Row(axis);
      planes_[axis * 2 + 1] = worldToClip.Row(3) - worldToClip.Row(axis);
    }
  }

  /// May also say yes to a box just outside a corner.
  bool Touches(const Bounds& box) const {
    for (const Vector4& plane : planes_) {
      if (Dot(plane.XYZ(), box.center) + Dot(Abs(plane.XYZ()), Abs(box.extents)) + plane.w < 0) return false;
    }
    return true;
  }

 private:
  std::array<Vector4, 6> planes_;
};

/// The view matrix of an eye at this pose.
inline Matrix4 ViewFrom(Vector3 position, Quaternion rotation) {
  return Matrix4::Scaling({1, 1, -1}) * Matrix4::Rotation(rotation.Inverse()) * Matrix4::Translation(-position);
}

/// The projection of a camera or a projector.
template <class Lens>
Matrix4 ProjectionOf(const Lens& lens, float aspect) {
  if (!lens.orthographic) return Matrix4::Perspective(lens.fieldOfView, aspect, lens.nearClipPlane, lens.farClipPlane);
  const float top = lens.orthographicSize;
  return Matrix4::Orthographic(-top * aspect, top * aspect, -top, top, lens.nearClipPlane, lens.farClipPlane);
}

}  // namespace engine
