#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Wanders at random for as long as the character carries a status effect, and takes that off when it is left.
class MessState : public CharacterBaseState {
 public:
  float minTime = 1.0f;  ///< Seconds between turns.
  float maxTime = 3.0f;
  float minRotAngle = 60.0f;  ///< Degrees of a turn, to either side.
  float maxRotAngle = 180.0f;
  std::string buffName;  ///< The entry parameter of the same name replaces it.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  void ResetMoveTime();
  void ResetMoveDirection();

  float moveTime_ = 0.0f;
  Vector3 moveDir_;
};

}  // namespace quillmoor
