/*
 * Moves a machine, or holds it still, according to its active state: idling, fleeing, following,
 * helping or seeking. Action gives the move order, and Reason, where overridden, checks for
 * arrival and switches to the configured next state. In these states Reason returns false exactly
 * when it has asked for such a change. Targets are kept in members between calls, so Reason often
 * judges a target that an earlier call has chosen.
 */
#include "statemachine/stock/stock_movement_states.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

namespace {

// Turns tagged objects into the list of transforms that GetClosestPlayer takes, which lets that
// search serve for refuges and seek items as well as players.
std::vector<Ref<Transform>> FindTagged(std::string_view tag) {
  std::vector<Ref<Transform>> found;
  for (const Ref<SceneObject>& object : SceneObject::FindAllWithTag(tag)) found.emplace_back(object->GetTransform());
  return found;
}

}  // namespace

ENGINE_TYPE(IdleState, StockState) { type.Field("rotatesTowardTarget", &IdleState::rotatesTowardTarget); }

ENGINE_TYPE(FleeState, StockState) {
  type.Field("startFleeDistance", &FleeState::startFleeDistance)
      .Field("fleeMode", &FleeState::fleeMode)
      .Field("fleeTargetTag", &FleeState::fleeTargetTag)
      .Field("fleeToTarget", &FleeState::fleeToTarget)
      .Field("fleeDirection", &FleeState::fleeDirection)
      .Field("directionSeekDistance", &FleeState::directionSeekDistance)
      .Field("fleeTargetReachedState", &FleeState::fleeTargetReachedState)
      .Field("distanceToTargetThreshold", &FleeState::distanceToTargetThreshold);
}

ENGINE_TYPE(FollowState, StockState) {
  type.Field("followMode", &FollowState::followMode)
      .Field("targetToFollow", &FollowState::targetToFollow)
      .Field("chaseSpeed", &FollowState::chaseSpeed)
      .Field("startChaseDistance", &FollowState::startChaseDistance)
      .Field("breakChaseDistance", &FollowState::breakChaseDistance)
      .Field("chaseDuration", &FollowState::chaseDuration)
      .Field("horizontalMove", &FollowState::horizontalMove)
      .Field("verticalMove", &FollowState::verticalMove)
      .Field("stopWhenTargetReached", &FollowState::stopWhenTargetReached)
      .Field("passingDistance", &FollowState::passingDistance);
}

ENGINE_TYPE(HelpState, StockState) {
  type.Field("withinHelpPointDistance", &HelpState::withinHelpPointDistance)
      .Field("helpPoint", &HelpState::helpPoint)
      .Field("helpPointReachedState", &HelpState::helpPointReachedState);
}

ENGINE_TYPE(SeekState, StockState) {
  type.Field("specifySeekTarget", &SeekState::specifySeekTarget)
      .Field("seekItemsWithTag", &SeekState::seekItemsWithTag)
      .Field("seekTarget", &SeekState::seekTarget)
      .Field("seekTargetReachedState", &SeekState::seekTargetReachedState)
      .Field("distanceToTargetThreshold", &SeekState::distanceToTargetThreshold)
      .Field("destroyTargetWhenReached", &SeekState::destroyTargetWhenReached);
}

// Places a helper object one unit straight ahead and turns the agent toward it, so the machine
// keeps the direction it faces on entry. The helper lasts until StateEnded, which must run to
// remove it.
void IdleState::Init(AIBehaviors& fsm, const InitParam* param) {
  targetRotationObject_ = SceneObject::Create("RotationTarget", fsm.GetTransform());
  targetRotationObject_->GetTransform().SetPosition(fsm.GetTransform().GetPosition() + fsm.GetTransform().Forward());
  fsm.RotateAgent(targetRotationObject_->GetTransform(), rotationSpeed);
  fsm.PlayAudio();
}

void IdleState::Action(AIBehaviors& fsm) {
  // Without rotation toward a target, the stop order is repeated on each Action.
  if (!rotatesTowardTarget) StopAgent(fsm);
}

void IdleState::StateEnded(AIBehaviors& fsm) { Destroy(targetRotationObject_); }

// Collects the refuges once per entry, so objects tagged later are not considered until the state
// is entered again.
void FleeState::Init(AIBehaviors& fsm, const InitParam* param) {
  fsm.PlayAudio();
  refuges_ = FindTagged(fleeTargetTag);
  // Otherwise Reason could find the machine still close to the target of an earlier stay and leave
  // at once, before Action has chosen a new one.
  currentTarget_ = nullptr;
}

// Arrival can be noticed only after Action has set currentTarget_. In Direction mode no target is
// chosen, so after a fresh entry in that mode this state does not end itself.
bool FleeState::Reason(AIBehaviors& fsm) {
  if (!currentTarget_ || !IsWithin(fsm, currentTarget_->GetPosition(), distanceToTargetThreshold)) return true;
  fsm.ChangeActiveState(fleeTargetReachedState);
  return false;
}

void FleeState::Action(AIBehaviors& fsm) {
  switch (fleeMode) {
    // Chosen anew on each Action, so the machine may change its refuge on the way when another
    // becomes nearer.
    case FleeMode::NearestTaggedObject: currentTarget_ = fsm.GetClosestPlayer(refuges_).target; break;
    case FleeMode::FixedTarget:
      if (!fleeToTarget) Log::Warning("Flee To Target isn't set for FleeState");
      currentTarget_ = fleeToTarget;
      break;
    case FleeMode::Direction:
      // The goal is worked out from the present position and so keeps moving ahead of the machine.
      // fleeDirection is not normalized: (0, 0, 2) with a directionSeekDistance of 3 puts it 6
      // units away.
      return MoveTo(fsm, fsm.GetTransform().GetPosition() + fleeDirection * directionSeekDistance);
    case FleeMode::AwayFromNearestPlayer: return;
  }
  fsm.MoveAgent(currentTarget_, movementSpeed, rotationSpeed);
}

void FollowState::Init(AIBehaviors& fsm, const InitParam* param) {
  fsm.PlayAudio();
  // Until a player is sighted, the goal is the machine's own place at entry and not a location
  // remembered from an earlier stay.
  lastSightedLocation_ = fsm.GetTransform().GetPosition();
}

void FollowState::Action(AIBehaviors& fsm) {
  lastSightedPlayer_ = fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms()).target;
  // When sight is lost, lastSightedPlayer_ becomes null but the location stays, so the machine
  // still goes to where the player was last seen.
  if (lastSightedPlayer_) lastSightedLocation_ = lastSightedPlayer_->GetPosition();
  fsm.MoveAgent(lastSightedLocation_, followMode == FollowMode::Chase ? chaseSpeed : movementSpeed, rotationSpeed);
}

// Without a helpPointReachedState the arrival check is skipped, and the machine stays in this
// state at the help point.
bool HelpState::Reason(AIBehaviors& fsm) {
  if (!helpPointReachedState || !IsWithin(fsm, helpPoint, withinHelpPointDistance)) return true;
  fsm.ChangeActiveState(helpPointReachedState);
  return false;
}

// Works in two steps: a call without a target only searches, and the arrival check begins with the
// next call. If nothing carries the tag, seekTarget stays empty and the search is repeated on each
// call. A target that is found is kept, even when a nearer object turns up later.
bool SeekState::Reason(AIBehaviors& fsm) {
  if (!seekTarget) {
    seekTarget = fsm.GetClosestPlayer(FindTagged(seekItemsWithTag)).target;
    return true;
  }
  if (!IsWithin(fsm, seekTarget->GetPosition(), distanceToTargetThreshold)) return true;
  // Must come before the state change, while seekTarget still names the object that was reached.
  if (destroyTargetWhenReached) Destroy(seekTarget->GetObject());
  fsm.ChangeActiveState(seekTargetReachedState);
  return false;
}

void SeekState::Action(AIBehaviors& fsm) { fsm.MoveAgent(seekTarget, movementSpeed, rotationSpeed); }

}  // namespace quillmoor
