#pragma once

#include "statemachine/runner/animation_based_state.hpp"

namespace quillmoor {

/// Announces itself with a messenger event without arguments.
class SendEventState : public AnimationBasedState {
 public:
  std::string eventName;
  bool sendOnInit = false;
  bool sendOnEnd = true;  ///< When it finishes, not when it is cut short.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void OnStateFinished(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
