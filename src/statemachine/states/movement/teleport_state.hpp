#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Jumps to a random spot beside the closest opponent. Where there is no ground it stays, and still takes its time.
class TeleportState : public CharacterBaseState {
 public:
  static constexpr int MAX_CALC_COUNT = 10;

  float preTime = 0.0f;   ///< Seconds before the jump.
  float postTime = 0.0f;  ///< Seconds after it.
  float radiusToCenterMin = 1.0f;
  float radiusToCenterMax = 2.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;

 private:
  void Teleport();

  bool teleportFinished_ = false;
  Ref<FightableCharacter> target_;
};

}  // namespace quillmoor
