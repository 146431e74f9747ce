#include "statemachine/triggers/character_base_trigger.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(CharacterBaseTrigger, BaseTrigger) {}

void CharacterBaseTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  if (FindRequired(character_, fsm, *this)) fightableCharacter_ = Cast<FightableCharacter>(character_);
}

}  // namespace quillmoor
