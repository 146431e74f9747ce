// The conditions on a fighter's numbers.

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/vocabulary/comparison.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"
#include "statuseffects/gauge.hpp"

namespace quillmoor {

// Compares one gauge of a fighter with a threshold. Init takes the threshold from the effect's
// row, and Evaluate reads the gauge afresh at each question, so a change in the maximum shows at
// once.
class LogicAttrCondition : public LogicConditionBase {
 public:
  enum class AttrValue { Current, Max };
  // Ratio divides by the maximum, so value is a fraction: 30 of 100 is compared as 0.3. Value
  // compares the 30 itself.
  enum class ValueType { Ratio, Value };

  CompareType compareType = CompareType::Equal;
  GaugeKind attrName = GaugeKind::HP;
  AttrValue attrValue = AttrValue::Current;
  ValueType valueType = ValueType::Ratio;
  float value = 0.0f;           ///< A row replaces it.
  bool checkEvenDying = false;  ///< Otherwise it fails at 0 HP.

 private:
  // Evaluate answers false both for a failed comparison and for a fighter at 0 HP, and an inverted
  // answer could not tell the two apart.
  bool canInvertResult() const override { return false; }

  // The gauge picks the column, so attrName has to be set before this runs. A row's value is taken
  // even if it is 0; without a row the configured value stays.
  void Init(FightableCharacter&) override {
    const StatusEffectData* row = effectData();
    if (!row) return;
    switch (attrName) {
      case GaugeKind::HP: value = row->attrConValueHP; break;
      case GaugeKind::SP: value = row->attrConValueSP; break;
      case GaugeKind::TP: value = row->attrConValueTP; break;
      case GaugeKind::Fury: value = row->attrConValueFury; break;
      case GaugeKind::Armor: value = row->attrConValueArmor; break;
    }
  }

  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    // Applies to each kind of gauge: a check on SP also fails at 0 HP unless checkEvenDying is
    // set.
    if (character.curHP() <= 0.0 && !checkEvenDying) return false;
    const auto [current, max] = ReadGauge(character, attrName);
    const double amount = attrValue == AttrValue::Max ? max : current;
    // In the designer's precision, so that 30 of 100 equals 0.3.
    return Compare(static_cast<float>(valueType == ValueType::Ratio ? amount / max : amount), compareType, value);
  }
};
ENGINE_ENUM(LogicAttrCondition::AttrValue, Current, Max)
ENGINE_ENUM(LogicAttrCondition::ValueType, Ratio, Value)

ENGINE_TYPE(LogicAttrCondition, LogicConditionBase) {
  type.Field("compareType", &LogicAttrCondition::compareType)
      .Field("attrName", &LogicAttrCondition::attrName)
      .Field("attrValue", &LogicAttrCondition::attrValue)
      .Field("valueType", &LogicAttrCondition::valueType)
      .Field("value", &LogicAttrCondition::value)
      .Field("checkEvenDying", &LogicAttrCondition::checkEvenDying);
}

/// On the hits of the combo beyond a base count: exactly so many, a multiple of so many, or fewer.
class ComboTimesCondition : public FixedCondition {
 public:
  // With a base of 10 and a check of 5, onComboTimes holds at a combo of 15 only, perComboTimes at
  // 15, 20, 25 and so on, and lessCommoTimes at anything up to 14.
  enum class CheckType { onComboTimes, perComboTimes, lessCommoTimes };

  CheckType checkType = CheckType::onComboTimes;
  int baseComboTimes = 0;
  int checkComboTimes = 0;  ///< A row replaces it.

 private:
  void Init(FightableCharacter&) override {
    if (const StatusEffectData* row = effectData()) checkComboTimes = row->checkComboTimes;
  }

  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    // Widened before the subtraction, so that a large count and a negative base cannot overflow an
    // int.
    const std::int64_t hits = std::int64_t{character.comboCount} - baseComboTimes;
    switch (checkType) {
      // The test for more than 0 keeps a check of 0 from holding at exactly the base count.
      case CheckType::onComboTimes: return hits > 0 && hits == checkComboTimes;
      // Zero is a multiple of every number, so hits must be above 0 or the base count itself would
      // pass. The test against 0 must come before the remainder, which is undefined for a divisor
      // of 0.
      case CheckType::perComboTimes: return hits > 0 && checkComboTimes != 0 && hits % checkComboTimes == 0;
      // There is no lower bound: a combo still below the base gives negative hits and passes any
      // check of 0 or more.
      case CheckType::lessCommoTimes: return hits < checkComboTimes;
    }
    return false;
  }
};
ENGINE_ENUM(ComboTimesCondition::CheckType, onComboTimes, perComboTimes, lessCommoTimes)

ENGINE_TYPE(ComboTimesCondition, FixedCondition) {
  type.Field("checkType", &ComboTimesCondition::checkType)
      .Field("baseComboTimes", &ComboTimesCondition::baseComboTimes)
      .Field("checkComboTimes", &ComboTimesCondition::checkComboTimes);
}

}  // namespace quillmoor
