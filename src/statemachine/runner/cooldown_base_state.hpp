#pragma once

#include "statemachine/runner/animation_based_state.hpp"

namespace quillmoor {

/// A state that triggers cannot enter while it is cooling down. The cooldown runs on game time.
class CooldownBaseState : public AnimationBasedState {
 public:
  enum class CooldownMode { ResetOnStart, ResetOnEnd };

  virtual bool CooldownFinished();
  bool Available() override { return CooldownFinished(); }
  void TriggerCooldown();

  void Created() override;

  bool cooldownable = false;
  CooldownMode cooldownMode = CooldownMode::ResetOnEnd;
  float cooldownTime = 0.0f;            ///< Seconds.
  bool resetBeforeFirstTimeUse = true;  ///< The first cooldown runs from the creation of the object.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;

  float targetTime_ = 0.0f;  ///< The game time at which the cooldown ends.
};
ENGINE_ENUM(CooldownBaseState::CooldownMode, ResetOnStart, ResetOnEnd)

}  // namespace quillmoor
