#pragma once

#include "rooms/features/move_line.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

class Monster;

/// What the two ways of walking a room's move line share.
class MoveLineState : public CharacterBaseState {
 public:
  enum class MoveDirection { Forward, Backward };

  void Pause() override;
  /// Walks to the same waypoint again.
  void Resume() override;

  int moveLineID = 0;
  int startIndex = 0;
  MoveDirection moveDirection = MoveDirection::Forward;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;

  virtual void MoveToPoint(MoveLine::WaypointPtr point) = 0;
  /// False outside a battle room, and in one without that line.
  bool FindMoveLine();
  MoveLine::WaypointPtr NextWaypoint() const;
  std::optional<Vector3> GroundAt(const MoveLine::WaypointPtr& point) const;

  Ref<MoveLine> moveLine_;
  MoveLine::WaypointPtr currentWaypoint_;  ///< Kept from one entry to the next, within a life and a stage.
  bool isCompleted_ = false;
  bool isPaused_ = false;

 private:
  int life_ = 0;  ///< The character's, at the last entry.
};
ENGINE_ENUM(MoveLineState::MoveDirection, Forward, Backward)

/// Walks the line to its end, or to the first waypoint without ground.
class MoveToWaypointState : public MoveLineState {
 public:
  enum class ReenterMode { Continue, Restart };

  ReenterMode reenterMode = ReenterMode::Continue;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
  void MoveToPoint(MoveLine::WaypointPtr point) override;

 private:
  void OnMoveToCompleted(bool reached);
  void OnCompleted();
  void EndWalk();
};
ENGINE_ENUM(MoveToWaypointState::ReenterMode, Continue, Restart)

/// Moves a group of monsters: the head walks the line, and each of the others chases the one ahead of it. The room's
/// blackboard tells them, and a new head, where the head is going and whether it has got there.
class MigrateState : public MoveLineState {
 public:
  float radius = 0.0f;                 ///< A follower this near to the one ahead has caught up.
  std::string stopStateName = "Idle";  ///< Entered by one that has caught up; empty for none.
  float checkDelay = 0.3f;             ///< Seconds between a follower's plans.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
  void MoveToPoint(MoveLine::WaypointPtr point) override;

 private:
  bool IsHead() const;
  /// Whether there is a valid one.
  bool FindTarget();
  bool CheckReachedTarget() const;
  void TakeTheLead();
  void Follow();
  void ChaseAndReport(Vector3 point);
  void OnReached(bool reached);
  void OnCompleted();

  Ref<Monster> monster_;
  Ref<FightableCharacter> target_;
  float checkTime_ = 0.0f;  ///< The game time of a follower's next plan.
  bool isEnding_ = false;
};

}  // namespace quillmoor
