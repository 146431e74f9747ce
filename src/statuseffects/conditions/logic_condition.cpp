/*
 * Evaluates simple conditions held as plain records. LogicCondition::Check passes the question to
 * the one part that its `type` selects, and the other parts are ignored, whatever they contain.
 * The parts read the character's present state or the caller's arguments and store nothing, so a
 * check can be repeated freely.
 */
#include "statuseffects/conditions/logic_condition.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(ValueCondition) {
  type.Field("valueType", &ValueCondition::valueType)
      .Field("compareType", &ValueCondition::compareType)
      .Field("targetRatio", &ValueCondition::targetRatio)
      .Field("checkEvenDying", &ValueCondition::checkEvenDying);
}

ENGINE_RECORD(BuffCondition) { type.Field("type", &BuffCondition::type); }
ENGINE_RECORD(BattleCondition) { type.Field("type", &BattleCondition::type); }

ENGINE_RECORD(LogicCondition) {
  type.Field("type", &LogicCondition::type)
      .Field("valueCondition", &LogicCondition::valueCondition)
      .Field("buffCondition", &LogicCondition::buffCondition)
      .Field("battleCondition", &LogicCondition::battleCondition);
}

// The HP guard covers the SP and fury gauges too: at 0 HP they also fail unless `checkEvenDying`
// is set.
bool ValueCondition::Check(const FightableCharacter& character) const {
  return (checkEvenDying || character.curHP() > 0.0) && Compare(GetCurrentRatio(character), compareType, targetRatio);
}

// Gives a fraction of the maximum, so 30 of 120 HP is 0.25 and `targetRatio` must use the same
// scale. The cast of the fury maximum keeps that division from being an integer one.
float ValueCondition::GetCurrentRatio(const FightableCharacter& character) const {
  switch (valueType) {
    case ValueType::HP: return static_cast<float>(character.curHP() / character.maxHP());
    case ValueType::SP: return character.curSP() / character.maxSP();
    case ValueType::Fury: return character.furyValue() / static_cast<float>(FightableCharacter::MAX_FURY_VALUE());
  }
  return 0.0f;
}

bool BuffCondition::Check(const FightableCharacter& character) const {
  switch (type) {
    case Type::AnyDebuff: return character.ContainsDebuff();
    case Type::AnyBlockBuff: return character.IsBlocked();
  }
  return false;
}

// Only the battle part looks at `args`, so callers that use the other types may leave it null.
bool LogicCondition::Check(const FightableCharacter& character, const CheckArgs* args) const {
  switch (type) {
    case ConditionType::None: return true;
    case ConditionType::ValueCondition: return valueCondition.Check(character);
    case ConditionType::BuffCondition: return buffCondition.Check(character);
    case ConditionType::BattleCondition: return battleCondition.Check(args);
  }
  return false;
}

}  // namespace quillmoor
