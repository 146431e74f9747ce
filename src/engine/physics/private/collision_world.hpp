#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <span>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision/shapes.hpp"
#include "engine/physics/collision/triangle_mesh.hpp"

namespace engine {

class CapsuleController;

namespace collision {

/// Coordinates and lengths beyond this are refused, long before their squares could overflow.
inline constexpr float kWorldRange = 1e7f;

inline bool IsInRange(Vector3 v) { return v.SqrMagnitude() <= kWorldRange * kWorldRange; }

/// What the world knows of a collider.
struct Body {
  explicit Body(Collider& owner) : owner(owner) {}

  /// Calls back with the convex pieces that may reach into `region` until the callback gives true, and tells whether
  /// it did.
  template <class F>
  bool AnyPiece(const Bounds& region, F&& test) const {
    if (!mesh) return test(shape);
    static std::vector<Triangle> triangles;  // One for each call site, so calls from different sites may nest.
    triangles.clear();
    mesh->Collect(region, triangles);
    for (const Triangle& triangle : triangles) {
      if (test(triangle)) return true;
    }
    return false;
  }

  int Layer() const { return owner.GetObject().GetLayer(); }

  Collider& owner;
  Convex shape;
  std::shared_ptr<const TriangleMesh> mesh;  ///< Takes the place of `shape`.
  Bounds bounds;
  Ref<CapsuleController> carrier;  ///< The outermost controller on or above the collider's object.

  btDbvtNode* leaf = nullptr;
  std::uint64_t serial = 0;  ///< Rises each time any collider is enabled; 0 while this one is off.
  unsigned revision = 0;     ///< Changes with anything about the body.
  bool stale = false;
  bool listedAsTrigger = false;
  bool present = false;  ///< Enabled, and with a shape.
};

}  // namespace collision

/// The bodies of all colliders, in Bullet's bounding volume tree. Each query first brings up to date those that have
/// changed, and no others. A result is good until the next query.
class CollisionWorld {
 public:
  using Body = collision::Body;

  static CollisionWorld& Instance();

  void Enter(Body& body);
  /// The body keeps its leaf, so that a pooled collider comes back without allocating.
  void Leave(Body& body);
  void Forget(Body& body);
  void MarkStale(Body& body);
  void Sync();

  std::span<Body* const> Touching(const Bounds& region);
  /// Shortens `length` to what can reach a body.
  std::span<Body* const> Along(const Ray& ray, float& length);
  static const Body& BodyOf(const Collider& collider) { return *collider.body_; }
  /// The triggers that are present.
  std::span<Body* const> Triggers();

 private:
  void Update(Body& body);

  btDbvt tree_;
  btNodeStack stack_;
  std::vector<Ref<Collider>> stale_;
  std::vector<Body*> triggers_;
  std::vector<Body*> found_;
  std::uint64_t lastSerial_ = 0;
};

}  // namespace engine
