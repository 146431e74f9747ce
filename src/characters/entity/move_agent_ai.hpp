#pragma once

#include "characters/entity/character_move_agent.hpp"
#include "engine/navigation/path_agent.hpp"

namespace quillmoor {

/// A path agent that can rest, and that counts being stuck as having arrived.
class RichAIEx : public PathAgent {
 public:
  RichAIEx();

  bool paused() const { return paused_; }
  /// Going on after a pause plans afresh.
  void SetPaused(bool paused);

  void Tick() override;

  bool finishWhenBlocked = true;
  int MAX_BLOCK_FRAME = 20;  ///< Frames in a row without getting anywhere.
  Event<> onTargetReached;

 private:
  void OnTargetReached() override;
  bool CheckBlock();

  bool paused_ = true;
  int blockedFrame_ = 0;
  Vector3 lastPosition_;
};

/// The move agent of AI characters, which walks to its targets along planned paths.
class MoveAgentAI : public CharacterMoveAgent {
 public:
  using CharacterMoveAgent::MoveTo;
  void MoveTo(Vector3 target, float moveSpeed, float rotationSpeed,
              MoveToCompletedCallback callback = nullptr) override;
  void ResetMoveSpeed(float moveSpeed) override { richAi->maxSpeed = moveSpeed; }
  void Stop() override;

  void Created() override;
  void Destroyed() override;

  Ref<RichAIEx> richAi;  ///< Found on creation.

 private:
  void UpdateByGravity() override;
  void OnTargetReached() { FinishWalk(true); }
  void FinishWalk(bool reached);

  Ref<Transform> richAiTarget_;  ///< None outside a room for an agent without a parent, which then cannot walk.
  MoveToCompletedCallback onMoveToCompleted_;
};

}  // namespace quillmoor
