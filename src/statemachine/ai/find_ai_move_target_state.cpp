/*
 * Walks a character to the nearest available move target of the current room. Init picks the
 * target once for the entry, PreAction decides whether the walk may go on, and DoAction renews the
 * move order. The move agent's callback sets the flag that makes PreAction fail.
 */
#include "statemachine/ai/find_ai_move_target_state.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/room/room.hpp"
#include "statemachine/ai/ai_move_target.hpp"

namespace quillmoor {

namespace {

Ref<Transform> NearestMoveTarget(Vector3 position) {
  if (!Room::current) return nullptr;
  Ref<Transform> nearest;
  float least = Math::kInfinity;
  for (const Ref<AIMoveTargetBase>& target : Room::current->aiMoveTargets()) {
    if (!target || !target->IsAvaiable()) continue;
    // The strict comparison keeps the earlier of two targets that are equally far away.
    if (const float distance = Distance(position, target->GetTransform().GetPosition()); distance < least) {
      least = distance;
      nearest = target->GetTransform();
    }
  }
  return nearest;
}

}  // namespace

ENGINE_TYPE(FindAIMoveTargetState, CharacterBaseState) {}

void FindAIMoveTargetState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  // Left set from an earlier entry, the flag would make PreAction fail at once.
  targetReached_ = false;
  target_ = NearestMoveTarget(fsm.GetTransform().GetPosition());
}

bool FindAIMoveTargetState::PreAction(AIBehaviors& fsm) {
  // DoAction dereferences target_ without a test of its own and relies on this one.
  return CharacterBaseState::PreAction(fsm) && target_ && (isReplica() || character_->autoMovable()) && !targetReached_;
}

void FindAIMoveTargetState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  moveAgent().MoveTo(target_->GetPosition(), GetRealTimeSpeed(), rotationSpeed,
                     {this, &FindAIMoveTargetState::OnMoveToCompleted});
}

void FindAIMoveTargetState::OnMoveToCompleted(bool reached) {
  // A walk that ends short of the target finishes the state too, as `reached` is not looked at.
  if (!isReplica()) targetReached_ = true;
}

void FindAIMoveTargetState::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  StopMoving();
}

void FindAIMoveTargetState::StateEnded(AIBehaviors& fsm) {
  StopMoving();
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
