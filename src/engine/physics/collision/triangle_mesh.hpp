#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math/matrix.hpp"
#include "engine/physics/collision/shapes.hpp"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine::collision {

/// Triangles under a search tree. The tree is kept in the mesh's own space, so placing the mesh anew is cheap.
class TriangleMesh {
 public:
  /// Null when there is no triangle, a position is not finite or an index names no position.
  static std::unique_ptr<TriangleMesh> Build(std::span<const Vector3> positions,
                                             std::span<const std::uint32_t> indices);
  ~TriangleMesh();

  /// `toWorld` must have an inverse.
  void Place(const Matrix4& toWorld);

  Bounds GetBounds() const { return localBounds_.Transformed(toWorld_); }
  /// Appends the triangles that may reach into `region`.
  void Collect(const Bounds& region, std::vector<Triangle>& triangles) const;
  std::optional<SurfaceHit> Raycast(const Ray& ray, float length) const;

 private:
  class Collector;

  TriangleMesh(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);

  std::vector<Vector3> positions_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> view_;
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
  Bounds localBounds_;
  Matrix4 toWorld_;
  Matrix4 toLocal_;
  bool mirrored_ = false;
};

}  // namespace engine::collision
