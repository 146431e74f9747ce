/*
 * Walks a character by moving a target object and letting a path agent steer to it. MoveTo places
 * the target, wakes the agent and stores the callback. Arrival, or too many frames without
 * progress, pauses the agent and comes back through its event to FinishWalk with true, while Stop
 * ends there with false.
 */
#include "characters/entity/move_agent_ai.hpp"

#include "engine/core/format.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(RichAIEx, PathAgent) {
  type.Field("finishWhenBlocked", &RichAIEx::finishWhenBlocked).Field("MAX_BLOCK_FRAME", &RichAIEx::MAX_BLOCK_FRAME);
}

ENGINE_TYPE(MoveAgentAI, CharacterMoveAgent) {}

RichAIEx::RichAIEx() {
  repeatedlySearchPaths = true;
  repathInterval = 0.2f;
  endReachedDistance = 0.2f;
  acceleration = 30.0f;
  slowdownTime = 0.2f;
}

void RichAIEx::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused || paused) return;
  DropPath();
  SearchPath();
  blockedFrame_ = 0;
  lastPosition_ = Vector3::zero;
}

void RichAIEx::Tick() {
  if (paused_) return;
  PathAgent::Tick();
  // If the base tick has just arrived and set the pause, the second test keeps the same arrival
  // from being reported again.
  if (!paused_ && finishWhenBlocked && CheckBlock()) OnTargetReached();
}

void RichAIEx::OnTargetReached() {
  PathAgent::OnTargetReached();
  // Set before the event goes out, so that a listener which starts the next walk finds the agent
  // paused and wakes it. Pausing afterwards would halt that new walk.
  paused_ = true;
  onTargetReached();
}

bool RichAIEx::CheckBlock() {
  constexpr float kLeastSpeed = 0.1f, kLeastStep = 0.002f;
  if (std::abs(maxSpeed) < kLeastSpeed) return false;
  const Vector3 position = GetTransform().GetPosition();
  // Counts steps shorter than 0.002 in a row, and a longer one starts again from 0. With a limit
  // of 20, the twentieth short step in a row ends the walk.
  blockedFrame_ = Distance(position, std::exchange(lastPosition_, position)) < kLeastStep ? blockedFrame_ + 1 : 0;
  return blockedFrame_ >= MAX_BLOCK_FRAME;
}

void MoveAgentAI::Created() {
  CharacterMoveAgent::Created();
  const Ref<SceneObject> group = RoomStatic::FindSceneObject("RichAITargetGroup", false, false);
  if (const Ref<Transform> parent = group ? Ref(&group->GetTransform()) : GetTransform().GetParent()) {
    richAiTarget_ = SceneObject::Create(Format("{0} target", GetName()), parent)->GetTransform();
  }

  richAi = GetComponent<RichAIEx>();
  richAi->target = richAiTarget_;
  richAi->gravity = gravity;
  richAi->groundMask = groundMask;
  richAi->onTargetReached += {this, &MoveAgentAI::OnTargetReached};
}

void MoveAgentAI::Destroyed() {
  if (richAi) richAi->onTargetReached -= {this, &MoveAgentAI::OnTargetReached};
  if (richAiTarget_) Destroy(richAiTarget_->GetObject());
}

void MoveAgentAI::MoveTo(Vector3 target, float moveSpeed, float rotationSpeed, MoveToCompletedCallback callback) {
  if (!richAiTarget_) return;
  // The target moves first, because going on after a pause plans the path at once.
  richAiTarget_->SetPosition(target);
  richAi->SetPaused(false);
  richAi->maxSpeed = moveSpeed;
  richAi->rotationSpeed = rotationSpeed;
  onMoveToCompleted_ = std::move(callback);
}

void MoveAgentAI::Stop() {
  CharacterMoveAgent::Stop();
  if (richAi) richAi->SetPaused(true);
  FinishWalk(false);
}

void MoveAgentAI::UpdateByGravity() {
  if (richAi->paused()) return CharacterMoveAgent::UpdateByGravity();
  richAi->gravity = gravityEnabled ? gravity : Vector3::zero;
}

void MoveAgentAI::FinishWalk(bool reached) {
  // Cleared before the call, so a callback that starts another walk does not lose the one it
  // stores, and a second finish has nothing to call.
  if (const MoveToCompletedCallback callback = std::exchange(onMoveToCompleted_, nullptr)) callback(reached);
}

}  // namespace quillmoor
