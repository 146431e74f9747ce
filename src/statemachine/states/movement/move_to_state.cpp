/*
 * Walks a character to a transform and then enters callbackState. The target travels through
 * initParam: a master writes it there at entry and a replica reads it back, so both must use the
 * same keys. DoAction plans the walk anew each time, because the target may move, until the
 * agent's callback or the distance test sets moveCompleted_ and PreAction fails.
 */
#include "statemachine/states/movement/move_to_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/fighting/entry_parameters.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kTargetName = "targetName";
constexpr std::string_view kRelativeOffset = "relativeOffset";
constexpr std::string_view kOffsetToTarget = "offsetToTarget";

}  // namespace

ENGINE_TYPE(MoveToState, CharacterBaseState) {
  type.Field("callbackState", &MoveToState::callbackState)
      .Field("targetTr", &MoveToState::targetTr)
      .Field("offsetToTarget", &MoveToState::offsetToTarget)
      .Field("relativeOffset", &MoveToState::relativeOffset)
      .Field("adjustedDistanceThresholdToTarget", &MoveToState::adjustedDistanceThresholdToTarget);
}

void MoveToState::Setup(Ref<Transform> target, Vector3 offset, bool relative, float distanceThresholdToTarget,
                        Ref<BaseState> nextState) {
  targetTr = target;
  offsetToTarget = offset;
  relativeOffset = relative;
  adjustedDistanceThresholdToTarget = distanceThresholdToTarget;
  callbackState = nextState;
}

void MoveToState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  moveCompleted_ = false;
  isReplica() ? ReadTarget() : WriteTarget();
}

void MoveToState::WriteTarget() {
  if (!targetTr) return;
  // A character goes in by WriteTargetParam, another object by its name alone, so that name has to
  // be one the scene lookup can find.
  if (const auto target = targetTr->GetComponent<Character>()) {
    WriteTargetParam(*target);
  } else {
    initParam.Set(kTargetName, targetTr->GetName());
  }
  initParam.Set(kRelativeOffset, relativeOffset);
  initParam.Set(kOffsetToTarget, offsetToTarget);
}

void MoveToState::ReadTarget() {
  // Cleared first, or a failed lookup would leave the target of the last entry in place.
  targetTr = nullptr;
  if (initParam.Contains(kTargetParam)) {
    if (const auto target = ReadTargetParam()) targetTr = target->GetTransform();
  } else if (const std::string* targetName = initParam.Get(kTargetName).GetIf<std::string>()) {
    if (const auto target = RoomStatic::FindSceneObject(*targetName, false, true)) targetTr = target->GetTransform();
  }
  if (!targetTr) return;
  relativeOffset = initParam.Get(kRelativeOffset).AsOr<bool>();
  offsetToTarget = EntryParameters::GetVector(initParam, kOffsetToTarget);
}

bool MoveToState::PreAction(AIBehaviors& fsm) {
  return CharacterBaseState::PreAction(fsm) && UtilEx::IsValid(targetTr) && !moveCompleted_;
}

void MoveToState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (!targetTr) return;
  const Vector3 target = targetTr->GetPosition();
  // With an offset of (0, 0, 2) a relative aim stays 2 along the target's own z axis and turns
  // with it; otherwise it is 2 along the world's.
  const Vector3 aim = target + (relativeOffset ? targetTr->TransformDirection(offsetToTarget) : offsetToTarget);
  moveAgent().MoveTo(aim, GetRealTimeSpeed(), rotationSpeed, {this, &MoveToState::OnMoveToCompleted});
  // Measured to the target, not to the aim: with an offset of 3 and a threshold of 1 this fails at
  // the aimed spot, and the agent's callback completes the walk.
  if (Distance(target, character_->GetTransform().GetPosition()) <= adjustedDistanceThresholdToTarget) {
    OnMoveToCompleted(true);
  }
}

void MoveToState::OnMoveToCompleted(bool reached) {
  // A failed walk completes the state just as an arrival does.
  if (!isReplica()) moveCompleted_ = true;
}

void MoveToState::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  StopMoving();
  if (callbackState) fsm.ChangeActiveState(callbackState);
}

void MoveToState::StateEnded(AIBehaviors& fsm) {
  StopMoving();
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
