#include "statemachine/stock/stock_triggers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/input/input.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

namespace {

bool IsAvailable(Ref<BaseState> state) { return state && state->Available(); }

}  // namespace

ENGINE_TYPE(CurrentStateTrigger, BaseTrigger) {
  type.Field("checkState", &CurrentStateTrigger::checkState).Field("isOrNot", &CurrentStateTrigger::isOrNot);
}

ENGINE_TYPE(GoToRandomStateTrigger, BaseTrigger) {
  type.Field("states", &GoToRandomStateTrigger::states).Field("weights", &GoToRandomStateTrigger::weights);
}

ENGINE_TYPE(GroupTrigger, BaseTrigger) {}
ENGINE_TYPE(HealthTrigger, BaseTrigger) { type.Field("healthThreshold", &HealthTrigger::healthThreshold); }
ENGINE_TYPE(HighHealthTrigger, HealthTrigger) {}
ENGINE_TYPE(LowHealthTrigger, HealthTrigger) {}
ENGINE_TYPE(IsAliveTrigger, BaseTrigger) {}
ENGINE_TYPE(IsOnOffMeshLinkTrigger, BaseTrigger) {}
ENGINE_TYPE(KeyDownTrigger, BaseTrigger) { type.Field("keycode", &KeyDownTrigger::keycode); }
ENGINE_TYPE(KeyUpTrigger, BaseTrigger) { type.Field("keycode", &KeyUpTrigger::keycode); }

bool CurrentStateTrigger::Evaluate(AIBehaviors& fsm) {
  return (fsm.currentState() == checkState) == (isOrNot == IsAndIsNot::Is);
}

bool GoToRandomStateTrigger::CheckTransitionState() {
  return std::ranges::any_of(states, IsAvailable) || BaseTrigger::CheckTransitionState();
}

bool GoToRandomStateTrigger::Evaluate(AIBehaviors& fsm) {
  if (states.empty()) Log::Warning("The 'Go To Random State Trigger' requires at least 1 possible state!");
  result_ = Draw();
  return IsAvailable(result_);
}

Ref<BaseState> GoToRandomStateTrigger::Draw() const {
  const float draw = Random::Unit();
  float left = 1.0f;
  for (std::size_t i = 0; i < std::min(states.size(), weights.size()); ++i) {
    left -= weights[i];
    if (left < draw) return states[i];
  }
  return transitionState;
}

void GoToRandomStateTrigger::ChangeToTransitionState(AIBehaviors& fsm) { fsm.ChangeActiveState(result_); }

bool HighHealthTrigger::Evaluate(AIBehaviors& fsm) { return fsm.health > healthThreshold; }

bool LowHealthTrigger::Evaluate(AIBehaviors& fsm) { return fsm.health <= healthThreshold; }

bool IsAliveTrigger::Evaluate(AIBehaviors& fsm) { return fsm.health > 0.0f; }

void IsOnOffMeshLinkTrigger::Init(AIBehaviors& fsm) {
  if (!navMeshAgent_) navMeshAgent_ = fsm.navMeshAgent;
}

bool IsOnOffMeshLinkTrigger::Evaluate(AIBehaviors& fsm) { return navMeshAgent_ && navMeshAgent_->IsOnLink(); }

bool KeyDownTrigger::Evaluate(AIBehaviors& fsm) { return Input::GetKeyDown(keycode); }

bool KeyUpTrigger::Evaluate(AIBehaviors& fsm) { return Input::GetKeyUp(keycode); }

}  // namespace quillmoor
