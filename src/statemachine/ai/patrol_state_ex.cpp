/*
 * Walks a character to one random point around a centre for each entry. On the master, Init sets
 * the centre through SetupPatrolInfo, draws points until the move agent accepts one, starts the
 * walk and stores the point in the parameters. A replica that was sent a point walks to that one
 * instead. The agent's callback ends the walk on the master by making PreAction fail.
 */
#include "statemachine/ai/patrol_state_ex.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kTargetPosition = "targetPosition";

}  // namespace

ENGINE_TYPE(PatrolStateEx, CharacterBaseState) {
  type.Field("centerMode", &PatrolStateEx::centerMode)
      .Field("patrolRadiusMin", &PatrolStateEx::patrolRadiusMin)
      .Field("patrolRadiusMax", &PatrolStateEx::patrolRadiusMax)
      .Field("patrolAngleMin", &PatrolStateEx::patrolAngleMin)
      .Field("patrolAngleMax", &PatrolStateEx::patrolAngleMax);
}

Vector3 NextPatrolDirection(Vector3 center, const Transform& walker, float angleMin, float angleMax) {
  const float turn = Random::Range(angleMin, angleMax);
  const Vector3 bearing = (walker.GetPosition() - center).Flat();
  // A walker right on the centre has no bearing, so its facing is used. With angles of 60 to 180,
  // a walker north of the centre gets a direction at least 60 degrees away from north.
  return CommonExtern::RotateByUp(bearing != Vector3::zero ? bearing.Normalized() : walker.Forward(),
                                  turn * MathHelper::RandomSign());
}

void PatrolStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (!character_) return;
  if (const Vector3* chosen = initParam.Get(kTargetPosition).GetIf<Vector3>(); chosen && isReplica()) {
    // A sent point that is not finite is replaced by the character's own position, so it never
    // reaches the move agent.
    return WalkTo(chosen->IsFinite() ? *chosen : fsm.GetTransform().GetPosition(), movementSpeed);
  }

  // Set before the attempts: if all of them fail, PreAction refuses the state instead of walking
  // to an old point. WalkTo clears it.
  isTargetReached_ = true;
  // This has to come before ChooseTarget, which reads patrolCenter_. SatelliteState overrides it
  // to centre on an opponent.
  SetupPatrolInfo(*character_);
  // Each attempt draws a new radius and angle, so a later one may succeed where the first did not.
  for (int attempt = 0; attempt < MAX_ATTEMPT_COUNT; ++attempt) {
    if (const std::optional<Vector3> target = ChooseTarget()) {
      WalkTo(*target, GetCurrentMovementSpeed());
      return initParam.Set(kTargetPosition, *target);
    }
  }
}

void PatrolStateEx::SetupPatrolInfo(Character& owner) {
  patrolCenter_ = centerMode == CenterMode::BornPosition ? owner.initialPosition() : owner.GetTransform().GetPosition();
}

std::optional<Vector3> PatrolStateEx::ChooseTarget() const {
  const float radius = Random::Range(patrolRadiusMin, patrolRadiusMax);
  const Vector3 direction =
      NextPatrolDirection(patrolCenter_, character_->GetTransform(), patrolAngleMin, patrolAngleMax);
  return moveAgent().CalcValidPosition(patrolCenter_ + direction * radius);
}

void PatrolStateEx::WalkTo(Vector3 target, float speed) {
  targetPosition_ = target;
  moveAgent().MoveTo(target, speed, rotationSpeed, {this, &PatrolStateEx::OnMoveToCompleted});
  isTargetReached_ = false;
}

void PatrolStateEx::OnMoveToCompleted(bool reached) {
  // Any end of the walk counts, even one short of the point. A replica does not complete by
  // itself.
  if (!isReplica()) isTargetReached_ = true;
}

bool PatrolStateEx::PreAction(AIBehaviors& fsm) { return CharacterBaseState::PreAction(fsm) && !isTargetReached_; }

void PatrolStateEx::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  StopMoving();
}

void PatrolStateEx::StateEnded(AIBehaviors& fsm) {
  StopMoving();
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
