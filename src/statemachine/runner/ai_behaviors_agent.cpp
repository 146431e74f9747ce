/*
 * Turns and moves the machine's owner, looks for targets and takes damage. The overloads that take
 * a target or a point store where to face and how fast, and the `RotateAgent` without arguments
 * spends that one frame at a time. The sight queries measure distance and angle from `thisPos`, so
 * it has to be current before they run, while the ray starts at the eye. A hit lowers health first
 * and may then change the state.
 */
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "engine/physics/physics.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/stock/stock_combat_states.hpp"

namespace quillmoor {

void AIBehaviors::RotateAgent(Ref<Transform> target, float turnSpeed) {
  targetRotationPoint_ = target->GetPosition();
  lastKnownTarget_ = target;
  rotationSpeed_ = turnSpeed;
}

// A line blocked by `raycastLayers` makes the machine forget the target, but the last stored point
// stays, so the owner goes on turning to where the target was last seen.
void AIBehaviors::RotateAgent() {
  if (lastKnownTarget_) {
    if (Physics::Linecast(GetSightPosition(), lastKnownTarget_->GetPosition(), raycastLayers)) {
      lastKnownTarget_ = nullptr;
    } else {
      targetRotationPoint_ = lastKnownTarget_->GetPosition();
    }
  }

  Transform& transform = GetTransform();
  const Quaternion before = transform.GetRotation();
  // Levelling the point to the owner's height keeps `LookAt` from tilting the owner up or down.
  targetRotationPoint_.y = transform.GetPosition().y;
  transform.LookAt(targetRotationPoint_);
  // `LookAt` has already snapped to the goal; this goes back to the old rotation and allows a
  // limited step. At 360 degrees a second and a 0.02 s frame that is 7.2 degrees. Without a
  // positive speed the snap stays.
  if (rotationSpeed_ > 0.0f && Time::Delta() > 0.0f) {
    transform.SetRotation(RotateTowards(before, transform.GetRotation(), rotationSpeed_ * Time::Delta()));
  }
}

void AIBehaviors::MoveAgent(Ref<Transform> target, float targetSpeed, float turnSpeed) {
  if (!target) return;
  // The point overload leaves `lastKnownTarget_` alone, so later frames can keep following the
  // target stored here.
  RotateAgent(target, turnSpeed);
  MoveAgent(target->GetPosition(), targetSpeed, turnSpeed);
}

void AIBehaviors::MoveAgent(Vector3 targetPoint, float targetSpeed, float turnSpeed) {
  currentDestination_ = targetRotationPoint_ = targetPoint;
  rotationSpeed_ = turnSpeed;
  if (navMeshAgent && navMeshAgent->IsEnabled()) {
    navMeshAgent->speed = targetSpeed;
    // Stops the agent from steering the rotation, which is done below.
    navMeshAgent->angularSpeed = 0.0f;
    navMeshAgent->SetDestination(targetPoint);

    // The owner turns into its stride, the quicker the nearer it is to full speed.
    const Vector3 velocity = navMeshAgent->GetVelocity().Flat();
    if (velocity != Vector3::zero) {
      // With a `turnSpeed` of 360, a 0.02 s frame and half of `targetSpeed`, the step is 360 *
      // 0.02 * 0.5 = 3.6 degrees.
      const float turn = turnSpeed * Time::Delta() * Math::InverseLerp(0.0f, targetSpeed, velocity.Magnitude());
      GetTransform().SetRotation(RotateTowards(GetTransform().GetRotation(), Quaternion::LookRotation(velocity), turn));
    }
  }
  externalMove(targetPoint, targetSpeed, turnSpeed);
}

Vector3 AIBehaviors::GetSightPosition(Ref<Transform> sightTransformOverride) const {
  const Ref<Transform> eye = sightTransformOverride ? sightTransformOverride : sightTransform;
  return eye ? eye->GetPosition() : GetTransform().GetPosition() + eyePosition;
}

Vector3 AIBehaviors::GetSightDirection(Ref<Transform> sightTransformOverride) const {
  const Ref<Transform> eye = sightTransformOverride ? sightTransformOverride : sightTransform;
  return eye ? eye->Forward() : GetTransform().Forward();
}

AIBehaviors::Sighting AIBehaviors::GetClosestPlayer(std::span<const Ref<Transform>> transforms) const {
  Sighting closest;
  for (const Ref<Transform>& target : transforms) {
    if (!target) continue;
    const float squareDistance = (target->GetPosition() - thisPos).SqrMagnitude();
    if (squareDistance < closest.squareDistance) closest = {target, squareDistance};
  }
  return closest;
}

AIBehaviors::Sighting AIBehaviors::GetClosestPlayerWithinSight(std::span<const Ref<Transform>> transforms,
                                                               bool includeSightFalloff,
                                                               Ref<Transform> sightTransformOverride) const {
  Sighting closest;
  for (const Ref<Transform>& target : transforms) {
    // A list of one yields the distance and also filters empty targets: they come back at
    // infinity, fail the comparison below and are never dereferenced.
    const Sighting candidate = GetClosestPlayer({&target, 1});
    if (candidate.squareDistance < closest.squareDistance &&
        CanSee(*target, candidate.squareDistance, includeSightFalloff, sightTransformOverride)) {
      closest = candidate;
    }
  }
  return closest;
}

bool AIBehaviors::CanSee(const Transform& target, float squareDistance, bool includeSightFalloff,
                         Ref<Transform> eye) const {
  const float squareRange = sightDistance * sightDistance;
  if (squareDistance > squareRange) return false;
  if (Angle(GetTransform().Forward(), target.GetPosition() - thisPos) > sightFOV / 2.0f) return false;
  // The chance of a miss is the squared distance over the squared range, rolled anew at each call:
  // at 25 of 50 it is 625 / 2500, or a quarter.
  if (useSightFalloff && includeSightFalloff && Random::Unit() * squareRange < squareDistance) return false;
  const auto blocker = Physics::Linecast(GetSightPosition(eye), target.GetPosition(), raycastLayers);
  // A ray stopped by the target's own collider still counts as sight.
  return !blocker || blocker->collider->GetTransform().IsChildOf(target);
}

void AIBehaviors::GotHit(float damage) {
  const Ref<GotHitState> state = GetState<GotHitState>();
  if (!state || !state->CanGetHit(*this)) return;
  // Health drops even while the cool-down runs; that holds back just the change of state. Nothing
  // here stops it at zero.
  health -= damageMultiplier * damage;
  if (state->CoolDownFinished()) ChangeActiveState(state);
}

}  // namespace quillmoor
