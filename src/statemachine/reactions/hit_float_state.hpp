#pragma once

#include "statemachine/reactions/hit_base_state.hpp"

namespace quillmoor {

/// Knocked up into the air. Its three animations are those of rising, falling and lying.
class HitFloatState : public HitBaseState {
 public:
  enum class Status { Up, Down, Ground };

  struct Args {
    float raiseSpeed = 6.0f;
    float raiseSpeedRandom = 0.1f;  ///< The speed is this share lower, or higher, or neither.
  };

  Status status() const { return status_; }
  /// Whether any hit keeps the character in the air.
  bool CanLoopFloat() const { return status_ != Status::Ground; }
  bool IsAbleToDodgeFloor() override { return status_ == Status::Ground; }

  Args argsMin, argsMed, argsMax;
  float raiseSpeedCon = 3.0f;  ///< When a hit without a reaction of its own renews the float.
  float fallAcceleration = 20.0f;
  float initHeightFactor = 0.5f;    ///< The float starts at least this many body heights above the ground,
  float maxFloatingHeight = 10.0f;  ///< and never gets higher than this.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  float CalcRaiseSpeed(const AIBehaviors& fsm) const;
  void SetHeight(float height);

  Status status_ = Status::Up;
  float raiseSpeed_ = 0.0f;
  float heightLimitation_ = 0.0f;
  float timeOffset_ = 0.0f;  ///< Skips the part of the curve that would lie above the ceiling.
};

}  // namespace quillmoor
