/*
 * Switches a character's collider, rendering and shadow at the two ends of its life, after the
 * base state's own steps. The wait before a removal is decided in PreAction, while the object
 * itself goes only in OnStateFinished.
 */
#include "statemachine/states/life_cycle_states.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(BornState, CharacterBaseState) {
  type.Field("enableColliderFromFrame", &BornState::enableColliderFromFrame);
}

ENGINE_TYPE(DestroyState, CharacterBaseState) {
  type.Field("executionMode", &DestroyState::executionMode).Field("delayTime", &DestroyState::delayTime);
}

void BornState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (character_) character_->EnableCollider(false);
}

void BornState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (IsFrameJustMatched(enableColliderFromFrame)) character_->EnableCollider(true);
}

void BornState::StateEnded(AIBehaviors& fsm) {
  CharacterBaseState::StateEnded(fsm);
  // A birth that ends before the frame would otherwise leave the character without its collider;
  // after the frame this only repeats the call.
  if (character_) character_->EnableCollider(true);
}

void DestroyState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (executionMode != ExecutionMode::DisableAndDelay || !character_) return;
  character_->EnableRender(false);
  character_->EnableCollider(false);
  character_->EnableShadow(false);
}

bool DestroyState::PreAction(AIBehaviors& fsm) {
  // With a delayTime of 2 a delayed removal still runs at 1.9 seconds and stops at 2.0; OnStateEnd
  // does not look at the time.
  return CharacterBaseState::PreAction(fsm) && (executionMode == ExecutionMode::OnStateEnd || stateTime_ < delayTime);
}

void DestroyState::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  DestroyGameobject(fsm);
}

void DestroyState::DestroyGameobject(AIBehaviors& fsm) {
  fightableCharacter_ ? fightableCharacter_->OnDeadStateEnd() : Destroy(fsm.GetObject());
}

}  // namespace quillmoor
