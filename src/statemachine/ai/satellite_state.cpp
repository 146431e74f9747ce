/*
 * Circles an opponent by running the patrol with that opponent as its centre. PatrolStateEx::Init
 * calls SetupPatrolInfo, which finds the target, and then starts the walk. After that, Init
 * compares the way to the opponent with the way to the point to pick an animation, and the master
 * sends both index and target. Facing the opponent also changes a setting of the path agent, which
 * StateEnded restores.
 */
#include "statemachine/ai/satellite_state.hpp"

#include "characters/entity/move_agent_ai.hpp"
#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kAnimIdxParam = "animIdx";

// The cosines of the widest angle from the opponent that counts as ahead, and the narrowest that counts as behind.
const float diffFront = MathHelper::CosDegree(45.0f);
const float diffBack = MathHelper::CosDegree(120.0f);

}  // namespace

ENGINE_TYPE(SatelliteState, PatrolStateEx) {
  type.Field("facingMode", &SatelliteState::facingMode)
      .Field("moveFactorCrosswise", &SatelliteState::moveFactorCrosswise)
      .Field("useStateMoveSpeedForMonsterPlayer", &SatelliteState::useStateMoveSpeedForMonsterPlayer);
}

float SatelliteState::GetRealTimeSpeed() {
  const auto player = Cast<Player>(character_);
  if (useStateMoveSpeedForMonsterPlayer && player && player->playerData.isMonster) return originMoveSpeed_;
  return PatrolStateEx::GetRealTimeSpeed();
}

void SatelliteState::Init(AIBehaviors& fsm, const InitParam* param) {
  // The base goes first because CalcAnimIdx needs the target and the point that it chooses.
  PatrolStateEx::Init(fsm, param);
  if (!character_) return;

  int animIdx = Front;
  if (isReplica()) {
    // Front stays when no index was sent, as happens when the master faces its move direction.
    if (const int* sent = initParam.Get(kAnimIdxParam).GetIf<int>()) animIdx = *sent;
    if (initParam.Contains(kTargetParam)) target_ = ReadTargetParam();
  } else if (target_ && facingMode == FacingMode::FaceToTarget) {
    animIdx = CalcAnimIdx();
    initParam.Set(kAnimIdxParam, animIdx);
    WriteTargetParam(*target_);
  }
  ResetStatus(fsm, animIdx);
}

void SatelliteState::StateEnded(AIBehaviors& fsm) {
  if (facingMode == FacingMode::FaceToMoveDir) {
    if (HasValidTarget()) moveAgent().LookAt(&target_->GetTransform());
  } else if (const Ref<PathAgent> agent = std::exchange(richAI_, nullptr)) {
    agent->slowWhenNotFacingTarget = originalSlowWhenNotFacingTarget_;
  }
  PatrolStateEx::StateEnded(fsm);
}

bool SatelliteState::PreAction(AIBehaviors& fsm) {
  // A replica may go on without a valid target, which is why DoAction tests target_ before looking
  // at it.
  return PatrolStateEx::PreAction(fsm) && (isReplica() || HasValidTarget());
}

void SatelliteState::DoAction(AIBehaviors& fsm) {
  PatrolStateEx::DoAction(fsm);
  if (facingMode == FacingMode::FaceToTarget && target_) moveAgent().LookAt(&target_->GetTransform());
}

void SatelliteState::SetupPatrolInfo(Character& owner) {
  target_ = FindClosestOpponent();
  if (!HasValidTarget()) return PatrolStateEx::SetupPatrolInfo(owner);

  patrolCenter_ = target_->GetTransform().GetPosition();
  if (facingMode != FacingMode::FaceToTarget) return;
  // PatrolStateEx hands this speed to the move agent right after this method, so it must be zero
  // by then. The facing comes from LookAt in DoAction.
  rotationSpeed = 0.0f;
  if (const auto agent = Cast<MoveAgentAI>(owner.moveAgent); agent && agent->richAi) {
    richAI_ = agent->richAi;
    // Walking sideways or backwards means not facing the goal of the walk, and the agent would
    // slow down for that.
    originalSlowWhenNotFacingTarget_ = std::exchange(richAI_->slowWhenNotFacingTarget, false);
  }
}

bool SatelliteState::HasValidTarget() const { return UtilEx::IsValid(target_); }

int SatelliteState::CalcAnimIdx() const {
  const Vector3 position = character_->GetTransform().GetPosition();
  const Vector3 toTarget = (target_->GetTransform().GetPosition() - position).Normalized();
  const Vector3 toPoint = (targetPosition_ - position).Normalized();
  // A zero vector has no angle to compare, so the choice falls back to Front.
  if (toTarget == Vector3::zero || toPoint == Vector3::zero) return Front;

  // The cosine shrinks as the angle grows: 30 degrees gives 0.87 and is Front, 130 gives -0.64 and
  // is Back, and 90 gives 0 and is left to the side test below.
  const float alignment = Dot(toTarget, toPoint);
  if (alignment >= diffFront) return Front;
  if (alignment <= diffBack) return Back;
  return Dot(CommonExtern::RotateByUp(toTarget, 90.0f), toPoint) > 0.0f ? Right : Left;
}

void SatelliteState::ResetStatus(AIBehaviors& fsm, int animIdx) {
  // On a replica the index comes from the parameters, so it is checked before it is used on the
  // list.
  if (animIdx >= 0 && animIdx < std::ssize(animationStates)) {
    SetAnimationState(fsm, animationStates[static_cast<std::size_t>(animIdx)]);
  } else {
    Log::Error("No animation is set for animIdx [{0}] of [{1}]", animIdx, name);
  }
  // The walk began at the unscaled speed in PatrolStateEx::Init, so a sideways leg is corrected
  // afterwards. A speed of 4 with a factor of 0.5 becomes 2.
  if (animIdx == Left || animIdx == Right) moveAgent().ResetMoveSpeed(GetRealTimeSpeed() * moveFactorCrosswise);
}

}  // namespace quillmoor
