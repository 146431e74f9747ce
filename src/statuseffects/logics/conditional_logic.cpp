/*
 * Sets the conditions up for the bearer and effect at the start; each later evaluation samples
 * them first, then asks them without a hit to judge by.
 */
#include "statuseffects/logics/conditional_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(ConditionalLogic, CharacterBaseLogic) { type.Field("conditions", &ConditionalLogic::conditions); }

void ConditionalLogic::OnStart() { InitConditions(conditions, *character_, *statusEffect_); }

bool ConditionalLogic::UpdateAndEvaluateConditions() {
  UpdateConditions(conditions, *character_);
  return ConditionsHold(conditions, *character_, ConditionArgs::INVALID);
}

}  // namespace quillmoor
