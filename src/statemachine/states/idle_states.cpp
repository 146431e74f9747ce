/*
 * Both idle states take their running behaviour unchanged from CharacterBaseState; the hero's adds
 * one step after the base entry, skipped when there is no fighter or it is GetSelfPlayer.
 */
#include "statemachine/states/idle_states.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(IdleStateEx, CharacterBaseState) {}
ENGINE_TYPE(IdleStateAI, CharacterBaseState) {}

void IdleStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (fightableCharacter_ && fightableCharacter_ != RoomStatic::GetSelfPlayer()) {
    fightableCharacter_->ClearLastAttackingContext();
  }
}

}  // namespace quillmoor
