#pragma once

#include "statemachine/runner/base_trigger.hpp"

namespace quillmoor {

class Character;
class FightableCharacter;

/// A trigger about the character of its machine. Without one, every arming logs an error.
class CharacterBaseTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;

  Ref<Character> character_;
  Ref<FightableCharacter> fightableCharacter_;  ///< The same character, if it fights.
};

}  // namespace quillmoor
