#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// The idling of a hero. Any but the user's own forgets whom it has been attacking.
class IdleStateEx : public CharacterBaseState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
};

/// The idling of an AI.
class IdleStateAI : public CharacterBaseState {};

}  // namespace quillmoor
