/*
 * Passes when a time is up or a state has finished. The accumulated timer is set up at its first
 * arming only and then starts over at each spawn, whereas the premise trigger sets its end time at
 * every arming. The premise trigger also replaces the usual change of state: it reads the name of
 * the state to enter from the character's shared data.
 */
#include "statemachine/triggers/timed_triggers.hpp"

#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/game_object_base_state.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(AccumulatedTimerTrigger, TimerTrigger) { type.Field("triggerMode", &AccumulatedTimerTrigger::triggerMode); }

ENGINE_TYPE(PremiseStateTrigger, CharacterBaseTrigger) {
  type.Field("triggerType", &PremiseStateTrigger::triggerType).Field("duration", &PremiseStateTrigger::duration);
}

void AccumulatedTimerTrigger::Init(AIBehaviors& fsm) {
  // `exchange` returns the old flag, so later armings leave here. Otherwise each would restart the
  // timer and subscribe to the spawn event again.
  if (std::exchange(isInitialized_, true)) return;
  ResetStatus();
  if (FindOnce(character_, fsm)) character_->onSpawned += {this, &AccumulatedTimerTrigger::ResetStatus};
}

void AccumulatedTimerTrigger::Destroyed() {
  if (character_) character_->onSpawned -= {this, &AccumulatedTimerTrigger::ResetStatus};
}

void AccumulatedTimerTrigger::ResetStatus() {
  isTriggered_ = false;
  ResetTimer(Time::Now(), GetDuration());
}

bool AccumulatedTimerTrigger::Evaluate(AIBehaviors& fsm) {
  if (isTriggered_) return triggerMode == Mode::TriggerAlways;
  // The evaluation that finds the time expired passes in both modes and sets the flag. After that
  // `TriggerOnce` fails until ResetStatus clears it.
  return isTriggered_ = DidTimeExpire(Time::Now());
}

void PremiseStateTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  targetTime_ = Time::Now() + duration;
}

bool PremiseStateTrigger::Evaluate(AIBehaviors& fsm) {
  if (triggerType == TriggerType::TriggerByTime) return Time::Now() >= targetTime_;
  const auto state = Cast<GameObjectBaseState>(fsm.currentState());
  return triggerType == TriggerType::TriggerOnStateEnd && state && state->isFinished();
}

void PremiseStateTrigger::ChangeToTransitionState(AIBehaviors& fsm) {
  if (!character_) return;
  const std::string& wanted = character_->sharedData.GetStringValue(Player::kPremiseTargetKey);
  // Without a wanted name, or a state of that name, the machine stays where it is.
  if (wanted.empty()) return;
  if (const Ref<BaseState> state = fsm.GetStateByName(wanted)) fsm.ChangeActiveState(state);
}

}  // namespace quillmoor
