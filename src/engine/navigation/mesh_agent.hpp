#pragma once

#include <optional>

#include "engine/navigation/route.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Glides its object over the surface of a navigation graph and across its links, colliding with nothing.
class MeshAgent : public Component {
 public:
  /// The way is planned in the next update, and only when the destination has changed.
  void SetDestination(Vector3 destination) { destination_ = destination; }
  /// None until one is set, and again once the agent has been disabled.
  std::optional<Vector3> GetDestination() const { return destination_; }
  Vector3 GetVelocity() const { return velocity_; }

  /// The link that it has come to or is crossing, in the direction of travel. To cross in some other way, disable the
  /// agent, move the object, and enable it again.
  std::optional<GraphLink> GetCurrentLink() const { return link_; }
  bool IsOnLink() const { return link_.has_value(); }

  void Tick() override;
  void Disabled() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  ///< Degrees a second.
  float stoppingDistance = 0.0f;
  bool updateRotation = true;     ///< Turns to face the way it goes.
  bool autoTraverseLinks = true;  ///< When off, it waits at the start of a link.

 private:
  void Walk(float deltaTime);
  void CrossLink(float deltaTime);

  Route route_{Route::Links::Use};
  std::optional<Vector3> destination_;
  std::optional<GraphLink> link_;
  Vector3 velocity_;
  Vector3 lastPosition_;  ///< Where it left the object; anywhere else, someone has moved it.
};

}  // namespace engine
