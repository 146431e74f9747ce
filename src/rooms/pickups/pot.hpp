#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class AIBehaviors;

/// Breaks at the first touch of its trigger. The collision matrix decides what can touch it.
class Pot : public Component {
 public:
  bool isBroken() const { return isBroken_; }

  void Created() override;
  void TriggerEntered(Collider& other) override;

  int potID = 0;                             ///< Above 0, breaking asks the scripts for a reward.
  std::vector<std::string> breakStateNames;  ///< Its machine changes to one of these, at random.

 private:
  Ref<AIBehaviors> fsm_;
  bool isBroken_ = false;
};

}  // namespace quillmoor
