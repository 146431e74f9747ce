#pragma once

#include <memory>
#include <optional>

#include "engine/navigation/navigation_graph.hpp"

class dtPathCorridor;

namespace engine {

/// One walker's way to a goal. It is a corridor of polygons rather than a line, so it stays good when the walker is
/// jostled. Where there is no graph, it leads straight to the goal.
class Route {
 public:
  enum class Links { Avoid, Use };

  /// The next stretch of the way.
  struct Leg {
    Vector3 corner;          ///< The point to head for.
    float remaining = 0.0f;  ///< Level distance to the end of the route; only a lower bound while that is far.
    bool endsAtLink = false;
  };

  explicit Route(Links links);
  ~Route();

  /// Searches the graph that is nearest to `from`. A goal that cannot be reached gives the way to the closest point
  /// that can. Logs an error and leaves no plan when a position is not finite.
  void Plan(Vector3 from, Vector3 goal);
  void Clear();

  bool IsPlanned() const { return planned_; }
  /// True when the graphs have been rebuilt or replaced since the plan was made.
  bool IsOutdated() const;
  Vector3 GetGoal() const { return goal_; }

  Leg NextLeg() const;
  /// Follows the walker towards `position`, and gives the point on the walkable surface that it can get to.
  Vector3 MoveTo(Vector3 position);
  /// Carries the route over the link at the end of the next leg, and gives that link in the direction of travel.
  std::optional<GraphLink> TakeLink();

 private:
  struct Corners;

  Corners FindCorners() const;

  Links links_;
  bool planned_ = false;
  unsigned revision_ = 0;
  Vector3 position_;
  Vector3 goal_;
  std::shared_ptr<const NavigationGraph> graph_;
  std::unique_ptr<dtPathCorridor> corridor_;  ///< Made with the first plan over a graph.
};

}  // namespace engine
