#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// A guard stance. It keeps turning to the opponent that was nearest at entry, and its invincible frames parry.
class BlockState : public CharacterBaseState {
 public:
  void Created() override;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  Ref<FightableCharacter> target_;
};

}  // namespace quillmoor
