#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/navigation/navigation_graph.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Holds the navigation graphs that agents walk on. The one enabled last is the active one; without any, or without
/// graphs, agents walk straight. Graphs can be replaced at any time, and the agents then plan again.
class Pathfinder : public Component {
 public:
  static Ref<Pathfinder> Active();
  /// The active pathfinder's graph that comes closest to `point`, or null.
  static std::shared_ptr<const NavigationGraph> GraphNear(Vector3 point);
  /// Changes whenever the active graphs do.
  static unsigned Revision();

  /// The solid scenery on these layers and the links, below `roots`. It goes by the objects' and components' own flags,
  /// so it also reads templates.
  static GraphGeometry CollectGeometry(std::span<const Ref<SceneObject>> roots, LayerMask mask);

  /// Builds every graph anew from the loaded scenes, before it returns. One that fails is logged and left out.
  void Scan();
  /// Sets the bounds of `graphs[index]` to the box around its colliders as they stand now. Ignores a wrong index.
  void FitBoundsToScene(int index);
  /// Replaces the graphs, and their settings, with saved ones. Damaged bytes log an error and change nothing.
  bool Load(std::string_view bytes);

  const NavigationGraph::Set& GetBuiltGraphs() const { return built_; }

  void Enabled() override;
  void FirstTick() override;
  void Disabled() override;

  std::vector<GraphSettings> graphs = {GraphSettings()};
  bool scanOnStart = true;  ///< Scans before its first frame, unless graphs have been built or loaded by then.

 private:
  NavigationGraph::Set built_;
};

/// Lets mesh agents cross between two places that no walkable surface joins. It counts from the next scan on.
class NavigationLink : public Component {
 public:
  Vector3 start;  ///< In the object's own space, like `end`.
  Vector3 end = Vector3::forward;
  bool bidirectional = true;
};

}  // namespace engine
