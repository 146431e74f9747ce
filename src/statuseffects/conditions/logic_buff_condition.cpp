/*
 * Asks whether a character carries certain status effects. Two of the checks go straight to the
 * character and ignore the other fields, while the rest share CountMatches, which looks up each
 * listed name and filters it by stacks and level. They differ only in how they judge the resulting
 * count.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/vocabulary/comparison.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

/// On the effects that a character carries.
class LogicBuffCondition : public LogicConditionBase {
 public:
  enum class CheckType {
    OwnsAnyDebuff,
    OwnsAnyBlockBuff,
    OwnsAnySpecifiedBuff,
    OwnsAllSpecifiedBuffs,
    OwnsNumberOfSpecifiedBuffs
  };

  struct BuffLevelRange {
    // Both ends at 0 mean any level. Otherwise both ends are inclusive and both apply: 2 to 4
    // accepts 3, but a `min` of 2 with `max` left at 0 accepts no level.
    bool Accepts(int level) const { return (min == 0 && max == 0) || (min <= level && level <= max); }

    int max = 0;
    int min = 0;
  };

  CheckType checkType = CheckType::OwnsAnyDebuff;
  std::vector<std::string> specifiedBuffs;
  std::vector<BuffLevelRange> specifiedBuffLevels;  ///< By index. An effect without a row is of level 0.
  int buffAccumulatedTimes = 0;  ///< An effect counts only when its extra stacks compare so with this.
  CompareType compareType = CompareType::Equal;
  int buffCount = 1;  ///< Exactly.

 private:
  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    switch (checkType) {
      case CheckType::OwnsAnyDebuff: return character.ContainsDebuff();
      case CheckType::OwnsAnyBlockBuff: return character.IsBlocked();
      // The empty list needs its own case, since its count of 0 would fail here. For
      // OwnsAllSpecifiedBuffs it passes unaided, as 0 equals 0.
      case CheckType::OwnsAnySpecifiedBuff: return specifiedBuffs.empty() || CountMatches(character) > 0;
      case CheckType::OwnsAllSpecifiedBuffs: return CountMatches(character) == std::ssize(specifiedBuffs);
      case CheckType::OwnsNumberOfSpecifiedBuffs: return CountMatches(character) == buffCount;
    }
    return false;
  }

  // Counts entries of the list rather than distinct effects, so a name listed twice can add 2.
  int CountMatches(const FightableCharacter& character) const {
    int count = 0;
    for (std::size_t i = 0; i < specifiedBuffs.size(); ++i) {
      const Ref<StatusEffect> effect = character.GetStatusEffect(specifiedBuffs[i]);
      // With the default fields, Equal and 0, an effect with 2 extra stacks is skipped although
      // the character carries it.
      if (!effect || !Compare(effect->accumulatedTimes(), compareType, buffAccumulatedTimes)) continue;
      const int level = effect->effectData ? effect->effectData->level : 0;
      // Names beyond the end of the level list accept any level, so the list may be shorter than
      // `specifiedBuffs` but must keep its order.
      if (i >= specifiedBuffLevels.size() || specifiedBuffLevels[i].Accepts(level)) ++count;
    }
    return count;
  }
};
ENGINE_ENUM(LogicBuffCondition::CheckType, OwnsAnyDebuff, OwnsAnyBlockBuff, OwnsAnySpecifiedBuff, OwnsAllSpecifiedBuffs,
            OwnsNumberOfSpecifiedBuffs)

ENGINE_RECORD(LogicBuffCondition::BuffLevelRange) {
  type.Field("max", &LogicBuffCondition::BuffLevelRange::max).Field("min", &LogicBuffCondition::BuffLevelRange::min);
}

ENGINE_TYPE(LogicBuffCondition, LogicConditionBase) {
  type.Field("checkType", &LogicBuffCondition::checkType)
      .Field("specifiedBuffs", &LogicBuffCondition::specifiedBuffs)
      .Field("specifiedBuffLevels", &LogicBuffCondition::specifiedBuffLevels)
      .Field("buffAccumulatedTimes", &LogicBuffCondition::buffAccumulatedTimes)
      .Field("compareType", &LogicBuffCondition::compareType)
      .Field("buffCount", &LogicBuffCondition::buffCount);
}

}  // namespace quillmoor
