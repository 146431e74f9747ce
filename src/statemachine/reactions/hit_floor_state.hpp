#pragma once

#include "statemachine/reactions/hit_base_state.hpp"

namespace quillmoor {

/// Slammed to the floor. Its two animations are those of falling and lying.
class HitFloorState : public HitBaseState {
 public:
  enum class Status { Down, Ground };

  struct Args {
    float fallSpeed = 10.0f;
  };

  Status status() const { return status_; }
  bool IsAbleToDodgeFloor() override { return status_ == Status::Ground; }

  Args argsMin, argsMed, argsMax;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  Args curArgs_;
  Status status_ = Status::Down;
};

}  // namespace quillmoor
