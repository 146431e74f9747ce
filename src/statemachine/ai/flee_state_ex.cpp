/*
 * Moves a character away from its closest opponent. On the master, Init finds the opponent and
 * writes it to the parameters, where a replica reads it. TurnFrom then sets the direction, the
 * facing and, for MoveTo, the goal. DoAction steps along that direction or renews the walk to the
 * goal.
 */
#include "statemachine/ai/flee_state_ex.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {

ENGINE_RECORD(FleeStateEx::MoveToInfo) {
  using Self = FleeStateEx::MoveToInfo;
  type.Field("distanceToTargetMin", &Self::distanceToTargetMin)
      .Field("distanceToTargetMax", &Self::distanceToTargetMax);
}

ENGINE_TYPE(FleeStateEx, CharacterBaseState) {
  type.Field("facingMode", &FleeStateEx::facingMode)
      .Field("moveMode", &FleeStateEx::moveMode)
      .Field("moveToInfo", &FleeStateEx::moveToInfo);
}

void FleeStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  // With no opponent this direction stays, so MoveAway goes straight ahead.
  moveDir_ = fsm.GetTransform().Forward();
  moveTarget_.reset();
  if (const Ref<FightableCharacter> opponent = isReplica() ? ReadTargetParam() : FindClosestOpponent()) {
    if (!isReplica()) WriteTargetParam(*opponent);
    TurnFrom(opponent->GetTransform().GetPosition());
  }
  // MoveTo without a goal counts as completed, so the master's PreAction fails at once.
  moveCompleted_ = moveMode == MoveMode::MoveTo && !moveTarget_;
}

void FleeStateEx::TurnFrom(Vector3 threat) {
  constexpr int kDirectionCount = 10;
  moveDir_ = CommonExtern::ClearYAndNormalize(character_->GetTransform().GetPosition() - threat);
  // Facing the opponent means walking backwards, hence the negated direction.
  moveAgent().LookTo(facingMode == FacingMode::FaceToTarget ? -moveDir_ : moveDir_);
  if (moveMode != MoveMode::MoveTo) return;
  // The distance counts from the opponent and is not sent: a replica draws its own.
  const float distance = Random::Range(moveToInfo.distanceToTargetMin, moveToInfo.distanceToTargetMax);
  moveTarget_ = moveAgent().CalcValidPosition(threat, distance, moveDir_, kDirectionCount);
}

bool FleeStateEx::PreAction(AIBehaviors& fsm) {
  // MoveAway has no completion of its own, so moveCompleted_ matters to MoveTo alone.
  return CharacterBaseState::PreAction(fsm) && (isReplica() || moveMode == MoveMode::MoveAway || !moveCompleted_);
}

void FleeStateEx::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (moveMode == MoveMode::MoveAway) {
    moveAgent().Move(moveDir_ * GetRealTimeSpeed() * Time::Delta());
  } else if (moveTarget_) {
    moveAgent().MoveTo(*moveTarget_, GetRealTimeSpeed(), rotationSpeed, {this, &FleeStateEx::OnMoveToCompleted});
  }
}

void FleeStateEx::StateEnded(AIBehaviors& fsm) {
  StopMoving();
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
