/*
 * Tests what a hero's skills do, from the lookup of their data to the cooldowns, fury, effects,
 * bonuses and pets that follow from it. Lookups go through SkillDataManager, which puts questions
 * to Lua functions and keeps many of the answers, so a test installs its own functions before the
 * lookup or the hero that depends on them. Some tests call the lookups from C++ and others from
 * Lua, against the same tables. The remaining tests act on a Player directly, by casting, changing
 * state or adding status effects, and read the result back from the hero or from recorded
 * messages.
 */
#include "characters/player/skill_lookups.hpp"
#include "replication/character_sync_manager.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using namespace SkillDataManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HeroSkills : public HeroTest {
 protected:
  // Filled by each successful lookup. A failed one leaves the previous contents in place, so check
  // the returned flag before reading it.
  SkillInitiativeData skill;
};

// Failures are remembered as well as successes: "Idle" and the empty slot 1 find nothing, yet the
// second pass over the same six calls puts no further question to the scripts.
TEST_F(HeroSkills, TheScriptsAreAskedOnceAndLaterLookupsAllocateNothing) {
  const Ref<Player> hero = MakeFoe({0, 0, 5});
  SkillDetail detail;
  const auto lookUp = [&] {
    EXPECT_TRUE(GetSkillInitiativeData("Slash", hero, skill));
    EXPECT_FALSE(GetSkillInitiativeData("Idle", hero, skill));
    EXPECT_FALSE(GetEquippedSkillData(1, hero, skill));
    EXPECT_TRUE(GetEquippedSkillData(0, hero, skill));
    EXPECT_EQ(GetEquippedSkillSlotIndex(kSlash, hero), 0);  // Known from the slot's own answer.
    EXPECT_TRUE(hero->TryGetSkillDetailByStateName("Slash", 0, detail));
  };
  RunLua("asked = 0");
  lookUp();
  // The pass above has to come first, because it fills the caches. Only a warm pass is expected to
  // run without allocating.
  EXPECT_EQ(CountAllocations(lookUp), 0);
  EXPECT_EQ(Eval<int>("asked"), 5);

  // With the hero's cache dropped, the same pass costs its five questions again, which takes the
  // counter from 5 to 10.
  RemoveSkilCache(hero);
  lookUp();
  EXPECT_EQ(Eval<int>("asked"), 10);
}

// Only the moody hero gets a table of corrections from getSkillMode. The others get the number 5,
// which must be ignored as it is no table. The script also clears the caches while its own answer
// is still being waited for, so a lookup must not hold on to cached data across the call.
TEST_F(HeroSkills, ALookupCorrectsItsCopyAndLeavesTheTableAlone) {
  // A script may drop the caches in the middle of a question.
  RunLua(R"(SkillDataManager.getSkillMode = function(id, info)
    SkillDataManager.ClearPlayerSkillCache()
    return info.moody and {spRequirementBonus = 0.5, efficiencyBonus = 1, projectileEffectIDs = "8"} or 5
  end)");
  const Ref<Player> moody = MakeFoe({0, 0, 5}, "moody = true"), monster = MakeFoe({0, 0, 9}, "isMonster = true");

  ASSERT_TRUE(GetSkillInitiativeData(kSlash, 1, moody, skill));
  // The table asks for 15, and a bonus of 0.5 makes that 22.5, which comes out as 23.
  EXPECT_EQ(skill.spRequirement, 23);
  EXPECT_THAT(skill.efficiencies, ElementsAre(2, 4));
  // The script's answer names no effectIDs, so those of the table stay, while the projectile
  // effects are replaced by the list read from the string "8".
  EXPECT_THAT(skill.effectIDs, ElementsAre(5, 6));
  EXPECT_THAT(skill.projectileEffectIDs, ElementsAre(8));

  const auto costs = [&](int skillID, Ref<Player> player) {
    EXPECT_TRUE(GetSkillInitiativeData(skillID, 1, player, skill));
    return std::tuple(skill.cdTime, skill.spRequirement, skill.furyRequirement);
  };
  // A monster player casts Slash without SP or fury and with a shorter cooldown, but its Summon
  // still asks for 30 SP.
  EXPECT_EQ(costs(kSlash, monster), std::tuple(2.5f, 0, 0));
  EXPECT_EQ(costs(kSummon, monster), std::tuple(0.0f, 30, 0));
  // Without a player there is nobody to correct for, so this shows the table's own values. They
  // are still 4, 15 and 3 after the moody hero's lookup, which proves that the correction went
  // into a copy.
  EXPECT_EQ(costs(kSlash, nullptr), std::tuple(4.0f, 15, 3));

  // Level 0 fails silently, whereas a level that the table lacks is logged with its skill ID and
  // level. That is why two failures leave just one error.
  EXPECT_FALSE(GetSkillInitiativeData(kSlash, 0, moody, skill));
  EXPECT_FALSE(GetSkillInitiativeData(kSummon, 2, moody, skill));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find skill initialive data for [104-2]"));
  // Still the Slash of the last successful lookup, the one made without a player.
  EXPECT_EQ(skill.skillID, kSlash);
}

TEST_F(HeroSkills, UnansweredQuestionsHaveFallbacks) {
  const Ref<Player> hero = MakeFoe({0, 0, 5});
  SetGlobal("hero", hero);
  EXPECT_TRUE(IsAssistSkill("Summon", hero));
  EXPECT_FALSE(IsAssistSkill("Slash", hero));
  EXPECT_EQ(hero->GetBuffLevel(), 1);
  EXPECT_THAT(GetPassiveSkills(hero), IsEmpty());

  // The counting function answers -1, then 0, and would answer 1 next. The third result is still
  // 0, so a negative count is asked for again while zero is kept as a real answer. A slot index
  // that no function can supply comes back as -1.
  RunLua(R"(
    LuaFunctionHelper.GetEquippedSkillSlotIndex = nil
    assert(SkillDataManager.GetEquippedSkillSlotIndex(104, hero) == -1)
    local skill = SkillInitiativeData()
    assert(not SkillDataManager.GetAttackSkillData(1, hero, skill))
    assert(SkillDataManager.GetSkillInitiativeData("Summon", hero, skill) and skill.cdTime == 20)

    local count = -2
    LuaFunctionHelper.GetEquippedSkillCount = function() count = count + 1 return count end
    for _, expected in ipairs{-1, 0, 0} do assert(SkillDataManager.GetEquippedSkillCount(hero) == expected) end
    LuaFunctionHelper.GetPassiveSkillsInfo = function() return {{skillID = 1, level = 1}} end)");
  EXPECT_THAT(GetPassiveSkills(hero), IsEmpty());
}

// Shows which answers may go stale. The hero's ward changes halfway from Burn to Chill: immunity
// follows at once, but the time bonus for Chill stays at the 0 that was remembered earlier,
// although the function would now return 0.5.
TEST_F(HeroSkills, ImmunityAndANegativeCountAreAskedAgainButATimeBonusIsNot) {
  SetGlobal("hero", MakeFoe({0, 0, 5}, "ward = 'Burn'"));
  // The maximum SP requirement has the answers -1, 30 and 40 waiting. The -1 is not kept, the 30
  // is, and so the 40 is never fetched.
  RunLua(R"(
    local M, answers = SkillDataManager, {-1, 30, 40}
    M.testBuffImmune = function(buff, info) return buff == info.ward end
    M.getBuffTimeBonus = function(buff, info) return buff == info.ward and 0.5 or nil end
    LuaFunctionHelper.GetMaxSPRequirementOfEquippedSkills = function() return table.remove(answers, 1) end
    assert(M.TestBuffImmune("Burn", hero) and M.GetBuffTimeBonus("Burn", hero) == 0.5)
    assert(M.GetBuffTimeBonus("Chill", hero) == 0)

    CharacterHelper.GetPlayerLuaInfo(hero).ward = "Chill"
    assert(M.TestBuffImmune("Chill", hero) and not M.TestBuffImmune("Burn", hero))
    assert(M.GetBuffTimeBonus("Chill", hero) == 0)
    for _, expected in ipairs{-1, 30, 30} do assert(M.GetMaxSPRequirementBySkillConfig(hero) == expected) end)");
}

// The message carries the skill's ID, while onCastSkill hands out the slot it was cast from, so
// both are recorded and compared separately.
TEST_F(HeroSkills, ACastStartsItsCooldownAndIsAnnounced) {
  const Ref<Player> hero = MakeSelf();
  Step();
  const auto announced = Record<int, int>("OnSelfPlayerCastSkill");
  std::vector<int> slots;
  hero->onCastSkill += [&](int slot) { slots.push_back(slot); };

  for (const int slot : {0, 3}) {
    ASSERT_TRUE(GetEquippedSkillData(slot, hero, skill));
    hero->OnCastSkill(skill, true);
  }
  StepSeconds(1);
  EXPECT_THAT(*announced, ElementsAre(Value(kSlash), Value(kSummon)));
  EXPECT_THAT(slots, ElementsAre(0, 3));
  // Slash has a cooldown of 4 seconds, and one second has passed since the cast.
  EXPECT_NEAR(*hero->GetSkillCooldown(0), 3, 0.01);
  EXPECT_GT(*hero->GetSkillCooldown(3), 0);
  // An empty slot has no cooldown at all, which differs from the 0 of a skill that is ready.
  EXPECT_FALSE(hero->GetSkillCooldown(1));

  // Resets the assist skill in slot 3 to ready and leaves the manual casting flag alone. It takes
  // the change to another state to clear that.
  hero->ResetAssistSkills();
  EXPECT_EQ(hero->GetSkillCooldown(3), 0);
  EXPECT_TRUE(hero->isCastingSkillManually);
  hero->ChangeStateByName("Born");
  EXPECT_FALSE(hero->isCastingSkillManually);
}

// Fury is granted per request ID, so that several reports of one attack count once. Entering Slash
// has already used the current ID for its 10 points.
TEST_F(HeroSkills, AnAttackEarnsItsFuryOnce) {
  const Ref<Player> hero = MakeSelf();
  Step();
  hero->ChangeStateByName("Slash");
  EXPECT_EQ(hero->furyValue(), 10);
  const int request = hero->GetCurrentFuryIncReqID();

  // Request 0 earns nothing. The nine later requests add 1 each, and the repeated first one is
  // refused, so 10 becomes 19.
  hero->IncreaseFuryValue(0, 10);
  for (int later = 1; later <= 9; ++later) hero->IncreaseFuryValue(request + later, 1);
  hero->IncreaseFuryValue(request, 10);
  EXPECT_EQ(hero->furyValue(), 19);

  // The eleventh request pushes the first out of memory.
  hero->IncreaseFuryValue(request + 10, 1);
  // Accepted a second time because its ID has been forgotten: 19 + 1 + 10 = 30. Ten IDs are
  // remembered at once, the first and the nine that followed.
  hero->IncreaseFuryValue(request, 10);
  EXPECT_EQ(hero->furyValue(), 30);
}

// The numbers passed along with "Slash" decide what happens: 4 and 7 add no effect, 3 and 8 do.
// Likewise a removal at 3 leaves Rage in place, while one at 9 takes Rage away and spares Calm.
TEST_F(HeroSkills, ASkillsFramesAddItsEffectsAndABonusUsesItsEffectUp) {
  const Ref<Player> hero = MakeSelf();
  EXPECT_FALSE(hero->GenerateStatusEffectByStateName("Slash", 4, 7, hero));
  EXPECT_TRUE(hero->GenerateStatusEffectByStateName("Slash", 3, 8, hero));
  hero->RemoveStatusEffectByStateName("Slash", 3, hero);
  EXPECT_TRUE(hero->ContainsStatusEffect("Rage"));
  hero->RemoveStatusEffectByStateName("Slash", 9, hero);
  EXPECT_FALSE(hero->ContainsStatusEffect("Rage"));
  EXPECT_TRUE(hero->ContainsStatusEffect("Calm"));

  SkillDetail detail;
  hero->AddStatusEffect("Mark", hero->GetObject());
  // The same state gives other values for another number: 5 yields efficiency 3 and effect 9, and
  // 0 yields efficiency 1 and effect 5. The second call reuses the same struct.
  ASSERT_TRUE(hero->TryGetSkillDetailByStateName("Slash", 5, detail));
  EXPECT_EQ(std::tuple(detail.efficiency, detail.projectileEfficiency, detail.effectID), std::tuple(3.0f, 1.5f, 9));
  EXPECT_EQ(std::tuple(detail.critRatio, detail.furyIncreasement), std::tuple(0.25f, 10));
  ASSERT_TRUE(hero->TryGetSkillDetailByStateName("Slash", 0, detail));
  EXPECT_EQ(std::tuple(detail.efficiency, detail.effectID), std::tuple(1.0f, 5));
}

// The data and the passive skills have to be in place before MakeSelf, since the hero picks up its
// buffs as it starts. Skill 9 has no passive data and the text among the career buffs is no table,
// and neither may keep the valid entries from working.
TEST_F(HeroSkills, TheSelfPlayerStartsWithItsBuffsAndPetsUnlessItHasRejoined) {
  RunLua(R"(
    StatusEffectDataManager.Init{{name = "Rage", level = 2, time = 60}, {name = "Calm", level = 1, time = 60}}
    SkillDataManager.InitPassiveData{{skillID = 201, level = 1, guardianPetID = 1, statusEffects = "Calm"}}
    LuaFunctionHelper.GetPassiveSkillsInfo = function() return {{skillID = 9, level = 1}, {skillID = 201, level = 1}} end)");
  const Ref<Player> hero = MakeSelf("careerBuffs = {'no table', {name = 'Rage', level = 2}}");
  EXPECT_TRUE(hero->ContainsStatusEffect("Rage") && hero->ContainsStatusEffect("Calm"));
  // The pet does not exist as soon as the hero does, so the test waits for it.
  ASSERT_TRUE(WaitUntil([&] { return hero->GetSubordinateCount() == 1; }));
  // Disabling switches the pet's object off but keeps it among the subordinates.
  hero->EnableGuardianPets(false);
  EXPECT_FALSE(hero->subordinates()[0]->GetObject().IsActiveSelf());

  // In a battle that the user has rejoined, regenerating the buffs leaves the hero with Rage from
  // its career buffs but without Calm from its passive skill.
  CharacterSyncManager::Instance().roomBattleStarted = CharacterSyncManager::Instance().isReconnected = true;
  hero->RegenerateInitialBuffs();
  EXPECT_TRUE(hero->ContainsStatusEffect("Rage"));
  EXPECT_FALSE(hero->ContainsStatusEffect("Calm"));
}

// The last argument of a report tells whose buff it means: true for the attacker, false for the
// target. Only Rage on the hero and Mark on the foe exist, so 0.5 + 0.25 counts, and the 4 and the
// 8 are dropped.
TEST_F(HeroSkills, OnlyTheBonusesOfActiveBuffsCountAndALateReportIsLost) {
  RunLua(R"(SkillDataManager.handleDamBonusByBuffsOnAttacking = function(info, report)
    for _, bonus in ipairs{{"Rage", 0.5, true}, {"Rage", 4, false}, {"Mark", 0.25, false}, {"Mark", 8, true}} do
      SkillDataManager.CallHandleDamBonusByBuffsCallback(report, unpack(bonus))
    end
    kept = report
  end)");
  const Ref<Player> hero = MakeSelf(), foe = MakeFoe({0, 0, 5});
  hero->AddStatusEffect("Rage", hero->GetObject());
  foe->AddStatusEffect("Mark", hero->GetObject());
  EXPECT_EQ(hero->CalcDamageBonusByBuffsOnAttacking(*foe), 0.75f);
  EXPECT_EQ(hero->CalcDamageBonusByBuffsOnAttacked(*foe), 0);
  // The script kept the callback beyond the calculation it belonged to. Calling it now must do no
  // harm, as the sum it reported to is finished.
  RunLua("kept('Rage', 1, true)");

  // A chain target is looked for around the active hero, whichever hero asks.
  const Ref<Player> waiting = MakeSelf("", 2);
  // Puts this hero 45 units from the foe, far outside either radius. The active hero stands 5
  // units from it, so a radius of 3 finds nothing and 6 does.
  waiting->SetPosition({0, 0, -40});
  settings.battleFormulaOptions.assistChainDetectRadius = 3;
  EXPECT_FALSE(waiting->HasAssistChainTarget(kSummon, 1));
  settings.battleFormulaOptions.assistChainDetectRadius = 6;
  EXPECT_TRUE(waiting->HasAssistChainTarget(kSummon, 1));
}

// The same skill and state are tried on both kinds of player, so that each difference comes from
// isMonster alone.
TEST_F(HeroSkills, OnlyAMonsterPlayerWindsUpAndHasForbiddenSkills) {
  const Ref<Player> hero = MakeFoe({0, 0, 5}), monster = MakeFoe({0, 0, 9}, "isMonster = true");
  Step();
  RoomStatic::status().stageID = 3;
  EXPECT_TRUE(monster->IsForbidenSkill(kSlash, 1));
  EXPECT_FALSE(monster->IsForbidenSkill(kSummon, 1) || hero->IsForbidenSkill(kSlash, 1));

  hero->ChangeStateByName("Slash");
  monster->ChangeStateByName("Slash");
  EXPECT_EQ(hero->GetCurrentStateName(), "Slash");
  EXPECT_EQ(monster->GetCurrentStateName(), "WindUp");
  // The wind-up state keeps the name of the attack it delays in the first shared string. Changing
  // to that name from WindUp goes through, and does not start another wind-up.
  monster->ChangeStateByName(monster->sharedData.GetStringValue(0));
  EXPECT_EQ(monster->GetCurrentStateName(), "Slash");
}

}  // namespace
}  // namespace quillmoor
