/*
 * Moves an object along a planned route, one step for each tick. While there is a destination, a
 * tick either walks over the surface, planning anew when the old route no longer fits, or crosses
 * the link that the walk has reached. Both leave a velocity, from which the tick then turns the
 * object, and the position is remembered last to reveal moves made by others.
 */
#include "engine/navigation/mesh_agent.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// How near to the start of a link counts as on it.
constexpr float kLinkReach = 0.25f;

}  // namespace

void MeshAgent::Tick() {
  const float deltaTime = Time::Delta();
  // The steps below divide by the time passed, so it must not be zero.
  if (!destination_ || deltaTime <= 0.0f) return;
  link_ ? CrossLink(deltaTime) : Walk(deltaTime);

  Transform& transform = GetTransform();
  if (updateRotation && velocity_.Flat() != Vector3::zero) {
    const Quaternion ahead = Quaternion::LookRotation(velocity_.Flat());
    transform.SetRotation(RotateTowards(transform.GetRotation(), ahead, angularSpeed * deltaTime));
  }
  lastPosition_ = transform.GetPosition();
}

void MeshAgent::Disabled() {
  route_.Clear();
  destination_.reset();
  link_.reset();
  velocity_ = {};
}

void MeshAgent::Walk(float deltaTime) {
  const Vector3 position = GetTransform().GetPosition();
  // The comparison is exact on purpose: the object should be just where the last tick left it, and
  // any difference means that someone moved it.
  if (!route_.IsPlanned() || route_.IsOutdated() || route_.GetGoal() != *destination_ || position != lastPosition_) {
    route_.Plan(position, *destination_);
    // This drops the destination as well, so the agent does not try again until a new one is set.
    if (!route_.IsPlanned()) return Disabled();
  }

  const Route::Leg leg = route_.NextLeg();
  const Vector3 toCorner = (leg.corner - position).Flat();
  if (leg.endsAtLink && toCorner.Magnitude() <= kLinkReach) {
    link_ = route_.TakeLink();
    velocity_ = {};
    return;
  }

  const float way = std::max(leg.remaining - stoppingDistance, 0.0f);
  // The highest speed from which it can still stop within `way`: at an acceleration of 8, that is
  // 2 for a quarter of a unit.
  const float brakingSpeed = std::sqrt(2.0f * std::max(acceleration, 0.0f) * way);
  velocity_ = MoveTowards(velocity_, toCorner.Normalized() * std::min(speed, brakingSpeed), acceleration * deltaTime);
  // Limits the step to the distance left, so that one long frame cannot overshoot the stop or the
  // start of the link.
  velocity_ = ClampMagnitude(velocity_, (leg.endsAtLink ? toCorner.Magnitude() : way) / deltaTime);
  GetTransform().SetPosition(route_.MoveTo(position + velocity_ * deltaTime));
}

void MeshAgent::CrossLink(float deltaTime) {
  if (!autoTraverseLinks) return;
  const Vector3 position = GetTransform().GetPosition();
  const Vector3 next = MoveTowards(position, link_->end, std::max(speed, 0.0f) * deltaTime);
  velocity_ = (next - position) / deltaTime;
  GetTransform().SetPosition(next);
  // Relies on MoveTowards giving the end itself once it is within reach.
  if (next != link_->end) return;
  link_.reset();
  // Walk carries on from this velocity, which must not keep the climb or fall of the link.
  velocity_.y = 0.0f;
}

ENGINE_TYPE(MeshAgent, Component) {
  type.Field("speed", &MeshAgent::speed)
      .Field("acceleration", &MeshAgent::acceleration)
      .Field("angularSpeed", &MeshAgent::angularSpeed)
      .Field("stoppingDistance", &MeshAgent::stoppingDistance)
      .Field("updateRotation", &MeshAgent::updateRotation)
      .Field("autoTraverseLinks", &MeshAgent::autoTraverseLinks);
}

}  // namespace engine
