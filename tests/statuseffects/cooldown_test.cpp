/*
 * Checks how skills and dodges become ready again: by time, by hits landed, or by effects that
 * lend charges. The fixture loads two skills, one that waits ten seconds and one that is charged
 * by hits, and a hero whose bonuses alter the waiting. References to the cooldown data stay live,
 * so tests cast, step time and read the same object again.
 */
#include "characters/player/skill_lookups.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

class Cooldowns : public StatusTest {
 protected:
  Cooldowns() {
    // Quarter seconds and quarter bonuses are exact in binary, so results can be compared with
    // EXPECT_EQ.
    step = 0.25f;
    SkillDataManager::InitInitiativeData(Eval<ScriptTable>(R"({
      {skillID = 1, level = 1, cdTime = 10},
      {skillID = 2, level = 1, hitsRequirement = 10, maxStoreTimes = 2}})"));
    timed = *SkillDataManager::FindInitiativeRow({1, 1});
    // This changes the fixture's copy, not the loaded row.
    timed.cdAdjustable = true;
    charged = *SkillDataManager::FindInitiativeRow({2, 1});
    bearer = hero = MakeHero(1, "maxDodgeTimes = 3, cdTimeBonus = 0.25, skillCDRecBonus = 0.25");
  }

  CooldownStatus& cooldown() const { return *hero->cooldown; }

  Ref<Player> hero;
  SkillInitiativeData timed, charged;
};

TEST_F(Cooldowns, BonusesShortenAndHastenACooldown) {
  const auto& skill = cooldown().GetSkillCooldownData(timed);
  EXPECT_TRUE(skill.IsCastable());
  cooldown().OnCastSkill(timed, 4.7f);
  // The bonus cuts a quarter. A time given with the cast loses its fraction first: 4 * 0.75 = 3.
  // The next cast uses the row: 10 * 0.75 = 7.5.
  EXPECT_EQ(skill.cdTime, 3.0f);
  cooldown().OnCastSkill(timed);
  EXPECT_EQ(skill.cdTime, 7.5f);

  const auto haste = std::make_shared<EncryptedCharacterEnhancement>();
  haste->skillCDRecEnh = 0.25f;
  hero->RegisterEnhancement("haste", haste);
  // Bonus and enhancement add up to a rate of 1.5, so 4.75 seconds take off 7.125 of 7.5. The next
  // step takes the remaining 0.25 * 1.5 = 0.375.
  StepSeconds(4.75f);
  EXPECT_EQ(cooldown().GetCooldownTime(timed), 0.375f);
  EXPECT_FALSE(skill.IsCastable());
  Step();
  EXPECT_TRUE(skill.IsCastable());
}

TEST_F(Cooldowns, HitsChargeASkillUpToItsMaximum) {
  const auto& skill = cooldown().GetSkillCooldownData(charged);
  cooldown().OnCastSkill(charged);
  EXPECT_FALSE(skill.IsCastable());

  const auto ease = std::make_shared<EncryptedCharacterEnhancement>();
  ease->reqHitsValueEnh = -0.25f;
  hero->RegisterEnhancement("ease", ease);
  Step();
  // The requirement falls to 10 * 0.75 = 7.5, so 9 hits give one charge and leave 1.5. A bonus of
  // 0.5 then adds half of the missing 6. At two charges further hits are dropped.
  cooldown().IncreaseHitValue(9);
  EXPECT_EQ(std::pair(skill.storeTimes, skill.hitsValue), std::pair(1, 1.5f));
  cooldown().IncreaseHitValueByBonus(0.5f);
  EXPECT_EQ(std::pair(skill.storeTimes, skill.hitsValue), std::pair(1, 4.5f));
  cooldown().IncreaseHitValue(50);
  cooldown().IncreaseHitValue(5);
  EXPECT_EQ(std::pair(skill.storeTimes, skill.hitsValue), std::pair(2, 0.0f));
}

TEST_F(Cooldowns, DodgesComeBackOneAtATime) {
  auto& dodge = cooldown().GetDodgeCooldownData();
  dodge.OnCast();
  StepSeconds(2.0f);
  dodge.OnCast();
  // The second dodge does not restart the five-second wait begun by the first. When that ends, one
  // dodge returns and a new wait begins.
  EXPECT_EQ(std::pair(dodge.storeTimes, dodge.cdTime), std::pair(1, 3.0f));
  StepSeconds(3.0f);
  EXPECT_EQ(std::pair(dodge.storeTimes, dodge.cdTime), std::pair(2, 5.0f));
  Step();
  // Only whole dodges count, so 2.9 adds 2 and lifts the store to 4, above its usual 3. A store
  // that is already full takes nothing from the second call.
  cooldown().RecoverDodge(2.9f);
  cooldown().RecoverDodge(1.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(std::pair(dodge.storeTimes, dodge.cdTime), std::pair(4, 5.0f));
}

TEST_F(Cooldowns, AnAssistSkillWaitsForItsPartner) {
  // Slot 4 is the assist slot.
  RunLua("LuaFunctionHelper.GetEquippedSkillSlotIndex = function() return 4 end");
  MakeHero(2);
  cooldown().OnCastSkill(timed);
  Step();
  EXPECT_EQ(cooldown().GetCooldownTime(timed), 7.5f);
  const Ref<Player> partner = MakeHero(3);
  StepSeconds(2.0f);
  partner->isDead = true;
  StepSeconds(2.0f);
  // The wait moved only while the third hero lived: 2 seconds at a rate of 1.25 take 7.5 to 5.
  EXPECT_EQ(cooldown().GetCooldownTime(timed), 5.0f);
}

TEST_F(Cooldowns, EffectsLendChargesAndTakeThemBack) {
  DefineLasting(
      "Deep", R"(ChangeSkillMaxTimesLogic: {}, ChangeDodgeMaxTimesLogic: {}, TriggerActionLogic: {triggerOnStart: true},
                           DodgeRecoverAction: {}, IncreaseHitsValueAction: {valueType: Ratio})");
  DefineLasting("Free", "FreeSkillLogic: {}");
  AddRows(
      "{name = 'Deep', level = 1, triggerRatio = 1, skillTimes = 4, dodgeTimes = 5, dodgeRecoverTimes = 2, "
      "hitsValueEnh = 3}");
  const auto& skill = cooldown().GetSkillCooldownData(charged);
  const auto& dodge = cooldown().GetDodgeCooldownData();
  Add("Deep", 1);
  EXPECT_EQ(std::pair(skill.storeTimes, dodge.storeTimes), std::pair(4, 5));
  Remove("Deep");
  // The skill falls to 1, below its restored maximum of 2, so its charges are not merely cut to
  // the limit. Dodges return to their full 3.
  EXPECT_EQ(std::pair(skill.storeTimes, dodge.storeTimes), std::pair(1, 3));
  EXPECT_EQ(std::pair(skill.maxStoreTimes, dodge.maxStoreTimes), std::pair(2, 3));

  Add("Free");
  // A cast under Free uses no charge. The same cast after its removal spends the only one.
  cooldown().OnCastSkill(charged);
  Step();
  EXPECT_TRUE(skill.IsCastable());
  Remove("Free");
  cooldown().OnCastSkill(charged);
  Step();
  EXPECT_FALSE(skill.IsCastable());
}

}  // namespace
}  // namespace quillmoor
