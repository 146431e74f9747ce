#pragma once

#include "statuseffects/conditions/logic_condition_base.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Base of the logics that work only while their conditions hold.
class ConditionalLogic : public CharacterBaseLogic {
 public:
  void OnStart() override;

  ConditionList conditions;  ///< Any one of them is enough.

 protected:
  /// Once for each update: lets the conditions take their samples, and asks them.
  bool UpdateAndEvaluateConditions();
};

}  // namespace quillmoor
