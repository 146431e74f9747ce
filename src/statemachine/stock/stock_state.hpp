#pragma once

#include "statemachine/runner/base_state.hpp"

namespace quillmoor {

/// The base of the general-purpose states, which drive any object through its machine's own movement, sight and health.
/// The game's characters and projectiles do not use them.
class StockState : public BaseState {
 protected:
  /// Plays the state's sound.
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool Reason(AIBehaviors& fsm) override { return true; }
  void Action(AIBehaviors& fsm) override {}
  void StateEnded(AIBehaviors& fsm) override {}

  /// At the state's speeds.
  void MoveTo(AIBehaviors& fsm, Vector3 point) const;
  void StopAgent(AIBehaviors& fsm) const;
  /// Whether the machine's object is less than `distance` from the point.
  static bool IsWithin(const AIBehaviors& fsm, Vector3 point, float distance);
};

/// A stock state that does not act while it cools down.
class CooldownableState : public StockState {
 public:
  void TriggerCooldown();
  bool CoolDownFinished() const;

  void InitState(AIBehaviors& fsm, const InitParam* param) override;
  void HandleAction(AIBehaviors& fsm) override;

  float cooldownTime = 0.0f;  ///< Seconds.
  bool initResetsCooldown = true;
  bool switchStateIfStillCoolingDown = false;
  Ref<BaseState> stillCoolingDownState;
  bool hasCooldownLimit = false;
  int cooldownLimit = 3;  ///< It leaves once it has acted more often than this in one entry.
  Ref<BaseState> cooldownLimitExceededState;

 private:
  float cooledDownTime_ = 0.0f;
  int cooldowns_ = 0;
};

}  // namespace quillmoor
