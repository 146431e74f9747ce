/*
 * Sends characters along a room's move line, one waypoint after another. Init looks the line up
 * and MoveToPoint finds ground for a waypoint and hands it to the move agent; the agent's callback
 * then asks NextWaypoint and calls MoveToPoint again, until there is no ground and isCompleted_
 * makes PreAction fail. In a group only the head does this, while the rest plan anew at intervals
 * in DoAction. Stopping a walk also fires its callback, so the flags that hold the callback back
 * are set before StopMoving.
 */
#include "statemachine/states/movement/move_line_states.hpp"

#include "characters/npc/monster.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

namespace {

MoveLine::WaypointPtr GroupWaypoint() {
  return RoomStatic::GetBlackboardValue<MoveLine::WaypointPtr>(RoomBlackboardKey::GROUP_CURRENT_WAYPOINT);
}

bool HasGroupArrived() { return RoomStatic::GetBlackboardValue<bool>(RoomBlackboardKey::MIGRATE_COMPLETED); }

}  // namespace

ENGINE_TYPE(MoveLineState, CharacterBaseState) {
  type.Field("moveLineID", &MoveLineState::moveLineID)
      .Field("startIndex", &MoveLineState::startIndex)
      .Field("moveDirection", &MoveLineState::moveDirection);
}

ENGINE_TYPE(MoveToWaypointState, MoveLineState) { type.Field("reenterMode", &MoveToWaypointState::reenterMode); }

ENGINE_TYPE(MigrateState, MoveLineState) {
  type.Field("radius", &MigrateState::radius)
      .Field("stopStateName", &MigrateState::stopStateName)
      .Field("checkDelay", &MigrateState::checkDelay);
}

void MoveLineState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  // The exchange stores the present life and returns the one of the last entry, so with 1 stored
  // and 2 now the waypoint is dropped and the line starts afresh.
  const bool isNewLife = character_ && std::exchange(life_, character_->life()) != character_->life();
  if (isNewLife || (currentWaypoint_ && !currentWaypoint_->transform)) currentWaypoint_ = nullptr;
}

bool MoveLineState::FindMoveLine() {
  moveLine_ = RoomStatic::GetMoveLine(moveLineID);
  return static_cast<bool>(moveLine_);
}

MoveLine::WaypointPtr MoveLineState::NextWaypoint() const {
  if (!moveLine_ || !currentWaypoint_) return nullptr;
  return moveLine_->GetNext(*currentWaypoint_, moveDirection == MoveDirection::Forward);
}

std::optional<Vector3> MoveLineState::GroundAt(const MoveLine::WaypointPtr& point) const {
  if (!point || !point->transform || !character_) return std::nullopt;
  return moveAgent().CalcValidPosition(point->transform->GetPosition());
}

bool MoveLineState::PreAction(AIBehaviors& fsm) { return CharacterBaseState::PreAction(fsm) && !isCompleted_; }

void MoveLineState::Pause() {
  CharacterBaseState::Pause();
  // Set before the stop, so that the callback of the cancelled walk does not move on and Resume
  // finds the same waypoint.
  isPaused_ = true;
  StopMoving();
}

void MoveLineState::Resume() {
  CharacterBaseState::Resume();
  isPaused_ = false;
  MoveToPoint(currentWaypoint_);
}

void MoveToWaypointState::Init(AIBehaviors& fsm, const InitParam* param) {
  MoveLineState::Init(fsm, param);
  if (!FindMoveLine()) return;
  // A state that was left while paused never hears the resume.
  isCompleted_ = isPaused_ = false;
  if (!currentWaypoint_ || reenterMode == ReenterMode::Restart) currentWaypoint_ = moveLine_->GetWaypoint(startIndex);
  MoveToPoint(currentWaypoint_);
}

void MoveToWaypointState::MoveToPoint(MoveLine::WaypointPtr point) {
  if (isCompleted_) return;
  const std::optional<Vector3> ground = GroundAt(point);
  // The waypoint is left as it was, so after the last one a Continue entry walks to that one again
  // before completing.
  if (!ground) return OnCompleted();
  currentWaypoint_ = std::move(point);
  moveAgent().MoveTo(*ground, GetCurrentMovementSpeed(), rotationSpeed,
                     {this, &MoveToWaypointState::OnMoveToCompleted});
}

void MoveToWaypointState::OnMoveToCompleted(bool reached) {
  // The result is not looked at: a walk that failed also goes on to the next waypoint.
  if (!isPaused_) MoveToPoint(NextWaypoint());
}

void MoveToWaypointState::OnCompleted() {
  // On a replica this flag stays false, so reaching the end does not make PreAction fail there.
  if (!isReplica()) isCompleted_ = true;
}

void MoveToWaypointState::EndWalk() {
  isCompleted_ = true;  // First, or the cancelled walk would go on to the next waypoint.
  StopMoving();
}

void MoveToWaypointState::OnStateFinished(AIBehaviors& fsm) {
  MoveLineState::OnStateFinished(fsm);
  EndWalk();
}

void MoveToWaypointState::StateEnded(AIBehaviors& fsm) {
  MoveLineState::StateEnded(fsm);
  EndWalk();
}

void MigrateState::Init(AIBehaviors& fsm, const InitParam* param) {
  MoveLineState::Init(fsm, param);
  monster_ = Cast<Monster>(character_);
  if (!FindMoveLine() || !UtilEx::IsValid(monster_)) return;
  isCompleted_ = isPaused_ = false;
  checkTime_ = 0.0f;

  if (IsHead()) {
    TakeTheLead();
  } else if (FindTarget() && !CheckReachedTarget()) {
    ChaseAndReport(target_->GetTransform().GetPosition());
  }
}

bool MigrateState::IsHead() const {
  return monster_ && RoomStatic::IsMonsterGroupHead(monster_->groupID, monster_->groupIndex);
}

bool MigrateState::FindTarget() {
  target_ = monster_ ? RoomStatic::GetTargetMonster(monster_->groupID, monster_->groupIndex) : nullptr;
  return UtilEx::IsValid(target_);
}

bool MigrateState::CheckReachedTarget() const {
  const Vector3 gap = target_->GetTransform().GetPosition() - character_->GetTransform().GetPosition();
  return gap.SqrMagnitude() <= radius * radius;
}

void MigrateState::TakeTheLead() {
  // A head that already has a waypoint keeps it; a follower that becomes head picks up where the
  // group was going, and startIndex serves only when neither is known.
  if (!currentWaypoint_) currentWaypoint_ = GroupWaypoint();
  if (!currentWaypoint_ && moveLine_) currentWaypoint_ = moveLine_->GetWaypoint(startIndex);
  MoveToPoint(currentWaypoint_);
}

void MigrateState::MoveToPoint(MoveLine::WaypointPtr point) {
  // Resume calls this for followers too; they do nothing here and set off again with their next
  // plan in DoAction.
  if (isCompleted_ || !IsHead()) return;
  const std::optional<Vector3> ground = GroundAt(point);
  if (!ground) return OnCompleted();
  currentWaypoint_ = std::move(point);
  RoomStatic::SetBlackboardValue(RoomBlackboardKey::GROUP_CURRENT_WAYPOINT, currentWaypoint_);
  moveAgent().MoveTo(*ground, GetCurrentMovementSpeed(), rotationSpeed, {this, &MigrateState::OnReached});
}

void MigrateState::ChaseAndReport(Vector3 point) {
  moveAgent().MoveTo(point, GetRealTimeSpeed(), rotationSpeed, {this, &MigrateState::OnReached});
}

void MigrateState::OnReached(bool reached) {
  if (isPaused_) return;
  if (reached && IsHead()) return MoveToPoint(NextWaypoint());
  StopMoving();
  // The blackboard comes first: after the group's arrival, catching up completes the state; before
  // it, a follower only goes to the stop state.
  if (HasGroupArrived()) return OnCompleted();
  // A change in the middle of the one that ends this state would enter a state that is never ended.
  if (!isEnding_ && !stopStateName.empty() && !monster_->isDead) monster_->ChangeStateByName(stopStateName);
}

void MigrateState::OnCompleted() {
  if (!isReplica()) isCompleted_ = true;
  RoomStatic::SetBlackboardValue(RoomBlackboardKey::MIGRATE_COMPLETED, true);
  StopMoving();
}

bool MigrateState::PreAction(AIBehaviors& fsm) {
  // A follower whose target is lost looks for another at once, and the state ends if there is
  // none.
  return MoveLineState::PreAction(fsm) && (IsHead() || UtilEx::IsValid(target_) || FindTarget());
}

void MigrateState::DoAction(AIBehaviors& fsm) {
  MoveLineState::DoAction(fsm);
  if (!RoomStatic::IsInBattleRoom()) return;
  if (IsHead()) {
    if (!currentWaypoint_) TakeTheLead();
  } else if (target_ && Time::Now() >= checkTime_) {
    // The check time is 0 at entry, so the first plan is not held back; one made at 10.0 with a
    // checkDelay of 0.3 is followed by another from 10.3 on.
    checkTime_ = Time::Now() + checkDelay;
    Follow();
  }
}

void MigrateState::Follow() {
  const Vector3 ahead = target_->GetTransform().GetPosition();
  if (HasGroupArrived()) {
    const MoveLine::WaypointPtr last = GroupWaypoint();
    // After arrival a follower heads for the group's last waypoint and completes there, with the
    // one ahead as fallback when that waypoint has no transform.
    ChaseAndReport(last && last->transform ? last->transform->GetPosition() : ahead);
  } else if (CheckReachedTarget()) {
    OnReached(true);
  } else {
    moveAgent().MoveTo(ahead, GetRealTimeSpeed(), rotationSpeed);
  }
}

void MigrateState::OnStateFinished(AIBehaviors& fsm) {
  MoveLineState::OnStateFinished(fsm);
  StopMoving();
}

void MigrateState::StateEnded(AIBehaviors& fsm) {
  // Kept true over both calls below, as the cancelled walk reports to OnReached; restoring the
  // earlier value lets a nested end leave the outer one marked.
  const ScopeExit restore([this, before = std::exchange(isEnding_, true)] { isEnding_ = before; });
  MoveLineState::StateEnded(fsm);
  StopMoving();
}

}  // namespace quillmoor
