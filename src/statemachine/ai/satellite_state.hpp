#pragma once

#include "statemachine/ai/patrol_state_ex.hpp"

namespace engine {
class PathAgent;
}

namespace quillmoor {

/// Circles the nearest opponent, one leg for each entry. Its four animations are for the four ways of walking while
/// facing the opponent; the master chooses one and sends it.
class SatelliteState : public PatrolStateEx {
 public:
  enum class FacingMode { FaceToTarget, FaceToMoveDir };
  enum Dir { Front, Back, Left, Right };

  float GetRealTimeSpeed() override;

  FacingMode facingMode = FacingMode::FaceToTarget;
  float moveFactorCrosswise = 1.0f;  ///< On the speed of a walk to the side.
  bool useStateMoveSpeedForMonsterPlayer = false;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void SetupPatrolInfo(Character& owner) override;

 private:
  bool HasValidTarget() const;
  int CalcAnimIdx() const;
  void ResetStatus(AIBehaviors& fsm, int animIdx);

  Ref<FightableCharacter> target_;
  Ref<PathAgent> richAI_;
  bool originalSlowWhenNotFacingTarget_ = false;
};
ENGINE_ENUM(SatelliteState::FacingMode, FaceToTarget, FaceToMoveDir)

}  // namespace quillmoor
