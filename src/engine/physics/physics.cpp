/*
 * Answers ray queries and keeps the table of layers that ignore each other. The casts go through
 * ForEachHit, which checks the ray, gets candidates from CollisionWorld, sifts them by layer and
 * tests their shapes; the callers then pick or sort the hits. The table is symmetric, and its
 * empty start lets all pairs collide. A settings step fills it from the "collisions" entry.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <array>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/host/settings.hpp"
#include "engine/physics/private/collision_world.hpp"

namespace engine {
namespace {

using collision::Body;

/// For each layer, the layers that it does not meet.
constinit std::array<LayerMask, Layers::kCount> ignoredLayers{};

bool IsLayer(int layer) { return LayerMask::Of(layer) != 0; }

int LayerNamed(const std::string& name, const DataNode& place) {
  const int layer = Layers::Find(name);
  if (layer < 0) place.Fail(Format("unknown layer \"{0}\"", name));
  return layer;
}

template <class F>
void ForEachHit(const Ray& given, float length, LayerMask mask, F&& report) {
  // An infinite length is allowed, since Along cuts it down. An origin that is not a number fails
  // the range test, because the comparison is then false.
  if (!collision::IsInRange(given.origin) || !given.direction.IsFinite() || std::isnan(length)) {
    return Log::Error("A ray that is not finite cannot be cast");
  }
  const Ray ray(given.origin, given.direction);
  if (length <= 0.0f || ray.direction == Vector3::zero) return;

  // Along shortens `length` in place, and the shape tests below use the shortened value.
  const auto bodies = CollisionWorld::Instance().Along(ray, length);
  for (const Body* body : bodies) {
    if (!mask.Contains(body->Layer())) continue;
    const auto hit = body->mesh ? body->mesh->Raycast(ray, length) : collision::Raycast(body->shape, ray, length);
    if (hit) report(RayHit{body->owner, ray.PointAt(hit->distance), hit->normal, hit->distance});
  }
}

/// Ties go to the older collider, whatever the shape of the tree.
bool IsNearer(const RayHit& a, const RayHit& b) {
  return std::pair(a.distance, a.collider.Id()) < std::pair(b.distance, b.collider.Id());
}

/// After the layers have their names.
const SettingsStep loadMatrix([] { Physics::LoadCollisionMatrix(Settings::Get("collisions")); });

}  // namespace

std::optional<RayHit> Physics::Raycast(const Ray& ray, float length, LayerMask mask) {
  std::optional<RayHit> nearest;
  ForEachHit(ray, length, mask, [&](const RayHit& hit) {
    // The cast is not shortened after a hit, so a collider at the same distance is still reported
    // and the lower id can win.
    if (!nearest || IsNearer(hit, *nearest)) nearest = hit;
  });
  return nearest;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float length, LayerMask mask) {
  std::vector<RayHit> hits;
  ForEachHit(ray, length, mask, [&](const RayHit& hit) { hits.push_back(hit); });
  std::ranges::sort(hits, IsNearer);
  return hits;
}

std::optional<RayHit> Physics::Linecast(Vector3 from, Vector3 to, LayerMask mask) {
  // Equal points give a zero direction, and so no hit.
  return Raycast({from, to - from}, Distance(from, to), mask);
}

bool Physics::LayersCollide(int layer, int otherLayer) {
  // The layers are checked before the table is indexed; a number that is no layer collides with
  // nothing.
  return IsLayer(layer) && IsLayer(otherLayer) && !ignoredLayers[layer].Contains(otherLayer);
}

void Physics::SetLayersCollide(int layer, int otherLayer, bool collide) {
  if (!IsLayer(layer) || !IsLayer(otherLayer)) return Log::Error("There are no layers {0} and {1}", layer, otherLayer);
  // Both rows are written to keep the table symmetric: parting layers 2 and 5 sets bit 5 in row 2
  // and bit 2 in row 5.
  for (const auto& [row, column] : {std::pair(layer, otherLayer), std::pair(otherLayer, layer)}) {
    LayerMask& ignored = ignoredLayers[row];
    ignored = collide ? ignored & ~LayerMask::Of(column) : ignored | LayerMask::Of(column);
  }
}

void Physics::LoadCollisionMatrix(const DataNode& matrix) {
  // A given map starts with every pair ignored, and the loop then clears the pairs it names.
  ignoredLayers.fill(matrix.IsNone() ? LayerMask() : LayerMask::All());
  for (const DataNode& row : matrix.Members()) {
    const int layer = LayerNamed(row.Key(), row);
    for (const DataNode& other : row.Items()) SetLayersCollide(layer, LayerNamed(other.AsText(), other), true);
  }
}

}  // namespace engine
