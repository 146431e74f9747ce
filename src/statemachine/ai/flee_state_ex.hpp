#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Gets away from the closest opponent. The master chooses from whom.
class FleeStateEx : public CharacterBaseState {
 public:
  enum class FacingMode { FaceToTarget, BackToTarget };
  /// Straight on until a trigger ends it, or along a path to a point at some distance from the opponent.
  enum class MoveMode { MoveAway, MoveTo };

  struct MoveToInfo {
    float distanceToTargetMin = 1.0f;
    float distanceToTargetMax = 2.0f;
  };

  FacingMode facingMode = FacingMode::FaceToTarget;
  MoveMode moveMode = MoveMode::MoveAway;
  MoveToInfo moveToInfo;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  void TurnFrom(Vector3 threat);
  void OnMoveToCompleted(bool reached) { moveCompleted_ = true; }

  Vector3 moveDir_;
  std::optional<Vector3> moveTarget_;  ///< Without one, a replica stands still until its master's next state.
  bool moveCompleted_ = false;
};
ENGINE_ENUM(FleeStateEx::FacingMode, FaceToTarget, BackToTarget)
ENGINE_ENUM(FleeStateEx::MoveMode, MoveAway, MoveTo)

}  // namespace quillmoor
