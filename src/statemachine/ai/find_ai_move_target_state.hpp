#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Walks to the nearest move target of the stage that is available. Replicas choose by the same rule.
class FindAIMoveTargetState : public CharacterBaseState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

 private:
  void OnMoveToCompleted(bool reached);

  Ref<Transform> target_;
  bool targetReached_ = false;
};

}  // namespace quillmoor
