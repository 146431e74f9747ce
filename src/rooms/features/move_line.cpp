/*
 * Builds a numbered list of waypoints from the object's children and hands out points by index,
 * neighbour or end. The points are claimed from a pool in `Created` and given back in `Destroyed`,
 * and callers may share them in between.
 */
#include "rooms/features/move_line.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/pools/object_pool.hpp"

namespace quillmoor {

ENGINE_TYPE(MoveLine, Component) { type.Field("moveLineID", &MoveLine::moveLineID); }

void MoveLine::Created() {
  for (Transform* child : GetTransform().Children()) {
    WaypointPtr waypoint = ObjectPool<Waypoint>::Claim();
    *waypoint = {static_cast<int>(waypoints.size()), child};
    waypoints.push_back(std::move(waypoint));
  }
}

void MoveLine::Destroyed() {
  // One that a state still holds must not turn up in another line.
  for (WaypointPtr& waypoint : std::exchange(waypoints, {})) {
    // A count of 1 is this list's own pointer. A point held elsewhere is wiped instead of pooled,
    // so its holder finds index 0 and no transform.
    if (waypoint.use_count() == 1) {
      ObjectPool<Waypoint>::Release(std::move(waypoint));
    } else {
      waypoint->OnEnterPool();
    }
  }
}

MoveLine::WaypointPtr MoveLine::GetWaypoint(int index) const {
  return index >= 0 && index < std::ssize(waypoints) ? waypoints[index] : nullptr;
}

MoveLine::WaypointPtr MoveLine::GetNext(const Waypoint& current, bool goForward) const {
  return GetWaypoint(current.index + (goForward ? 1 : -1));
}

MoveLine::WaypointPtr MoveLine::GetEndPoint(bool goForward) const {
  // An empty line asks for -1 or 0, both out of range, and so gives none.
  return GetWaypoint(goForward ? static_cast<int>(waypoints.size()) - 1 : 0);
}

}  // namespace quillmoor
