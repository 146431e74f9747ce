#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/geometry.hpp"
#include "engine/navigation/graph_settings.hpp"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct PolygonMesh;

/// A way between two places that no walkable surface joins: a jump, a ladder.
struct GraphLink {
  Vector3 start;
  Vector3 end;
  bool bidirectional = true;
};

/// What a graph is built from, in world space.
struct GraphGeometry {
  std::vector<Vector3> triangles;  ///< Three corners each, clockwise as seen from outside.
  std::vector<GraphLink> links;

  /// The box around the triangles, with room to stand on the highest.
  Bounds FittedBounds(const GraphSettings& settings) const;
};

/// The walkable surface of a scene, as convex polygons. A graph never changes: a rebuild makes another, and whoever is
/// on the way over the old one keeps that alive until they plan again.
class NavigationGraph {
 public:
  using Set = std::vector<std::shared_ptr<const NavigationGraph>>;

  /// `settings.boundsCenter` is measured from `origin`. Logs an error and gives null for unusable settings or geometry,
  /// and when nothing is walkable.
  static std::shared_ptr<const NavigationGraph> Build(const GraphSettings& settings, Vector3 origin,
                                                      const GraphGeometry& geometry);

  static std::string Save(const Set& graphs);
  /// None for damaged bytes.
  static std::optional<Set> Load(std::string_view bytes);

  ~NavigationGraph();

  const GraphSettings& GetSettings() const { return settings_; }

  /// The walkable point nearest to `point`; none when the graph is far away.
  std::optional<Vector3> FindNearest(Vector3 point) const;

 private:
  friend class Route;

  struct Place {
    unsigned polygon;
    Vector3 point;
  };

  static std::shared_ptr<const NavigationGraph> Assemble(const GraphSettings& settings, PolygonMesh mesh);
  NavigationGraph();

  std::optional<Place> Locate(Vector3 point) const;

  GraphSettings settings_;
  std::unique_ptr<PolygonMesh> source_;  ///< Kept for saving.
  std::unique_ptr<dtNavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery> query_;
};

}  // namespace engine
