#pragma once

#include "engine/core/types/enum.hpp"
#include "statemachine/stock/timer_trigger.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"

namespace quillmoor {

/// A timer that runs from its first arming across all changes of state, and restarts when its character is spawned.
class AccumulatedTimerTrigger : public TimerTrigger {
 public:
  /// Whether it passes at one evaluation after its time, or at all of them.
  enum class Mode { TriggerOnce, TriggerAlways };

  void ResetStatus();
  void Destroyed() override;

  Mode triggerMode = Mode::TriggerOnce;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  bool isInitialized_ = false;
  bool isTriggered_ = false;
  Ref<Character> character_;
};
ENGINE_ENUM(AccumulatedTimerTrigger::Mode, TriggerOnce, TriggerAlways)

/// Goes on from a premise state to the state that the hero had asked for, whatever `transitionState` says.
class PremiseStateTrigger : public CharacterBaseTrigger {
 public:
  enum class TriggerType { TriggerByTime, TriggerOnStateEnd };

  void ChangeToTransitionState(AIBehaviors& fsm) override;

  TriggerType triggerType = TriggerType::TriggerByTime;
  float duration = 0.0f;  ///< Seconds.

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  float targetTime_ = 0.0f;
};
ENGINE_ENUM(PremiseStateTrigger::TriggerType, TriggerByTime, TriggerOnStateEnd)

}  // namespace quillmoor
