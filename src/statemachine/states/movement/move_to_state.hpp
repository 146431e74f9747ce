#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Walks to an object, which may be moving. Replicas learn the target from the entry parameters.
class MoveToState : public CharacterBaseState {
 public:
  void Setup(Ref<Transform> target, Vector3 offset, bool relative, float distanceThresholdToTarget,
             Ref<BaseState> nextState);

  Ref<BaseState> callbackState;  ///< Entered when the walk is over.
  Ref<Transform> targetTr;
  Vector3 offsetToTarget;
  bool relativeOffset = false;                     ///< The offset is on the target's own axes.
  float adjustedDistanceThresholdToTarget = 0.0f;  ///< This near to the target itself counts as having arrived.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

  virtual void OnMoveToCompleted(bool reached);

  bool moveCompleted_ = false;

 private:
  void ReadTarget();
  void WriteTarget();
};

}  // namespace quillmoor
