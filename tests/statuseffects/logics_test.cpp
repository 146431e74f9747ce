/*
 * Tries the effect logics on a live bearer: enhancements, HP and other resources, shields, state
 * control, masks and add-on effects. A test describes an effect as text, adds it with the foe as
 * maker, lets frames pass or deals hits, and reads the bearer. Many then remove the effect to see
 * what it leaves behind. Values from a table row replace the template's, so rows are loaded before
 * an effect is added by level.
 */
#include "characters/combat/attack_context.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/logics/health/shield_logic.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

class Logics : public StatusTest {
 protected:
  // The frame must pass before a change of HP or combo can be read from the sum.
  float DamEnhAfterAFrame() {
    Step();
    return bearer->enhancement().damEnh;
  }
};

TEST_F(Logics, AnEnhancementFollowsItsConditionsAndStacks) {
  // At 1000 HP the ratio is 1 and the condition fails, so the effect is present but not available;
  // at 400 it is 0.4.
  Define("Rage", "lifecycle: Forever, duplicateDealType: Accumulate", R"(
    EnhancementLogic: {enhancement: {damEnh: 0.5}, conditions: LogicAttrCondition},
    LogicAttrCondition: {compareType: Less, value: 0.5})");
  Add("Rage");
  EXPECT_EQ(DamEnhAfterAFrame(), 0.0f);
  EXPECT_FALSE(bearer->IsBuffAvailable("Rage"));
  bearer->SetCurHP(400.0);
  EXPECT_EQ(DamEnhAfterAFrame(), 0.5f);
  // Adding a stack and removing the effect change the sum at once, without a frame: 2 * 0.5 = 1.0,
  // then 0.
  Add("Rage");
  EXPECT_EQ(bearer->enhancement().damEnh, 1.0f);
  Remove("Rage");
  EXPECT_EQ(bearer->enhancement().damEnh, 0.0f);
}

TEST_F(Logics, AnAlteredAttributeFollowsLostHPInEveryRun) {
  // The row's 0.5 and 0.2 replace the first item's 9 and 9; the second item has no counterpart
  // there and keeps -1 and 0.5.
  DefineLasting("Last", R"(AlterAttributeLogic: {valueType: Ratio, valueSource: Changed,
                                                 targetAttrItems: [[damEnh, 9, 9], [critDamResistEnh, -1, 0.5]]})");
  AddRows("{name = 'Last', level = 1, alterCoefficients = '0.5', alterMaxLimits = '0.2'}");
  bearer->SetCurHP(800.0);
  Add("Last", 1);
  EXPECT_FLOAT_EQ(DamEnhAfterAFrame(), 0.1f);
  // The lost share is now 0.6: 0.6 * 0.5 = 0.3 is held at 0.2, and 0.6 * -1 at -0.5, so a limit
  // bounds both signs.
  bearer->SetCurHP(400.0);
  EXPECT_FLOAT_EQ(DamEnhAfterAFrame(), 0.2f);
  EXPECT_FLOAT_EQ(bearer->enhancement().critDamResistEnh, -0.5f);
  Remove("Last");
  EXPECT_EQ(DamEnhAfterAFrame(), 0.0f);
  Add("Last", 1);
  EXPECT_FLOAT_EQ(DamEnhAfterAFrame(), 0.2f);
}

TEST_F(Logics, AComboEnhancementGrowsInLevels) {
  DefineLasting("Flow", "ComboEnhancementLogic: {comboCountBase: 5, maxLevel: 3, enhancement: {damEnh: 0.25}}");
  Add("Flow");
  // Combo 14 just misses the first level, 30 reaches the second, and 100 stays at the third, 3 *
  // 0.25. The 0 after 100 shows that levels can be lost again.
  for (const auto& [combo, bonus] : {std::pair{14, 0.0f}, {15, 0.25f}, {100, 0.75f}, {0, 0.0f}, {30, 0.5f}}) {
    bearer->comboCount = combo;
    EXPECT_EQ(DamEnhAfterAFrame(), bonus) << combo;
  }
  Remove("Flow");
  EXPECT_EQ(bearer->enhancement().damEnh, 0.0f);
}

TEST_F(Logics, ABattleEnhancementCountsOnlyInTheHitsThatItAccepts) {
  DefineLasting("Snipe", R"(
    BattleEnhancementLogic: {attackType: NormalSkill, attackDetailType: [CritAttack, BackAttack], projectileIDs: 5,
                             projectileCheckMode: NotContain, conditions: RatioCoolDownCondition},
    RatioCoolDownCondition: {startWithCooldown: false})");
  AddRows("{name = 'Snipe', level = 1, damEnh = 2, critEnh = 0.5, triggerRatio = 1, logicCooldownTime = 1}");
  Add("Snipe", 1);

  using enum AttackDetailFlag;
  const AttackContext skill{.attackType = AttackType::SkillAttack};
  const auto bonus = [&](bool attacking, const AttackContext& hit, AttackDetailFlag detail) {
    EncryptedCharacterEnhancement sum;
    bearer->CalcBattleEnhancement(attacking, hit, *foe, detail, sum);
    return sum.damEnh;
  };
  // Four refusals, each with one requirement broken: role, attack type, projectile, critical flag.
  // They must not start the cooldown, or the accepted hit below would earn 0.
  EXPECT_EQ(bonus(false, skill, CritAttack | BackAttack), 0.0f);
  EXPECT_EQ(bonus(true, {}, CritAttack | BackAttack), 0.0f);
  EXPECT_EQ(bonus(true, {.projectileID = 5, .attackType = AttackType::SkillAttack}, CritAttack | BackAttack), 0.0f);
  EXPECT_EQ(bonus(true, skill, BackAttack), 0.0f);
  // The trial for the critical chance does not start the condition's cooldown; the hit does.
  EXPECT_EQ(bearer->CalcCritEnhancement(true, skill, *foe, BackAttack), 0.5f);
  EXPECT_EQ(bonus(true, skill, CritAttack | BackAttack), 2.0f);
  EXPECT_EQ(bonus(true, skill, CritAttack | BackAttack), 0.0f);
  StepSeconds(1.1f);
  // BackAttack alone suffices for the trial, though not for a hit's bonus. The cooldown stays
  // ready, so the 0 after the removal is due to the removal.
  EXPECT_EQ(bearer->CalcCritEnhancement(true, skill, *foe, BackAttack), 0.5f);
  Remove("Snipe");
  EXPECT_EQ(bonus(true, skill, CritAttack | BackAttack), 0.0f);
}

TEST_F(Logics, TimeBonusesLengthenLaterEffectsByTheStack) {
  Define("Burn", "duration: 4, duplicateDealType: Restart");
  Define("Oil", "lifecycle: Forever, duplicateDealType: Accumulate",
         "ExtraBuffTimeBonusLogic: {extraBuffTimeBonus: {Burn: 0.5}}");
  AddRows("{name = 'Oil', level = 1, extraBuffTimeBonus = 'Burn~0.25;Other~9'}");
  // Adds Burn anew each time, because the bonus goes into the duration of effects that start
  // later.
  const auto burnTime = [&] { return Add("Burn") ? Effect("Burn")->maxDuration() : 0.0f; };
  Add("Oil");
  EXPECT_EQ(burnTime(), 6.0f);
  // The first stack brings the template's 0.5 and this one the row's 0.25: 4 * (1 + 0.5 + 0.25) =
  // 7.
  Add("Oil", 1);
  EXPECT_EQ(burnTime(), 7.0f);
  Remove("Oil");
  EXPECT_EQ(burnTime(), 4.0f);
}

TEST_F(Logics, HealingComesAfterItsDelayAtIntervalsUntilAHitStopsIt) {
  step = 0.25f;
  // A tick is 0.0625 of 1000 HP, and the gear's coefficients are summed before they multiply: 62.5
  // * (1 + 0.75 + 0.25) = 125.
  Define("Regen", "lifecycle: AllLogicDone, effectDamageType: Heal",
         "ChangeHPLogic: {value: 0.0625, delay: 0.5, interval: 1, stopOnDamaged: true}");
  bearer->RegisterEnhancement("gear", [] {
    const auto gear = std::make_shared<EncryptedCharacterEnhancement>();
    gear->healCoefficientEnh = 0.75f;
    gear->addHPCoefficientEnh = 0.25f;
    return gear;
  }());
  bearer->SetCurHP(100.0);
  Add("Regen");
  std::vector<double> hp;
  for (int i = 0; i < 6; ++i) {
    Step();
    hp.push_back(bearer->curHP());
  }
  EXPECT_THAT(hp, ElementsAre(100, 100, 225, 225, 225, 350));
  // The hit finishes the only logic, so AllLogicDone ends the effect, and its listener must leave
  // onDamaged too.
  Hit(*foe, *bearer, 1.0);
  Step();
  EXPECT_FALSE(Has("Regen") || bearer->onDamaged);
}

TEST_F(Logics, AChangeByFrameCountsTheFramesOfTheBearersClip) {
  DefineLasting("Drain",
                "ChangeSPLogic: {value: -1, valueAsPercentage: false, changeByFrame: true, delay: 4, interval: 8}");
  Add("Drain");
  Step(2);
  EXPECT_EQ(bearer->curSP(), 50.0f);
  Step(22);  // Past the frames 4, 12 and 20.
  EXPECT_EQ(bearer->curSP(), 47.0f);
}

TEST_F(Logics, DamageOverTimeMeetsDefenceShieldsAndItsFloor) {
  // Four times the attack of 100 is 400. Defence halves it before the shield takes 50, which
  // leaves 850 HP; the other order would give 825.
  Define("Burn", "lifecycle: Forever",
         "ChangeHPLogic: {value: -4, calcBy: MakerAttack, allowApplyDefence: true, minRemainingHP: 700}");
  DefineLasting("Ward", "ShieldLogic: {value: 50, valueAsPercentage: false}");
  bearer->SetDefence(280.0f);  // 280 / (280 + 200 + 80) takes half away.
  Add("Ward");
  Add("Burn");
  Step();
  EXPECT_EQ(bearer->curHP(), 850.0);
  Step(3);
  EXPECT_EQ(bearer->curHP(), 700.0);
}

TEST_F(Logics, DefenceCountsOnlyAgainstAMakerThatCanBeHit) {
  DefineLasting("Burn", "ChangeHPLogic: {value: -100, valueAsPercentage: false, allowApplyDefence: true}");
  bearer->SetDefence(280.0f);
  Add("Burn");
  Step();
  EXPECT_EQ(bearer->curHP(), 950.0);
  foe->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
  Step();
  EXPECT_EQ(bearer->curHP(), 850.0);
}

TEST_F(Logics, OtherResourcesChangeOnceOrDownToTheirFloor) {
  // Fury gains 0.125 of its maximum of 200, TP half of its current 50.
  Define("Surge", "lifecycle: AllLogicDone",
         "ChangeFuryLogic: {value: 0.125, option: ChangeOnce}, ChangeTPLogic: {value: 0.5, calcBy: CurrentTP, option: "
         "ChangeOnce}");
  DefineLasting("Drain", "ChangeSPLogic: {valueAsPercentage: false, minRemainingSP: 10}");
  AddRows("{name = 'Drain', level = 1, changeSP = -30}");
  Add("Surge");
  Add("Drain", 1);
  Step();
  EXPECT_FALSE(Has("Surge"));
  EXPECT_THAT((std::array{bearer->furyValue(), bearer->curTP(), bearer->curSP()}), ElementsAre(25, 75, 20));
  Step(2);
  EXPECT_EQ(bearer->curSP(), 10.0f);
}

TEST_F(Logics, ExtraHPOfEveryStackAndLevelGoesWithTheEffect) {
  bearer = MakeHero();
  Define("Giant", "lifecycle: Forever, duplicateDealType: Accumulate, maxAccumulateTimes: 2",
         "ExtraHPLogic: {extraHPPercent: 0.125, loadFromConfig: true}");
  AddRows("{name = 'Giant', level = 1, extraHPPercent = 0.25}, {name = 'Giant', level = 2, extraHPPercent = 0.5}");
  // Three stacks fit because maxAccumulateTimes does not count the first. Their shares add up:
  // 1000 * (1 + 0.25 + 0.125 + 0.5) = 1875.
  EXPECT_TRUE(Add("Giant", 1) && Add("Giant") && Add("Giant", 2));
  EXPECT_EQ(bearer->maxHP(), 1875.0);
  EXPECT_EQ(bearer->curHP(), 1875.0);
  // The front stack is the one of level 1, and it takes its own 250 HP with it.
  Effect("Giant")->DeclineAccumulation(Effect("Giant")->innerDataList().front());
  EXPECT_EQ(bearer->maxHP(), 1625.0);
  Remove("Giant");
  EXPECT_EQ(bearer->maxHP(), 1000.0);
  EXPECT_EQ(bearer->curHP(), 1000.0);

  foe->SetOriginMaxHP(1000.0);
  foe->AddStatusEffect("Giant", nullptr);
  foe->Kill();
  foe->RemoveAllStatusEffects();
  EXPECT_EQ(foe->maxHP(), 1000.0);
}

TEST_F(Logics, AReplicaDoesNotAddTheExtraHPThatItsMasterHasSent) {
  bearer = MakeHero();
  DefineLasting("Giant", "ExtraHPLogic: {extraHPPercent: 0.25}");
  bearer->syncAgent.SetRole(CharacterSyncAgent::Role::Slave);
  // The master's maximum of 1250 already contains the bonus, so a replica that added its own share
  // would reach 1500.
  const auto receiveStart = [&] {
    bearer->SetMaxHP(1250.0);
    return bearer->AddStatusEffect("Giant", 0.0f, nullptr, nullptr, {}, /*isSyncing=*/true);
  };
  ASSERT_TRUE(receiveStart());
  EXPECT_EQ(bearer->maxHP(), 1250.0);
  // The lowered maximum arrives before the removal, which must not subtract 250 a second time.
  bearer->SetMaxHP(1000.0);
  bearer->RemoveStatusEffect("Giant", false, /*isSyncing=*/true);
  EXPECT_EQ(bearer->maxHP(), 1000.0);

  // A dead master sends no new maximum.
  ASSERT_TRUE(receiveStart());
  // Now the maximum is still 1250 at the removal, so the replica has to take off the 250 itself.
  bearer->isDead = true;
  bearer->statusController->RemoveAllStatuses();
  EXPECT_EQ(bearer->maxHP(), 1000.0);
}

TEST_F(Logics, ShieldsAbsorbInOrderAndProtectionKeepsTheLastHP) {
  DefineLasting("First", "ShieldLogic: {value: 100, valueAsPercentage: false}");
  DefineLasting("Second", "ShieldLogic: {valueAsPercentage: false}");
  DefineLasting("Grit", "HPProtectLogic: {}");
  // The row's 0.125 counts as a share of 1000 HP, 125 points. The hit of 120 empties First and
  // takes 20 from Second, which leaves 105.
  AddRows("{name = 'Second', level = 1, damageCounteraction = 0.125}");
  EXPECT_TRUE(Add("First") && Add("Second", 1) && Add("Grit"));
  Hit(*foe, *bearer, 120.0);
  EXPECT_EQ(Effect("First")->shieldLogic()->remainShield, 0.0);
  EXPECT_EQ(Effect("Second")->shieldLogic()->remainShield, 105.0);
  Hit(*foe, *bearer, 305.0);
  EXPECT_EQ(bearer->curHP(), 800.0);
  // The second blow finds the bearer at 1 HP already, and the protection still holds.
  Hit(*foe, *bearer, 5000.0);
  Hit(*foe, *bearer, 5000.0);
  EXPECT_EQ(bearer->curHP(), 1.0);
  bearer->RemoveAllStatusEffects();
  EXPECT_FALSE(bearer->shieldDamageCorrector || bearer->hpDamageCorrector);
}

TEST_F(Logics, AComboShieldFillsUpAfterTheHitThatGetsThrough) {
  DefineLasting("Focus", "ComboShieldLogic: {timesToCounteract: 2, resetOnEnd: true}");
  Add("Focus");
  // A hit that the shield absorbs turns its flag to false. Two are absorbed, the third gets
  // through and refills the count for the next two.
  std::array<bool, 5> resets = {true, true, true, true, true};
  for (bool& reset : resets) bearer->comboCorrector(reset);
  EXPECT_THAT(resets, ElementsAre(false, false, true, false, false));
  Remove("Focus");
  EXPECT_FALSE(bearer->comboCorrector);
}

TEST_F(Logics, StunAndFreezeHoldTheMachineUntilTheyEnd) {
  // While the rule stands, Dead is the one state that can be entered, so the change to Run is
  // refused.
  DefineLasting("Stun", "StunLogic: {stunState: Stun, transitionRules: [{fromStates: '*', toStates: Dead}]}");
  DefineLasting("Ice", "FreezeLogic: {nextState: Idle, transitionRules: [{fromStates: '*', toStates: Dead}]}");
  DefineLasting("Panic", "MessLogic: {stateName: Run}");
  Add("Stun");
  bearer->ChangeStateByName("Run");
  EXPECT_EQ(bearer->GetCurrentStateName(), "Stun");
  Remove("Stun");
  Add("Panic");
  EXPECT_EQ(bearer->GetCurrentStateName(), "Run");
  EXPECT_EQ(bearer->GetCurrentState()->initParam.Get("buffName").ToString(), "Panic");

  Add("Ice");
  EXPECT_TRUE(bearer->locked());
  Remove("Ice");
  EXPECT_TRUE(!bearer->locked() && bearer->fsm->transitionRules.empty());
  EXPECT_EQ(bearer->GetCurrentStateName(), "Idle");
  Add("Ice");
  // After the end of the battle a thaw must not release the machine any more.
  RoomStatic::status().isBattleEnded = true;
  Remove("Ice");
  EXPECT_TRUE(bearer->locked());
}

TEST_F(Logics, MasksImmunitiesAndTauntsGoWithTheirEffects) {
  using enum InvincibleStatusMask;
  DefineLasting("Mixed", "OverrideInvincibleLogic: {invincibleStatus: Invincible, mixinMode: Mixin}");
  DefineLasting(
      "Over",
      "OverrideInvincibleLogic: {invincibleStatus: FloatImmune}, CharacterStatusLogic: {statusMask: Confusing}");
  DefineLasting("Pure", "ImmnueBuffsLogic: {immnueBuffs: [Unused]}, LockMakerAsOpponentLogic: {}");
  DefineLasting("Poison");
  // The row's names join the template's list, so Poison is refused although the template does not
  // mention it.
  AddRows("{name = 'Pure', level = 1, extraImmnueBuffs = 'Burn;Poison'}");
  EXPECT_TRUE(Add("Mixed") && Add("Over") && Add("Pure", 1) && !Add("Poison"));
  // A restore from outside must not cost the bearer its masks: one frame later both logics have
  // theirs in place.
  bearer->RestoreInvinbleStatus();
  Step();
  EXPECT_EQ(bearer->GetCurrentInvincibleStatusMask(), Invincible | FloatImmune);
  EXPECT_TRUE(bearer->ContainsStatus(CharacterStatusMask::Confusing));
  EXPECT_EQ(bearer->lockedOpponent(), foe);

  bearer->RemoveAllStatusEffects();
  EXPECT_EQ(bearer->GetCurrentInvincibleStatusMask(), InvincibleStatusMask{});
  EXPECT_FALSE(bearer->ContainsStatus(CharacterStatusMask::Confusing) || bearer->lockedOpponent());
  EXPECT_TRUE(bearer->extraImmnueBuffs.empty());
}

TEST_F(Logics, AddOnEffectsComeWithMatchingHitsWhileTheConditionHolds) {
  DefineLasting("Bleed");
  DefineLasting("Slow");
  DefineLasting("Barbs", R"(AttackAddOnEffects: {
    attackType: SkillAttack, triggerRatio: 1, option: AllEffects, addOnEffects: [Bleed, Slow],
    condition: {type: ValueCondition, valueCondition: {valueType: SP, compareType: Greater, targetRatio: 0.5}}})");
  Add("Barbs");
  // SP is 50 of 100, and Greater 0.5 excludes the exact half; 51 passes, but the next hit has the
  // wrong attack type.
  Hit(*bearer, *foe, 1.0, AttackType::SkillAttack);
  bearer->SetCurSP(51.0f);
  Hit(*bearer, *foe, 1.0);
  EXPECT_TRUE(foe->statusController->statusEffects().empty());
  Hit(*bearer, *foe, 1.0, AttackType::SkillAttack);
  EXPECT_TRUE(foe->ContainsStatusEffect("Slow"));
  EXPECT_EQ(foe->GetStatusEffect("Bleed")->maker(), &bearer->GetObject());
  Remove("Barbs");
  EXPECT_FALSE(bearer->onAttacking);
}

}  // namespace
}  // namespace quillmoor
