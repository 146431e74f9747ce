#pragma once

#include "statemachine/reactions/hit_base_state.hpp"

namespace quillmoor {

/// Knocked away: the character faces its attacker and slides backwards, ever more slowly, while it falls.
class HitFlyState : public HitBaseState {
 public:
  struct Args {
    float fallSpeed = 10.0f;
    float backSpeed = 10.0f;  ///< At the start.
    float backTime = 1.0f;    ///< Seconds until it is at rest.
  };

  bool IsOnGround() const { return isOnGround(); }

  Args argsMin, argsMed, argsMax;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;
  bool CanRestoreStatus() override { return stateTime_ > curArgs_.backTime && HitBaseState::CanRestoreStatus(); }

 private:
  Args curArgs_;
  float actualBackSpeed_ = 0.0f;  ///< Along the character's forward, so negative.
  float backAcceleration_ = 0.0f;
  bool lastFrameIsOnGround_ = false;
};

}  // namespace quillmoor
