#pragma once

#include "engine/host/input/key_code.hpp"
#include "statemachine/runner/base_trigger.hpp"

namespace engine {
class MeshAgent;
}

namespace quillmoor {

enum class IsAndIsNot { Is, IsNot };
ENGINE_ENUM(IsAndIsNot, Is, IsNot)

class CurrentStateTrigger : public BaseTrigger {
 public:
  Ref<BaseState> checkState;
  IsAndIsNot isOrNot = IsAndIsNot::Is;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }
};

/// Draws a state by weight; what the weights leave of 1 goes to `transitionState`.
class GoToRandomStateTrigger : public BaseTrigger {
 public:
  void ChangeToTransitionState(AIBehaviors& fsm) override;

  std::vector<Ref<BaseState>> states;
  std::vector<float> weights;  ///< By the same index; a missing one is 0.

 protected:
  bool CheckTransitionState() override;
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }

 private:
  Ref<BaseState> Draw() const;

  Ref<BaseState> result_;
};

/// Only holds sub-triggers.
class GroupTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override { return true; }
};

/// About the machine's own `health`, not a character's HP.
class HealthTrigger : public BaseTrigger {
 public:
  float healthThreshold = 50.0f;
};

class HighHealthTrigger : public HealthTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Also at the threshold.
class LowHealthTrigger : public HealthTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class IsAliveTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class IsOnOffMeshLinkTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<MeshAgent> navMeshAgent_;
};

class KeyDownTrigger : public BaseTrigger {
 public:
  KeyCode keycode = KeyCode::E;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class KeyUpTrigger : public BaseTrigger {
 public:
  KeyCode keycode = KeyCode::E;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
