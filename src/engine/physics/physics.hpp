#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/geometry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

class DataNode;

struct RayHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

/// Queries on the enabled colliders, as they stand at the moment of the call.
/// Casts hit triggers too, but never a collider that holds their origin.
class Physics {
 public:
  static constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

  /// The nearest hit. A ray that is not finite is refused with a logged error.
  static std::optional<RayHit> Raycast(const Ray& ray, float length = Math::kInfinity,
                                       LayerMask mask = LayerMask::All());
  /// One hit for each collider, the nearest first.
  static std::vector<RayHit> RaycastAll(const Ray& ray, float length = Math::kInfinity,
                                        LayerMask mask = LayerMask::All());
  static std::optional<RayHit> Linecast(Vector3 from, Vector3 to, LayerMask mask = LayerMask::All());

  /// Whether colliders on the two layers stop and trigger each other. At first all do.
  static bool LayersCollide(int layer, int otherLayer);
  static void SetLayersCollide(int layer, int otherLayer, bool collide);
  /// Reads a map from a layer's name to the names of the layers that it meets, `{Monster: [Ground, Player]}`. A pair
  /// need be given only once, and those not given do not collide; no map at all lets every pair collide.
  /// Throws a DataError for an unknown layer.
  static void LoadCollisionMatrix(const DataNode& matrix);
};

}  // namespace engine
