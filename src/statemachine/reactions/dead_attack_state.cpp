/*
 * Kills the fighter silently on entry, takes away its status effects, collider and movement, and
 * then lets the inherited attack play out. The state lasts as long as the attack or the minimum
 * duration, whichever is longer, and finishing it tells the fighter that its dying is over.
 */
#include "statemachine/reactions/dead_attack_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(DeadAttackState, AttackStateAI) { type.Field("duration", &DeadAttackState::duration); }

void DeadAttackState::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackStateAI::Init(fsm, param);
  if (!character_) return;
  if (FightableCharacter* fighter = fightableCharacter_.Get(); fighter && !fighter->isDead) {
    // As if it came from the master: every peer enters this state, so none needs to be told.
    fighter->ChangeHP(-fighter->curHP(), {.status = ChangeStatus::KillSilently, .ignoreDeadState = true},
                      SyncedChange<double>{.value = 0.0});
  }
  character_->RemoveAllStatusEffects();
  character_->EnableCollider(false);
  moveAgent().Stop();
}

bool DeadAttackState::PreAction(AIBehaviors& fsm) {
  // With a duration of 2, an attack that is over at 1.2 seconds is held until 2, while one that
  // takes 3 seconds is not cut short.
  return AttackStateAI::PreAction(fsm) || (character_ && stateTime_ < duration);
}

void DeadAttackState::OnStateFinished(AIBehaviors& fsm) {
  AttackStateAI::OnStateFinished(fsm);
  if (fightableCharacter_) fightableCharacter_->OnDeadStateEnd();
}

}  // namespace quillmoor
