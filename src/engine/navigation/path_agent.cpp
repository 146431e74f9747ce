#include "engine/navigation/path_agent.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/capsule_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// Found this far from where its last move ended, the agent has been carried off its way.
constexpr float kDisplacedDistance = 1.0f;
/// However small `endReachedDistance` is set, this close counts as there.
constexpr float kClosestApproach = 0.01f;
/// The share of its speed that is left while it faces away.
constexpr float kSlowestWhenTurning = 0.2f;
/// Without a controller, it finds ground that is at most this far above its feet.
constexpr float kGroundProbeHeight = 0.5f;

}  // namespace

void PathAgent::Created() { controller_ = GetComponent<CapsuleController>(); }

void PathAgent::Disabled() { DropPath(); }

void PathAgent::DropPath() {
  route_.Clear();
  velocity_ = {};
  fallSpeed_ = 0.0f;
  nextPlanTime_ = 0.0f;
  arrived_ = false;
}

void PathAgent::SearchPath() {
  if (!target) return;
  if (HasTargetMoved()) arrived_ = false;
  lastPosition_ = GetTransform().GetPosition();
  route_.Plan(lastPosition_, target->GetPosition());
  nextPlanTime_ = Time::Now() + repathInterval;
}

bool PathAgent::HasTargetMoved() const { return target && target->GetPosition() != route_.GetGoal(); }

bool PathAgent::NeedsPlan() const {
  if (repeatedlySearchPaths && Time::Now() >= nextPlanTime_) return true;
  return route_.IsOutdated() ||
         (route_.IsPlanned() && Distance(GetTransform().GetPosition(), lastPosition_) > kDisplacedDistance);
}

void PathAgent::Tick() {
  const float deltaTime = Time::Delta();
  if (deltaTime <= 0.0f) return;
  if (NeedsPlan()) SearchPath();
  if (!route_.IsPlanned()) return Move({}, deltaTime);

  const auto endsHere = [this](const Route::Leg& leg) {
    return leg.remaining <= std::max(endReachedDistance, kClosestApproach);
  };
  Route::Leg leg = route_.NextLeg();
  if (endsHere(leg) && !arrived_ && repeatedlySearchPaths && HasTargetMoved()) {
    // The end of an old plan is no arrival.
    SearchPath();
    leg = route_.NextLeg();
  }

  if (!endsHere(leg)) {
    arrived_ = false;
    return Move(Steer(leg, deltaTime), deltaTime);
  }
  velocity_ = {};
  Move({}, deltaTime);
  if (!std::exchange(arrived_, true)) OnTargetReached();
}

/// Changes velocity and facing for this frame, and gives the level step to take.
Vector3 PathAgent::Steer(const Route::Leg& leg, float deltaTime) {
  const Vector3 position = GetTransform().GetPosition();
  const Vector3 direction = (leg.corner - position).Flat().Normalized();
  Turn(direction, deltaTime);

  float speed = std::max(maxSpeed, 0.0f);
  if (slowdownTime > 0.0f) speed = std::min(speed, std::sqrt(2.0f * leg.remaining * speed / slowdownTime));
  if (slowWhenNotFacingTarget && rotationSpeed > 0.0f) {
    speed *= Math::Lerp(kSlowestWhenTurning, 1.0f, Dot(GetTransform().Forward(), direction));
  }
  velocity_ = MoveTowards(velocity_, direction * speed, acceleration * deltaTime);

  // The graph holds the step back from drops and walls, but never drags an agent that is beside it any faster.
  const Vector3 step = ClampMagnitude(velocity_ * deltaTime, leg.remaining);
  return ClampMagnitude((route_.MoveTo(position + step) - position).Flat(), step.Magnitude());
}

void PathAgent::Turn(Vector3 direction, float deltaTime) {
  if (rotationSpeed <= 0.0f || direction == Vector3::zero) return;
  Transform& transform = GetTransform();
  const float offBy = SignedAngle(transform.Forward().Flat(), direction, Vector3::up);
  const float mostDegrees = rotationSpeed * deltaTime;
  transform.Rotate(Vector3::up, Math::Clamp(offBy, -mostDegrees, mostDegrees), Space::World);
}

void PathAgent::Move(Vector3 step, float deltaTime) {
  fallSpeed_ = gravity.y == 0.0f ? 0.0f : fallSpeed_ + gravity.y * deltaTime;
  // Going down as far as it goes forward keeps it on the ground on a slope.
  const float cling = grounded_ && gravity.y < 0.0f ? step.Magnitude() : 0.0f;
  step.y = fallSpeed_ * deltaTime - cling;

  Transform& transform = GetTransform();
  if (controller_ && controller_->IsActiveAndEnabled()) {
    grounded_ = HasAny(controller_->Move(step), CollisionFlags::Below);
  } else {
    const Vector3 next = transform.GetPosition() + step;
    const Ray probe(next + Vector3::up * (kGroundProbeHeight - step.y), Vector3::down);
    const auto ground = step.y < 0.0f ? Physics::Raycast(probe, kGroundProbeHeight - step.y, groundMask) : std::nullopt;
    grounded_ = ground.has_value();
    transform.SetPosition(ground ? ground->point : next);
  }
  if (grounded_) fallSpeed_ = 0.0f;
  lastPosition_ = transform.GetPosition();
}

ENGINE_TYPE(PathAgent, Component) {
  type.Field("target", &PathAgent::target)
      .Field("maxSpeed", &PathAgent::maxSpeed)
      .Field("rotationSpeed", &PathAgent::rotationSpeed)
      .Field("acceleration", &PathAgent::acceleration)
      .Field("slowdownTime", &PathAgent::slowdownTime)
      .Field("endReachedDistance", &PathAgent::endReachedDistance)
      .Field("repeatedlySearchPaths", &PathAgent::repeatedlySearchPaths)
      .Field("repathInterval", &PathAgent::repathInterval)
      .Field("slowWhenNotFacingTarget", &PathAgent::slowWhenNotFacingTarget)
      .Field("gravity", &PathAgent::gravity)
      .Field("groundMask", &PathAgent::groundMask);
}

}  // namespace engine
