#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

/// How a navigation graph is made from the colliders of the scene. Lengths are in world units.
struct GraphSettings {
  /// The box that the graph covers, its centre measured from the pathfinder's object. Size zero covers everything.
  Vector3 boundsCenter;
  Vector3 boundsSize;
  LayerMask mask = ~0;  ///< The colliders that count. Triggers and characters never do.

  float cellSize = 0.25f;  ///< The finest detail. Halving it makes a build four times as slow.
  float cellHeight = 0.1f;
  float agentRadius = 0.5f;  ///< Paths keep this far from walls and drops.
  float agentHeight = 2.0f;
  float maxClimb = 0.3f;
  float maxSlope = 45.0f;      ///< Degrees.
  float minRegionArea = 1.0f;  ///< Smaller islands are left out.
};

}  // namespace engine
