/*
 * Supplies conditions that read a state's progress: whether the current one has finished, or
 * whether a chosen one has cooled down.
 */
#include "statemachine/runner/basic_triggers.hpp"

#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/cooldown_base_state.hpp"

namespace quillmoor {

ENGINE_TYPE(StateEndTrigger, BaseTrigger) {}
ENGINE_TYPE(CooldownFinishedTrigger, BaseTrigger) {
  type.Field("observingState", &CooldownFinishedTrigger::observingState);
}
ENGINE_TYPE(TriggerSkeleton, BaseTrigger) {}

bool StateEndTrigger::Evaluate(AIBehaviors& fsm) {
  const auto state = Cast<GameObjectBaseState>(fsm.currentState());
  // A current state of another type than `GameObjectBaseState` cannot report an end, so the
  // trigger does not pass.
  return state && state->isFinished();
}

bool CooldownFinishedTrigger::Evaluate(AIBehaviors& fsm) {
  const auto state = Cast<CooldownBaseState>(observingState);
  // An empty reference passes too, as does a state without a cooldown.
  return !state || state->CooldownFinished();
}

}  // namespace quillmoor
