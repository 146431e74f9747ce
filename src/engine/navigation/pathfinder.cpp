/*
 * Turns the colliders and links of the loaded scenes into navigation graphs and serves them to
 * routes. Scan collects geometry for each entry of the settings and builds from it, while Load
 * puts saved graphs in place of the built ones. Enabling, disabling, scanning and loading each
 * raise one shared revision, which a route compares with the one it planned under to tell that its
 * plan is outdated.
 */
#include "engine/navigation/pathfinder.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

// In order of enabling, so disabling the active one hands over to the one enabled before it.
constinit std::vector<Ref<Pathfinder>> enabledPathfinders;
// Raised for inactive pathfinders too, which may cost a route a needless plan but does not leave
// it on an old one.
constinit unsigned revision = 0;

void AddScenery(std::span<const Ref<Collider>> colliders, LayerMask mask, GraphGeometry& geometry) {
  for (const Ref<Collider>& collider : colliders) {
    if (!collider->IsEnabled() || collider->IsTrigger() || collider->IsPartOfCharacter()) continue;
    if (mask.Contains(collider->GetObject().GetLayer())) collider->AppendTriangles(geometry.triangles);
  }
}

// The ends are turned into world space here, so moving a link's object later has no effect on
// graphs already built.
void AddLinks(std::span<const Ref<NavigationLink>> links, GraphGeometry& geometry) {
  for (const Ref<NavigationLink>& link : links) {
    if (!link->IsEnabled()) continue;
    const Transform& space = link->GetTransform();
    geometry.links.push_back({space.TransformPoint(link->start), space.TransformPoint(link->end), link->bidirectional});
  }
}

GraphGeometry CollectFromScenes(LayerMask mask) {
  GraphGeometry geometry;
  AddScenery(SceneObject::GetComponentsInScenes<Collider>(), mask, geometry);
  AddLinks(SceneObject::GetComponentsInScenes<NavigationLink>(), geometry);
  return geometry;
}

}  // namespace

Ref<Pathfinder> Pathfinder::Active() { return enabledPathfinders.empty() ? nullptr : enabledPathfinders.back(); }

unsigned Pathfinder::Revision() { return revision; }

std::shared_ptr<const NavigationGraph> Pathfinder::GraphNear(Vector3 point) {
  const Ref<Pathfinder> active = Active();
  if (!active) return nullptr;
  // A single graph is given without measuring, however far away the point is, so the caller still
  // has to locate the point on it.
  if (active->built_.size() == 1) return active->built_.front();

  std::shared_ptr<const NavigationGraph> closest;
  float closestDistance = Math::kInfinity;
  for (const auto& graph : active->built_) {
    const auto nearest = graph->FindNearest(point);
    // Graphs with no point to offer are skipped. On a tie the earlier graph stays: distances of 3,
    // 3 and 5 give the first.
    if (!nearest || Distance(*nearest, point) >= closestDistance) continue;
    closest = graph;
    closestDistance = Distance(*nearest, point);
  }
  return closest;
}

GraphGeometry Pathfinder::CollectGeometry(std::span<const Ref<SceneObject>> roots, LayerMask mask) {
  GraphGeometry geometry;
  for (const Ref<SceneObject>& root : roots) {
    if (!root->IsActiveSelf()) continue;
    AddScenery(root->GetComponentsInChildren<Collider>(), mask, geometry);
    AddLinks(root->GetComponentsInChildren<NavigationLink>(), geometry);
  }
  return geometry;
}

void Pathfinder::Scan() {
  // Routes share ownership of their graph, so an old one lives on until the last route over it
  // lets go.
  built_.clear();
  for (const GraphSettings& settings : graphs) {
    auto graph = NavigationGraph::Build(settings, GetTransform().GetPosition(), CollectFromScenes(settings.mask));
    // A failed build leaves no gap: if the second of three fails, built_[1] belongs to graphs[2].
    if (graph) built_.push_back(std::move(graph));
  }
  ++revision;
}

void Pathfinder::FitBoundsToScene(int index) {
  if (index < 0 || index >= std::ssize(graphs)) return;
  GraphSettings& settings = graphs[index];
  const Bounds bounds = CollectFromScenes(settings.mask).FittedBounds(settings);
  // Kept relative to this object's position, which Scan passes along with the settings. A box
  // centred at x = 12 is stored as 2 when the object stands at 10.
  settings.boundsCenter = bounds.center - GetTransform().GetPosition();
  settings.boundsSize = bounds.Size();
}

bool Pathfinder::Load(std::string_view bytes) {
  auto loaded = NavigationGraph::Load(bytes);
  if (!loaded) {
    Log::Error("The navigation graphs given to {0} are damaged", GetName());
    return false;
  }
  built_ = std::move(*loaded);
  graphs.clear();
  // The settings follow the loaded graphs, so a later Scan builds with the settings they were
  // saved with.
  for (const auto& graph : built_) graphs.push_back(graph->GetSettings());
  ++revision;
  return true;
}

void Pathfinder::Enabled() {
  enabledPathfinders.push_back(this);
  ++revision;
}

void Pathfinder::FirstTick() {
  if (scanOnStart && built_.empty()) Scan();
}

void Pathfinder::Disabled() {
  std::erase(enabledPathfinders, Ref(this));
  ++revision;
}

ENGINE_RECORD(GraphSettings) {
  type.Field("boundsCenter", &GraphSettings::boundsCenter)
      .Field("boundsSize", &GraphSettings::boundsSize)
      .Field("mask", &GraphSettings::mask)
      .Field("cellSize", &GraphSettings::cellSize)
      .Field("cellHeight", &GraphSettings::cellHeight)
      .Field("agentRadius", &GraphSettings::agentRadius)
      .Field("agentHeight", &GraphSettings::agentHeight)
      .Field("maxClimb", &GraphSettings::maxClimb)
      .Field("maxSlope", &GraphSettings::maxSlope)
      .Field("minRegionArea", &GraphSettings::minRegionArea);
}

ENGINE_TYPE(Pathfinder, Component) {
  type.Field("graphs", &Pathfinder::graphs).Field("scanOnStart", &Pathfinder::scanOnStart);
}

ENGINE_TYPE(NavigationLink, Component) {
  type.Field("start", &NavigationLink::start)
      .Field("end", &NavigationLink::end)
      .Field("bidirectional", &NavigationLink::bidirectional);
}

}  // namespace engine
