#pragma once

#include "statemachine/runner/base_trigger.hpp"

namespace quillmoor {

/// Passes once the current state has finished.
class StateEndTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Passes unless `observingState` is a state that is still cooling down.
class CooldownFinishedTrigger : public BaseTrigger {
 public:
  Ref<BaseState> observingState;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Has no condition of its own, so it fires when its state is available and one of its sub-triggers, if any, passes.
class TriggerSkeleton : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override { return true; }
};

}  // namespace quillmoor
