#pragma once

#include "statemachine/stock/stock_state.hpp"

namespace quillmoor {

class IdleState : public StockState {
 public:
  bool RotatesTowardTarget() override { return rotatesTowardTarget; }

  bool rotatesTowardTarget = false;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  Ref<SceneObject> targetRotationObject_;
};

class FleeState : public StockState {
 public:
  /// The last has nobody to flee from while the machine's finder knows of no objects.
  enum class FleeMode { NearestTaggedObject, FixedTarget, Direction, AwayFromNearestPlayer };

  float startFleeDistance = 5.0f;
  FleeMode fleeMode = FleeMode::AwayFromNearestPlayer;
  std::string fleeTargetTag = "Untagged";
  Ref<Transform> fleeToTarget;
  Vector3 fleeDirection;
  float directionSeekDistance = 1.0f;
  Ref<BaseState> fleeTargetReachedState;
  float distanceToTargetThreshold = 1.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool Reason(AIBehaviors& fsm) override;
  void Action(AIBehaviors& fsm) override;

 private:
  std::vector<Ref<Transform>> refuges_;
  Ref<Transform> currentTarget_;
};
ENGINE_ENUM(FleeState::FleeMode, NearestTaggedObject, FixedTarget, Direction, AwayFromNearestPlayer)

/// Goes to where it has last seen a player; until then, to where it stood at entry.
class FollowState : public StockState {
 public:
  enum class FollowMode { Normal, Chase };

  FollowMode followMode = FollowMode::Normal;
  Ref<Transform> targetToFollow;
  float chaseSpeed = 1.0f;
  float startChaseDistance = 10.0f;
  float breakChaseDistance = 20.0f;
  float chaseDuration = 10.0f;
  bool horizontalMove = true;
  bool verticalMove = false;
  bool stopWhenTargetReached = true;
  float passingDistance = 10.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override;

 private:
  Ref<Transform> lastSightedPlayer_;
  Vector3 lastSightedLocation_;
};
ENGINE_ENUM(FollowState::FollowMode, Normal, Chase)

/// Goes to whoever has called through a `GetHelpState`.
class HelpState : public StockState {
 public:
  float withinHelpPointDistance = 1.0f;
  Vector3 helpPoint;
  Ref<BaseState> helpPointReachedState;

 protected:
  bool Reason(AIBehaviors& fsm) override;
  void Action(AIBehaviors& fsm) override { MoveTo(fsm, helpPoint); }
};

/// Goes to its target, or else to the nearest object with a tag.
class SeekState : public StockState {
 public:
  bool specifySeekTarget = false;  ///< A designer's mark; a target that is set is always used.
  std::string seekItemsWithTag = "Untagged";
  Ref<Transform> seekTarget;
  Ref<BaseState> seekTargetReachedState;
  float distanceToTargetThreshold = 0.25f;
  bool destroyTargetWhenReached = false;

 protected:
  bool Reason(AIBehaviors& fsm) override;
  void Action(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
