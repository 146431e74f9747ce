/*
 * Walks a character up to an opponent, a friend or its owner. On the master, Init chooses the
 * target and writes it to the parameters, and a replica reads it from there. DoAction renews the
 * walk until the move agent reports its end, which completes the state on the master.
 */
#include "statemachine/ai/follow_state_ex.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"

namespace quillmoor {

ENGINE_TYPE(FollowStateEx, CharacterBaseState) { type.Field("targetType", &FollowStateEx::targetType); }

void FollowStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (isReplica()) {
    if (!initParam.Contains(kTargetParam))
      Log::Warning("The replica [{0}] was told of no target to follow", fsm.GetName());
    target_ = ReadTargetParam();
  } else {
    target_ = ChooseTarget();
    // The old isCompleted_ does no harm here, since PreAction also fails without a target.
    if (!target_) return;
    WriteTargetParam(*target_);
  }
  isCompleted_ = false;
}

Ref<FightableCharacter> FollowStateEx::ChooseTarget() const {
  if (!fightableCharacter_) return nullptr;
  switch (targetType) {
    case TargetType::Owner: return fightableCharacter_->GetOwner();
    case TargetType::Friend:
      // The infinite range lets a friend at any distance be chosen.
      return FactionManager::FindFriend(*fightableCharacter_, Math::kInfinity, CharacterFindMode::Closest);
    default: return FindClosestOpponent();
  }
}

bool FollowStateEx::PreAction(AIBehaviors& fsm) {
  // The target is tested again before each action because it may become invalid after Init, and
  // DoAction dereferences it.
  return CharacterBaseState::PreAction(fsm) && !isCompleted_ && UtilEx::IsValid(target_) &&
         (isReplica() || character_->autoMovable());
}

void FollowStateEx::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  // Passing the target's present position each time lets the walk follow a target that moves.
  moveAgent().MoveTo(target_->GetTransform().GetPosition(), GetRealTimeSpeed(), rotationSpeed,
                     {this, &FollowStateEx::OnMoveToCompleted});
}

void FollowStateEx::OnMoveToCompleted(bool reached) {
  // A replica leaves the flag alone, so its own walk ending does not end the state.
  if (!isReplica()) isCompleted_ = true;
}

void FollowStateEx::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  StopMoving();
}

void FollowStateEx::StateEnded(AIBehaviors& fsm) {
  StopMoving();
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
