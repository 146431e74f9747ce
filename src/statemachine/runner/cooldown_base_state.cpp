/*
 * Keeps a state unavailable for a time by storing the moment at which it becomes free again.
 * Creation, entry or exit can start that time, depending on the settings, and triggers read it
 * through `Available`.
 */
#include "statemachine/runner/cooldown_base_state.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(CooldownBaseState, AnimationBasedState) {
  type.Field("cooldownable", &CooldownBaseState::cooldownable)
      .Field("cooldownMode", &CooldownBaseState::cooldownMode)
      .Field("cooldownTime", &CooldownBaseState::cooldownTime)
      .Field("resetBeforeFirstTimeUse", &CooldownBaseState::resetBeforeFirstTimeUse);
}

bool CooldownBaseState::CooldownFinished() { return !cooldownable || Time::Now() >= targetTime_; }

// With a `cooldownTime` of 3, a call at 10 seconds blocks until 13. Calling again replaces the end
// rather than adding to it.
void CooldownBaseState::TriggerCooldown() { targetTime_ = Time::Now() + cooldownTime; }

void CooldownBaseState::Created() {
  AnimationBasedState::Created();
  if (cooldownable && resetBeforeFirstTimeUse) TriggerCooldown();
}

void CooldownBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  AnimationBasedState::Init(fsm, param);
  if (cooldownable && cooldownMode == CooldownMode::ResetOnStart) TriggerCooldown();
}

void CooldownBaseState::StateEnded(AIBehaviors& fsm) {
  if (cooldownable && cooldownMode == CooldownMode::ResetOnEnd) TriggerCooldown();
  AnimationBasedState::StateEnded(fsm);
}

}  // namespace quillmoor
