/*
 * Checks how numbers and cell texts from tables turn into enumerations, flag bits and small
 * records, including the answers for input that matches nothing. The cases call the converters
 * directly and share no state.
 */
#include <gtest/gtest.h>

#include "foundation/settings/game_consts.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"
#include "foundation/vocabulary/converters.hpp"

namespace quillmoor {
namespace {

TEST(Vocabulary, TableNumbersBecomeEnumerationsAndBits) {
  // Bit 31 is the sign bit, so a flag holding it alone equals the smallest int.
  constexpr int bit31 = std::numeric_limits<int>::min();
  EXPECT_EQ(AttackTypeConverter::From(3), AttackType::BuffAttack);
  EXPECT_EQ(AttackTypeConverter::From(9), AttackType::PhysicalAttack);
  EXPECT_EQ(AttackTypeConverter::ToFlag(AttackType::FuryAttack), AttackFlag::FurySkill);
  EXPECT_EQ(SkillTypeConverter::From(3), AttackSkillType::MeleeSkill);
  EXPECT_EQ(SkillSlotIndexConverter::ToFlag(4), SkillSlotIndexFlag::AssistSkill);
  EXPECT_EQ(ToUnderlying(SkillSlotIndexConverter::ToFlag(-1)), 0);
  EXPECT_EQ(MonsterTypeConverter::ToFlag(3), MonsterTypeFlag::Boss);
  EXPECT_EQ(ToUnderlying(PropertyConverter::ToFlag(CharacterProperty::None)), bit31);
  EXPECT_EQ(ToUnderlying(WeaponTypeConverter::ToFlag(WeaponType::Hammer)), 4096);
  EXPECT_EQ(ToUnderlying(WeaponTypeConverter::ToFlag(WeaponType::Handgun)), bit31);
}

TEST(Vocabulary, ComboStatesMapToTheirStepAndBack) {
  using namespace GameConsts::AttackStates;
  EXPECT_EQ(GetID("Attack04"), 4);
  // Without the prefix the number is not accepted, and 0 stands for no step.
  EXPECT_EQ(GetID("4"), 0);
  EXPECT_EQ(GetName(6), "Attack06");
  EXPECT_EQ(GetName(0), "");
}

TEST(Vocabulary, BonusEffectCellNeedsANameAndThreeParts) {
  StatusEffectBonusEffect bonus;
  ASSERT_TRUE(bonus.Parse("burn~0.5~3~1"));
  EXPECT_EQ(bonus, (StatusEffectBonusEffect{"burn", 0.5f, 3, true}));
  // The same object still holds true from the text before, so this shows that a missing fourth
  // part resets the flag.
  ASSERT_TRUE(bonus.Parse("burn~0.5~3"));
  EXPECT_FALSE(bonus.autoRemove);
  EXPECT_FALSE(bonus.Parse("burn~0.5"));
  EXPECT_FALSE(bonus.Parse("~0.5~3"));
}

}  // namespace
}  // namespace quillmoor
