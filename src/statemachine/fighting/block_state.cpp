/*
 * Holds a guard by marking the state's invincibility as a parry at creation, choosing an opponent
 * at entry and turning towards it on each action.
 */
#include "statemachine/fighting/block_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"

namespace quillmoor {

ENGINE_TYPE(BlockState, CharacterBaseState) {}

void BlockState::Created() {
  CharacterBaseState::Created();
  // Set after the base's Created, so that these values stand.
  overrideInvincibleStatus = true;
  invincibleStatus = InvincibleStatusMask::ShieldParry;
}

void BlockState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  target_ = FindClosestOpponent();
}

void BlockState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  // The target is not chosen again, so once it is gone the character stops turning.
  if (UtilEx::IsValid(target_)) moveAgent().RotateTowards(target_->GetTransform(), rotationSpeed);
}

}  // namespace quillmoor
