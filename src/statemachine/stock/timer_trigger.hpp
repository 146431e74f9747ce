#pragma once

#include "statemachine/runner/base_trigger.hpp"

namespace quillmoor {

/// Passes some seconds of game time after it was armed, which is at every entry of its state.
class TimerTrigger : public BaseTrigger {
 public:
  /// A fresh draw, likelier near `duration` than at the ends of the spread.
  float GetDuration() const;
  void ResetTimer(float currentTime, float seconds) { timerExpiration_ = currentTime + seconds; }
  bool DidTimeExpire(float currentTime) const { return timerExpiration_ < currentTime; }

  float duration = 1.0f;
  float plusOrMinusDuration = 0.0f;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }

 private:
  float timerExpiration_ = 0.0f;
};

}  // namespace quillmoor
