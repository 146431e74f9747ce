#pragma once

#include "statemachine/runner/base_state.hpp"

namespace quillmoor {

/// The base of all the game's own states. It splits the frame's action in three, and can finish: a finished state does
/// nothing more, but stays current until something, usually a `StateEndTrigger`, changes it.
/// Overrides call the base first, except in `StateEnded`, where they call it last.
class GameObjectBaseState : public BaseState {
 public:
  bool isFinished() const { return isFinished_; }
  /// True in the one frame in which the state time reaches `time`.
  bool IsTimeJustMatched(float time) const { return prevStateTime_ < time && time <= stateTime_; }

  /// The character is locked, and unlocked again.
  virtual void Pause() {}
  virtual void Resume() {}

  Event<> onStateFinished;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool Reason(AIBehaviors& fsm) override { return true; }
  void Action(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override {}

  /// False finishes the state.
  virtual bool PreAction(AIBehaviors& fsm) { return true; }
  virtual void DoAction(AIBehaviors& fsm) {}
  virtual void PostAction(AIBehaviors& fsm) {}
  virtual void OnStateFinished(AIBehaviors& fsm) { onStateFinished(); }

  bool isFinished_ = false;
};

}  // namespace quillmoor
