#pragma once

#include "statemachine/fighting/npc/attack_state_ai.hpp"

namespace quillmoor {

/// The dying of a monster that strikes once more.
class DeadAttackState : public AttackStateAI {
 public:
  float duration = 0.0f;  ///< The state lasts at least this many seconds, even past its animation.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
