#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A line of a stage that monsters walk along. Its children are the points, in their order.
class MoveLine : public Component {
 public:
  struct Waypoint {
    void OnEnterPool() { *this = {}; }

    int index = 0;
    Ref<Transform> transform;
  };
  using WaypointPtr = std::shared_ptr<Waypoint>;

  /// These three give none outside the line.
  WaypointPtr GetWaypoint(int index) const;
  WaypointPtr GetNext(const Waypoint& current, bool goForward) const;
  WaypointPtr GetEndPoint(bool goForward) const;

  void Created() override;
  void Destroyed() override;

  int moveLineID = 0;
  std::vector<WaypointPtr> waypoints;  ///< Made on creation.
};

}  // namespace quillmoor
