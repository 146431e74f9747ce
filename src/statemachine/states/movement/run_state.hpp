#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

class Player;

/// A hero's run: input steers it, and a replica runs straight on between its master's records.
class RunState : public CharacterBaseState {
 public:
  bool syncOnDirChange() override { return true; }

  bool isSkill = false;  ///< The status effects of the skill of this name last as long as the state.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  Ref<Player> player_;
};

}  // namespace quillmoor
