/*
 * Keeps a triangle mesh in a Bullet search tree and answers region and ray queries with
 * world-space triangles. Build checks the input, and Place sets the matrices that all queries
 * share. A query is carried into the mesh's own space, where the tree picks candidates; the
 * collector brings these back to world space for the exact test.
 */
#include "engine/physics/collision/triangle_mesh.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

#include "engine/physics/private/bullet_math.hpp"

namespace engine::collision {

/// Turns what the tree finds into world triangles, leaving out those with no area.
class TriangleMesh::Collector : public btTriangleCallback {
 public:
  Collector(const TriangleMesh& mesh, std::vector<Triangle>& triangles) : mesh_(mesh), triangles_(triangles) {}

  void processTriangle(btVector3* corners, int, int) override {
    Triangle triangle;
    for (int i = 0; i < 3; ++i) triangle.corners[i] = mesh_.toWorld_.TransformPoint(FromBullet(corners[i]));
    // A mirroring matrix reverses the winding. Swapping two corners restores it, so that the front
    // still faces outwards.
    if (mesh_.mirrored_) std::swap(triangle.corners[1], triangle.corners[2]);
    if (triangle.Normal() != Vector3::zero) triangles_.push_back(triangle);
  }

 private:
  const TriangleMesh& mesh_;
  std::vector<Triangle>& triangles_;
};

std::unique_ptr<TriangleMesh> TriangleMesh::Build(std::span<const Vector3> positions,
                                                  std::span<const std::uint32_t> indices) {
  // The size is tested first, as an empty range has no maximum. With 4 positions the highest index
  // allowed is 3, and with none every index fails, so the constructor can rely on a first
  // position.
  if (indices.size() < 3 || std::ranges::max(indices) >= positions.size()) return nullptr;
  if (!std::ranges::all_of(positions, &Vector3::IsFinite)) return nullptr;
  return std::unique_ptr<TriangleMesh>(new TriangleMesh(positions, indices));
}

TriangleMesh::TriangleMesh(std::span<const Vector3> positions, std::span<const std::uint32_t> indices)
    : positions_(positions.begin(), positions.end()),
      indices_(indices.begin(), indices.end()),
      localBounds_{positions.front(), {}} {
  for (const Vector3 position : positions) localBounds_.Encapsulate(position);
  // The view points into the two vectors, so they must not be resized while it lives. Left-over
  // indices are dropped: 7 indices make 2 triangles.
  view_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices_.size() / 3), indices_.data(),
                                                       3 * sizeof(int), static_cast<int>(positions_.size()),
                                                       &positions_.front().x, sizeof(Vector3));
  tree_ = std::make_unique<btBvhTriangleMeshShape>(view_.get(), /*useQuantizedAabbCompression=*/false);
}

TriangleMesh::~TriangleMesh() = default;

void TriangleMesh::Place(const Matrix4& toWorld) {
  toWorld_ = toWorld;
  toLocal_ = toWorld.Inverse();
  // Scaling by (-1, 1, 1) gives a negative determinant, but (-1, -1, 1) only turns the mesh.
  mirrored_ = toWorld.Determinant() < 0.0f;
}

void TriangleMesh::Collect(const Bounds& region, std::vector<Triangle>& triangles) const {
  Bounds local = region.Transformed(toLocal_);
  local.Expand(1e-3f);
  Collector collector(*this, triangles);
  tree_->processAllTriangles(&collector, ToBullet(local.Min()), ToBullet(local.Max()));
}

std::optional<SurfaceHit> TriangleMesh::Raycast(const Ray& ray, float length) const {
  static std::vector<Triangle> candidates;
  candidates.clear();
  Collector collector(*this, candidates);
  tree_->performRaycast(&collector, ToBullet(toLocal_.TransformPoint(ray.origin)),
                        ToBullet(toLocal_.TransformPoint(ray.PointAt(length))));

  std::optional<SurfaceHit> nearest;
  for (const Triangle& triangle : candidates) {
    // Each hit shortens the next test: after one at 4, later triangles are tried only up to 4.
    if (const auto hit = collision::Raycast(triangle, ray, nearest ? nearest->distance : length)) nearest = hit;
  }
  return nearest;
}

}  // namespace engine::collision
