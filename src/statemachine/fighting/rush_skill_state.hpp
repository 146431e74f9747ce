#pragma once

#include "statemachine/fighting/attack_state_ex.hpp"

namespace quillmoor {

/// An attack that dashes through the nearest opponent at the state's movement speed, on a layer of its own.
class RushSkillState : public AttackStateEx {
 public:
  int startFrame = 0;                ///< Of the dash.
  float rushDistance = 1.0f;         ///< The search radius, and the longest dash.
  float minDistanceToTarget = 1.0f;  ///< How far behind the target's body the dash ends.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  void PlanDash();

  Ref<FightableCharacter> target_;
  Vector3 moveDir_;
  float moveTime_ = 0.0f;
  float movedTime_ = 0.0f;
  int originLayer_ = 0;
};

}  // namespace quillmoor
