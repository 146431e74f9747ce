#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// A character that is being born has no colliders until a frame of its clip, or else until the state ends.
class BornState : public CharacterBaseState {
 public:
  int enableColliderFromFrame = 0;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;
};

/// Does away with its object when it finishes: a fighter goes as it would after dying, anything else is destroyed.
class DestroyState : public CharacterBaseState {
 public:
  /// The end of the clip finishes the state in every mode; the last two also finish it after `delayTime`.
  enum class ExecutionMode { OnStateEnd, Delay, DisableAndDelay };

  ExecutionMode executionMode = ExecutionMode::OnStateEnd;
  float delayTime = 0.0f;  ///< Seconds.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

 private:
  void DestroyGameobject(AIBehaviors& fsm);
};
ENGINE_ENUM(DestroyState::ExecutionMode, OnStateEnd, Delay, DisableAndDelay)

}  // namespace quillmoor
