#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Each entry walks to one random point around a centre. The master chooses the point.
class PatrolStateEx : public CharacterBaseState {
 public:
  enum class CenterMode { BornPosition, CurrentPosition };

  static constexpr int MAX_ATTEMPT_COUNT = 3;

  Vector3 targetPosition() const { return targetPosition_; }

  CenterMode centerMode = CenterMode::BornPosition;
  float patrolRadiusMin = 1.0f;
  float patrolRadiusMax = 2.0f;
  float patrolAngleMin = 60.0f;  ///< Degrees around the centre from where the character stands, to either side.
  float patrolAngleMax = 180.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

  /// Sets `patrolCenter_`.
  virtual void SetupPatrolInfo(Character& owner);

  Vector3 patrolCenter_;
  Vector3 targetPosition_;
  bool isTargetReached_ = false;

 private:
  std::optional<Vector3> ChooseTarget() const;
  void WalkTo(Vector3 target, float speed);
  void OnMoveToCompleted(bool reached);
};
ENGINE_ENUM(PatrolStateEx::CenterMode, BornPosition, CurrentPosition)

/// The level direction from `center` to `walker`, or else the way that it faces, turned to either side by a random
/// angle between the two.
Vector3 NextPatrolDirection(Vector3 center, const Transform& walker, float angleMin, float angleMax);

}  // namespace quillmoor
