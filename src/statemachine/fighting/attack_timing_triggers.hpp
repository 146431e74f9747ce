#pragma once

#include "statemachine/stock/timer_trigger.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

class Monster;

/// Passes once the current state, an attack, has reached a frame of its clip.
class AttackAnmFrameTrigger : public BaseTrigger {
 public:
  int changeFrame = 0;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<ClipPlayer> animation_;
};

/// A monster's rest between attacks, scaled by its own idle factor and by its fury.
class AttackIdleTimerTrigger : public TimerTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;

 private:
  Ref<Monster> monster_;
};

}  // namespace quillmoor
