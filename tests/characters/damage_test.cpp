/*
 * Sends hits straight to a defender's damage component, with no attack box between, and checks the
 * damage, the status flags and the reactions that follow. The fixture holds one attacker, one
 * defender, one effect row and one hit that points at the row; a test changes these and calls Hit,
 * which tells whether the hit was accepted and gives a result that may be empty. A table of worked
 * examples covers the formula, and the tests after it cover effects, knock-back, parry, toughness,
 * armor, life steal, death, replicas and recording.
 */
#include "characters/combat/damage.hpp"

#include "characters/combat/attack_effect.hpp"
#include "characters/combat/character_battle_attr_recorder.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "content/tables/world_data.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/battle_events.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using Enhancement = EncryptedCharacterEnhancement;
using Fighter = FightableCharacter;

/// The two stand 2 apart and face each other, the attacker looking along +z.
class DamageTest : public BattleTest {
 protected:
  // Members are initialised before this body runs, so both fighters have been through one step
  // before a test's first hit.
  DamageTest() { Step(); }

  // Nothing is reset between calls: what a test sets in hit or row, and what the last hit did to
  // the fighters, still holds for the next one.
  Damage::Outcome Hit() { return defender->damageCom->OnAttacked(hit); }
  void TurnDefenderTo(float yaw) { defender->GetTransform().SetEulerAngles({0, yaw, 0}); }
  static void Enhance(Ref<Fighter> fighter, const CharacterEnhancement& values) {
    const auto record = std::make_shared<Enhancement>();
    record->Reset(values);
    fighter->RegisterEnhancement("test", record);
  }

  Ref<Fighter> attacker = AddFighter(
      {.name = "Attacker", .faction = Faction::PlayerA, .attackEffects = R"({"id": 7, "statusEffectName": "Burn"})"});
  // Its rear sector is left at the default, so turning it to a yaw of 0 makes the next hit a back
  // attack. The parry setting Both matters once a test gives it ShieldParry.
  Ref<Fighter> defender =
      AddFighter({.name = "Defender", .at = {0, 0, 2}, .yaw = 180, .damage = "parry: {affectedTarget: Both}"});
  // The hit below points at this row, so assigning to it is enough to change the next hit.
  AttackEffectItem row;
  // Has to come after attacker, which it reads: members are initialised in the order they are
  // declared.
  AttackContext hit{.attacker = attacker, .attackEffect = &row};
};

struct FormulaCase {
  const char* name;
  std::function<void(Fighter& attacker, Fighter& defender, AttackContext& hit)> arrange;
  CharacterEnhancement att;
  CharacterEnhancement def;
  double damage;
  ChangeStatus status = {};
};

// At a yaw of 0 the defender turns its back squarely on the attacker; another yaw is the angle
// away from that. The cases with 55 and 65 stand on either side of the edge of the rear sector.
void FromBehind(Fighter& defender, float yaw = 0.0f) { defender.GetTransform().SetEulerAngles({0, yaw, 0}); }

// A plain hit does 100. A crit adds a share of 0.5, a back attack 0.3 and a hit on a floating
// defender 0.05. The shares are added, not multiplied, so all three together give 100 * (1 + 0.85)
// = 185.
std::vector<FormulaCase> FormulaCases() {
  using enum ChangeStatus;
  using F = Fighter;
  using H = AttackContext;
  const auto plain = [](F&, F&, H&) {};
  // Distance adds 0.25 for each of the 2 units between the fighters, which makes 150.
  // AttackEnhanced is (100 * 1.5 + 10) * 1.25 = 200. Resistance is capped at 0.75, and a parry
  // adds its 0.2 after the cap, which leaves 5. An attack of 0 is raised to a damage of 1 before
  // the crit makes it 1.5. CritTermsStopAtZero still reports Crit, though the crit adds nothing.
  return {
      {"Plain", plain, {}, {}, 100},
      {"Efficiency", [](F&, F&, H& h) { h.efficiency = 2.5f; }, {}, {}, 250},
      {"Distance", [](F&, F&, H& h) { h.damBonusByDistance = 0.25f; }, {}, {}, 150},
      {"AttackEnhanced", plain, {.attackValueEnh = 10, .attackEnh = 0.5f, .damEnh = 0.25f}, {}, 200},
      {"NegativeShareStopsAtZero", plain, {.attackValueEnh = 30, .attackEnh = -3}, {}, 30},
      // 1 - 200 / (200 + 200 + 80)
      {"Defence", [](F&, F& d, H&) { d.SetDefence(200); }, {}, {}, 58.3333},
      // The defence is 200 * 1.5 + 100, against 200 + 80 * 5.
      {"DefenceEnhancedAgainstLevel",
       [](F& a, F& d, H&) { a.SetLevel(5), d.SetDefence(200); },
       {},
       {.defenceValueEnh = 100, .defenceEnh = 0.5f},
       60},
      {"DefenceRateIsCapped",
       [](F&, F& d, H&) {
         // So high a defence would take almost the whole hit; the cap of 0.6 leaves 40 of 100.
         d.SetDefence(1e6f), GameGlobalSettings::Instance->battleFormulaOptions.damageFormula.maxDefenceRate = 0.6f;
       },
       {},
       {},
       40},
      {"Resistance", [](F&, F& d, H&) { d.SetDamResist(0.1f); }, {}, {.damResistEnh = 0.2f}, 70},
      {"ResistanceIsCapped", [](F&, F& d, H&) { d.SetDamResist(0.9f); }, {}, {}, 25},
      {"ParryResistsBeyondTheCap",
       [](F&, F& d, H&) { d.SetDamResist(0.9f), d.OverrideInvincibleStatus(InvincibleStatusMask::ShieldParry); },
       {},
       {.shieldParryDamResEnh = 0.2f},
       5},
      {"FloorComesBeforeTheExtras", [](F& a, F&, H&) { a.SetAttack(0), a.SetCrit(1); }, {}, {}, 1.5, Crit},
      // 100 * (0.5 + 0.2 + 0.4 - 0.1 - 0.3) + (30 + 8 - 4 - 2)
      {"Crit",
       [](F& a, F& d, H&) {
         // The shares come to 0.7 and the flat terms to 32, so 70 + 32 go on top of the plain 100.
         // The chance to crit comes from critEnh = 1 below.
         a.SetCritDamBonus(0.2f), a.SetCritDam(30), d.SetCritDamResistBonus(0.3f), d.SetCritDamResist(4);
       },
       {.critEnh = 1, .critDamValueEnh = 8, .critDamEnh = 0.4f},
       {.critDamResistEnh = 0.1f, .critDamResistValueEnh = 2},
       202,
       Crit},
      {"CritResisted", [](F& a, F& d, H&) { a.SetCrit(1), d.SetCritResist(1); }, {}, {}, 100},
      {"CritTermsStopAtZero",
       [](F& a, F& d, H&) { a.SetCrit(1), d.SetCritDamResistBonus(2), d.SetCritDamResist(50); },
       {},
       {},
       100,
       Crit},
      // 100 * (0.3 + 0.2 + 0.4 - 0.1 - 0.3) + (30 + 8 - 4)
      {"Back",
       [](F& a, F& d, H&) {
         // Shares of 0.5 and flat terms of 34 go on top of the plain 100. No chance is involved: a
         // yaw of 55 is enough for a back attack.
         FromBehind(d, 55), a.SetBackDamBonus(0.2f), a.SetBackDam(30), d.SetBackDamResistBonus(0.3f),
             d.SetBackDamResist(4);
       },
       {.backDamValueEnh = 8, .backDamEnh = 0.4f},
       {.backDamResistEnh = 0.1f},
       184,
       BackAttack},
      {"JustOutsideTheRearSector", [](F&, F& d, H&) { FromBehind(d, 65); }, {}, {}, 100},
      {"NoRearSector", [](F&, F& d, H&) { FromBehind(d), d.damageCom->backAttackAngle = 0; }, {}, {}, 100},
      {"Float",
       [](F&, F& d, H&) { d.ChangeStateByName("HitFloat"); },
       {.floatDamEnh = 0.3f},
       {.floatDamResistEnh = 0.1f},
       125,
       FloatAttack},
      {"AllThree",
       [](F& a, F& d, H&) { a.SetCrit(1), FromBehind(d), d.ChangeStateByName("HitFloat"); },
       {},
       {},
       185,
       Crit | BackAttack | FloatAttack},
      {"PhysicalTermMayBeNegative", plain, {.skillDamEnh = 1, .furyDamEnh = 2, .hitDamEnh = -0.25f}, {}, 75},
      {"Skill",
       [](F&, F&, H& h) { h.attackType = AttackType::SkillAttack; },
       {.skillDamEnh = 1, .furyDamEnh = 2, .hitDamEnh = 3},
       {},
       200},
      {"Fury",
       [](F&, F&, H& h) { h.attackType = AttackType::FuryAttack; },
       {.skillDamEnh = 1, .furyDamEnh = 2, .hitDamEnh = 3},
       {},
       300},
      {"Buff",
       [](F&, F&, H& h) { h.attackType = AttackType::BuffAttack; },
       {.skillDamEnh = 1, .furyDamEnh = 2, .hitDamEnh = 3},
       {},
       100},
      {"EnhancementOfThisAttack",
       [](F& a, F&, H& h) {
         Enhancement extra;
         extra.damEnh = 0.5f;
         a.AddAttackingEnhancement(extra);
         // Points at the sum kept by the attacker, not at the local extra, which is gone by the
         // time the hit lands. The shares add up: 1 + 0.25 + 0.5 gives 175.
         h.attackingEnhancement = &a.attackingEnhancement();
       },
       {.damEnh = 0.25f},
       {},
       175},
      {"ElementUpScalesTheExtrasToo",
       [](F& a, F& d, H&) { a.SetCrit(1), a.property = CharacterProperty::Fire, d.property = CharacterProperty::Ice; },
       {},
       {},
       195,
       Crit | PropertyUpAttack},
      {"ElementDownByRoomMode",
       [](F& a, F& d, H&) {
         a.property = CharacterProperty::Fire, d.property = CharacterProperty::Dark;
         // The room's mode picks the entry. Mode 4 takes 0.6 off and leaves 40, where the 0.9 of
         // mode 3 would leave 10.
         GameGlobalSettings::Instance->battleFormulaOptions.damageFormula.modePropertyBonus = {{3, 0.9f}, {4, 0.6f}};
         RoomStatic::status().modeType = 4;
       },
       {},
       {},
       40,
       PropertyDownAttack},
  };
}

class DamageFormulaTest : public DamageTest, public testing::WithParamInterface<FormulaCase> {};

TEST_P(DamageFormulaTest, GivesTheDamageWorkedOutByHand) {
  // Property 1 is strong against 2 and weak against 3. The element cases need this row: Fire
  // against Ice gains 0.3 on the whole sum, 150 * 1.3 = 195, and Fire against Dark loses.
  PropertyDataManager::InitPropertyData(Eval<ScriptTable>("{{property = 1, upToProperty = 2, downToProperty = 3}}"));
  const FormulaCase& example = GetParam();
  Enhance(attacker, example.att);
  Enhance(defender, example.def);
  // Runs after both enhancements are registered, so a case acts on fighters that already carry
  // them.
  example.arrange(*attacker, *defender, hit);

  const DamageResult result = Hit().result.value();
  EXPECT_NEAR(result.damage, example.damage, 0.01);
  EXPECT_EQ(result.status, example.status);
  EXPECT_NEAR(defender->curHP(), 1000 - example.damage, 0.01);
}

// The names become parts of test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, DamageFormulaTest, testing::ValuesIn(FormulaCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(DamageTest, ConditionalEnhancementAppliesOnlyToItsHitsAndIsShownAsTheCause) {
  DefineEffect("Backstab", "subLogics: [BattleEnhancementLogic]",
               "BattleEnhancementLogic: {attackDetailType: BackAttack, enhancement: {damEnh: 1}}");
  StatusEffectDataManager::InitShow(Eval<ScriptTable>("{{name = 'Backstab', visOnHud = 1, damageStatus = 2}}"));
  ASSERT_TRUE(attacker->AddStatusEffect("Backstab", attacker->GetObject()));

  EXPECT_NEAR(Hit().result->damage, 100, 0.01);
  TurnDefenderTo(0);
  const DamageResult result = Hit().result.value();
  // The damEnh of 1 doubles the hit to 200, and the back attack share of 0.3 is taken from that:
  // 200 + 60. The hit from the front before it stayed at 100.
  EXPECT_NEAR(result.damage, 260, 0.01);
  EXPECT_EQ(result.buffName(), "Backstab");
}

TEST_F(DamageTest, BonusAgainstAnEffectUsesItUpAndBringsItsOwnRow) {
  DefineEffect("Wet");
  DefineEffect("Burn");
  // Absent is not on the defender, so its 5.0 must not count. Wet gives 0.5, is used up because of
  // the true, and brings in row 7 of the attacker, whose effect is Burn.
  const StatusEffectBonusEffect bonuses[] = {{"Absent", 5.0f}, {"Wet", 0.5f, 7, true}};
  hit.buffAgainstBonusEffects = bonuses;
  defender->AddStatusEffect("Wet", attacker->GetObject());

  EXPECT_NEAR(Hit().result->damage, 150, 0.01);
  EXPECT_FALSE(defender->ContainsStatusEffect("Wet"));
  EXPECT_TRUE(defender->ContainsStatusEffect("Burn"));
  EXPECT_NEAR(Hit().result->damage, 100, 0.01);
}

TEST_F(DamageTest, HitDoesNotCountOnTheInvincibleTheDeadOrAfterTheBattle) {
  defender->OverrideInvincibleStatus(InvincibleStatusMask::Invincible);
  EXPECT_FALSE(Hit().accepted);
  // Each obstacle is taken away before the next is set, so every refusal has one cause.
  defender->RestoreInvinbleStatus();
  RoomStatic::status().isBattleEnded = true;
  EXPECT_FALSE(Hit().accepted);
  EXPECT_EQ(defender->curHP(), 1000);
  RoomStatic::status().isBattleEnded = false;
  defender->Kill();
  EXPECT_FALSE(Hit().accepted);
}

TEST_F(DamageTest, NegativeEfficiencyHasOnlyTheRowsEffects) {
  for (const char* name : {"Wet", "Burn", "Stun"}) DefineEffect(name);
  defender->AddStatusEffect("Wet", attacker->GetObject());
  // Push, Burn and the removal of Wet are expected to work without damage, while nextStateName is
  // not. Stun has a probability of 0, but applyStatusEffectByDir lets the direction decide:
  // nothing from the front, applied from behind.
  row = {.attackFlinch = 1,
         .first = {.statusEffectName = "Burn"},
         .second = {.statusEffectName = "Stun", .statusEffectProbability = 0, .applyStatusEffectByDir = true},
         .removeStatusEffectName2 = "Wet",
         .nextStateName = "Injury"};
  hit.efficiency = -1;
  defender->onAttacked += [](const FightContext&) { ADD_FAILURE(); };

  const Damage::Outcome outcome = Hit();
  EXPECT_TRUE(outcome.accepted);
  // Accepted without a result: the hit counts, yet no damage was worked out and onAttacked stays
  // silent.
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(defender->curHP(), 1000);
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle");
  EXPECT_NEAR(PositionOf(defender).z, 3, 1e-3);
  EXPECT_FALSE(defender->ContainsStatusEffect("Wet"));
  EXPECT_TRUE(defender->ContainsStatusEffect("Burn"));
  EXPECT_FALSE(defender->ContainsStatusEffect("Stun"));

  TurnDefenderTo(0);
  Hit();
  EXPECT_TRUE(defender->ContainsStatusEffect("Stun"));
}

TEST_F(DamageTest, KnockBackPushesTurnsAndPullsNoFurtherThanItsCentre) {
  // The factor of 0.5 below halves the push to 1.5, from z = 2 to 3.5, spread over half a second.
  // After 8 steps half of it, 0.75, is done.
  row = {.attackFlinch = 3, .attackFlinchTime = 0.5};
  defender->flinchFactor = 0.5f;
  EXPECT_FALSE(Hit().result->hitBlock);
  Step(8);
  EXPECT_NEAR(PositionOf(defender).z, 2.75, 0.01);
  Step(30);
  EXPECT_NEAR(PositionOf(defender).z, 3.5, 0.1);
  EXPECT_TRUE(Near(defender->GetTransform().Forward(), Vector3::back));

  // A negative flinch pulls. Even halved, 50 would carry the defender far past the centre 2 units
  // away, so it has to stop there. With no flinch time the pull is complete at once, and no step
  // is needed before the check.
  row = {.turnAround = -1, .attackFlinch = -50};
  hit.flinchCenter = PositionOf(defender) + Vector3::back * 2;
  Hit();
  EXPECT_TRUE(Near(PositionOf(defender), hit.flinchCenter, 0.01f));
  EXPECT_TRUE(Near(defender->GetTransform().Forward(), Vector3::forward));
}

TEST_F(DamageTest, ParriedHitPushesBothApartAndDoesNotInjure) {
  defender->OverrideInvincibleStatus(InvincibleStatusMask::ShieldParry);
  // The attacker must still be pushed back by just 1, so its own flinchFactor plays no part in the
  // recoil from a parry. The row's turn and its Injury are dropped as well.
  attacker->flinchFactor = 10;
  row = {.turnAround = -1, .attackFlinch = 1, .nextStateName = "Injury"};

  EXPECT_FALSE(Hit().result->hitBlock);
  EXPECT_NEAR(PositionOf(attacker).z, -1, 1e-3);
  EXPECT_NEAR(PositionOf(defender).z, 3, 1e-3);
  EXPECT_TRUE(Near(defender->GetTransform().Forward(), Vector3::back));
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle");

  TurnDefenderTo(0);
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "Injury") << "A shield does not cover the back";
}

TEST_F(DamageTest, ToughnessHoldsUntilItBreaks) {
  defender->SetMaxTP(15);
  defender->SetCurTP(15);
  row = {.attackFlinch = 1, .nextStateName = "Injury"};
  hit.tpDamage = 10;
  // Toughness falls from 15 to 5 and blocks the row's state. The next 10 is more than what is
  // left, so that hit breaks through.
  EXPECT_TRUE(Hit().result->hitBlock);
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle");

  const DamageResult result = Hit().result.value();
  // The break is reported in the context of the hit and not in the status of the result.
  EXPECT_EQ(defender->lastAttackedContext.changeStatus, ChangeStatus::BreakTP);
  EXPECT_EQ(result.status, ChangeStatus{});
  EXPECT_FALSE(result.hitBlock);
  EXPECT_EQ(defender->GetCurrentStateName(), "Injury");
}

TEST_F(DamageTest, ArmorTakesWhatAShieldAbsorbedTooAndBreaksAndRecovers) {
  DefineEffect("Cracked");
  StatusEffectDataManager::Init(Eval<ScriptTable>("{{name = 'Cracked', level = 1, triggerRatio = 1}}"));
  const AttackBoxBuffInfo buff{AttackBoxBuffInfo::TargetType::Defender, "Cracked"};
  hit.attackBoxBuffInfo = &buff;
  row.nextStateName = "Injury";
  attacker->armorDamageCoefficient = 2;
  Enhance(attacker, {.armorBrokenEnh = 0.5f});
  Enhance(defender, {.armorBrokenResistEnh = 0.75f});
  defender->InitArmor(100, 1, 1);
  defender->shieldDamageCorrector += [](double& damage, std::string_view&) { damage -= 40; };

  Hit();
  EXPECT_EQ(defender->curHP(), 940);
  EXPECT_EQ(defender->lastAttackedContext.shieldResistDamage, 40);
  // Armor is worn by the full 100, not by the 60 that reached the HP: 100 * 2 * (1 + 0.5) * (1 -
  // 0.75) = 75, which leaves 25. The next hit takes more than that and breaks it.
  EXPECT_NEAR(defender->curArmor(), 25, 1e-3);
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle");

  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "ArmorBroken");
  EXPECT_EQ(attacker->lastAttackingContext.changeStatus, ChangeStatus::ArmorBroken);
  EXPECT_TRUE(defender->ContainsStatusEffect("Cracked"));
  StepSeconds(1.1f);
  EXPECT_EQ(defender->curArmor(), 100);
}

TEST_F(DamageTest, LifeStealGivesAtLeastOneAndOnlyForLostHP) {
  attacker->SetCurHP(500);
  attacker->SetHitBloodHPRatio(0.1f);
  Enhance(attacker, {.hitBloodExtra = 0.5f, .addHPCoefficientEnh = 1});
  hit.hitBlood = 0.5f;
  hit.hitBloodHPRatio = 0.15f;
  // The two ratios make 0.25 of the 100 HP lost, and addHPCoefficientEnh doubles that: 25 * 2 =
  // 50.
  Hit();
  EXPECT_NEAR(attacker->curHP(), 550, 1e-3);
  attacker->SetAttack(1);
  Hit();
  // One HP lost would give back 0.25 * 2 = 0.5, which is raised to 1. When a shield takes the
  // whole hit, as below, even this minimum is not paid.
  EXPECT_NEAR(attacker->curHP(), 551, 1e-3);
  defender->shieldDamageCorrector += [](double& damage, std::string_view&) { damage = 0; };
  Hit();
  EXPECT_NEAR(attacker->curHP(), 551, 1e-3);
}

TEST_F(DamageTest, PlainHitKeepsAThrownCharacterInTheAirOrOnTheFloor) {
  row.nextStateName = "Injury";
  defender->InitArmor(100, 10, 1);
  hit.hitEffectType = HitEffectType::HitFloat;
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle") << "Armor holds";
  // Carries the throw through armor that still holds.
  hit.forceApplyHitEffect = true;
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "HitFloat");

  // Assigning a whole new context also clears the forced throw, so the hits from here on are plain
  // ones.
  hit = {.attacker = attacker, .attackEffect = &row};
  Step(4);
  Hit();
  // Until this hit the previous state was Idle. HitFloat in its place shows that the hit started a
  // new state in spite of the armor.
  EXPECT_EQ(defender->GetPreviousStateName(), "HitFloat") << "Armor does not help in the air";
  // Without armor, the hits after this are decided by the floor alone.
  defender->SetCurArmor(0);
  defender->maxArmor = 0;
  // No longer floating but still down: a plain hit now leads to HitFloor instead of the row's
  // Injury. With ignoreHitEffect set, the row's state wins even there.
  ASSERT_TRUE(StepUntil([&] { return !Damage::IsFloating(*defender); }));
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "HitFloor");
  hit.ignoreHitEffect = true;
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "Injury");
}

TEST_F(DamageTest, KillGivesSPAndEntersTheDeadStateAfterBothSidesHaveHeard) {
  attacker->SetMaxSP(100);
  hit.efficiency = 50;
  hit.spRecOnTarDead = 12;
  Hit();
  EXPECT_EQ(defender->GetCurrentStateName(), "Dead");
  // The context keeps the state the defender was in when hit, before Dead was entered. Its damage
  // is the full 100 * 50, while actualDamage stops at the 1000 HP there were.
  EXPECT_EQ(defender->lastAttackedContext.selfState, "Idle");
  EXPECT_EQ(defender->lastAttackedContext.damage, 5000);
  EXPECT_EQ(defender->lastAttackedContext.actualDamage, 1000);
  EXPECT_EQ(attacker->curSP(), 12);
}

TEST_F(DamageTest, MissingStatesAreNamedInTheLog) {
  row = {.id = 3, .nextStateName = "Stagger"};
  Hit();
  EXPECT_EQ(log.Take("Cannot find next state [Stagger] of effect [ID:3] of attacker [Attacker(Clone)] on character "
                     "[Defender(Clone)]."),
            1);
  defender->damageCom->defaultDeadStateName = "Gone";
  hit.efficiency = 50;
  Hit();
  EXPECT_EQ(log.Take("Cannot find default dead state [Gone] on character [Defender(Clone)]."), 1);
}

TEST_F(DamageTest, ReplicaLeavesEveryReactionToItsMaster) {
  DefineEffect("Burn");
  defender->syncAgent.SetRole(NetObject::Role::Slave);
  row = {.turnAround = -1, .attackFlinch = 3, .first = {.statusEffectName = "Burn"}, .nextStateName = "Injury"};
  hit.hitEffectType = HitEffectType::HitFly;

  // A result still comes back, with hitBlock set, but no state, push, turn or effect is applied on
  // this side.
  EXPECT_TRUE(Hit().result->hitBlock);
  EXPECT_EQ(defender->GetCurrentStateName(), "Idle");
  EXPECT_NEAR(PositionOf(defender).z, 2, 1e-3);
  EXPECT_FALSE(defender->ContainsStatusEffect("Burn"));
}

TEST_F(DamageTest, HeroGainsTruncatedSPOnceForAnAttack) {
  const Ref<Player> hero = AddHero({.name = "Hero"});
  hero->SetCurSP(0);
  Enhance(hero, {.attackBoxSPEnh = 0.5f});
  // The enhancement makes 3 * 1.5 = 4.5 SP, cut to 4. The second hit carries the same request IDs
  // and adds nothing, neither SP nor fury.
  hit = {.attacker = hero, .furyIncReqID = 1, .spIncReqID = 1, .furyIncreasement = 6, .spIncreasement = 3};
  Hit();
  Hit();
  EXPECT_EQ(hero->curSP(), 4);
  EXPECT_EQ(hero->furyValue(), 6);
}

TEST_F(DamageTest, HeroThatStepsInForADeadRobotGetsTheBuffAndNotTheLocalPlayer) {
  DefineEffect("Avenger");
  settings->playerOptions.playerSwitch.buffToAddWhenAutoSwitchOnDead = "Avenger";
  CharacterSyncManager::Instance().SetHost(true);
  CharacterSyncManager::Instance().isSinglePlayerMode = true;
  const auto local = AddHero({.name = "Local"});
  const auto first = AddHero({.name = "First"}, "playerID = 2, aiEnabled = true, faction = 2");
  // Shares playerID 2 with the first hero and waits in slot 2, so it is the one to step in when
  // that hero dies.
  const auto second =
      AddHero({.name = "Second"}, "playerID = 2, aiEnabled = true, faction = 2, heroID = 2, heroSlotIndex = 2");
  Step();
  int fallenTeam = 0;
  Messenger::AddListener(MessengerEvents::ON_PLAYER_HERO_DEAD, Delegate<void(int)>([&](int id) { fallenTeam = id; }));

  first->damageCom->OnAttacked({.attacker = local, .efficiency = 50});
  EXPECT_EQ(fallenTeam, 2);
  EXPECT_TRUE(second->ContainsStatusEffect("Avenger"));
  EXPECT_FALSE(local->ContainsStatusEffect("Avenger"));
}

TEST_F(DamageTest, RecorderAddsUpOnlyTheHitsThatMeetItsCondition) {
  using Recorder = CharacterBattleAttrRecorder;
  const auto other = AddFighter({.name = "Other", .faction = Faction::PlayerA});
  Recorder all, ofMaker, skills, fire;
  all.StartRecord(defender, attacker, BattleEventFlag::OnDamaged);
  ofMaker.StartRecord(defender, attacker, BattleEventFlag::OnDamaged, {{.buffMakerOnly = true}});
  skills.StartRecord(defender, attacker, BattleEventFlag::OnDamaged,
                     {{.attackType = Recorder::AttackTypeFlag::SkillAttack}});
  fire.StartRecord(defender, attacker, BattleEventFlag::OnDamaged,
                   {{.attackerProperty = PropertyFlag::Fire | PropertyFlag::Ice}});
  other->property = CharacterProperty::Fire;

  Hit();
  defender->damageCom->OnAttacked({.attacker = other, .efficiency = 2});
  // A second start on a running recorder is refused with a log line and leaves its sums as they
  // are.
  all.StartRecord(defender, attacker, BattleEventFlag::OnDamaged);
  EXPECT_EQ(log.Take("Cannot start to record as it is recording now."), 1);
  ofMaker.StopRecord();
  defender->damageCom->OnAttacked({.attacker = attacker, .attackType = AttackType::SkillAttack, .efficiency = 9});

  // The hits do 100, 200 and 900. The last finds 700 HP left, so the actual damage ends at 1000.
  // The maker's recorder skips the 200 of the other fighter and was stopped before the 900, and
  // the element recorder takes the Fire fighter's 200 alone.
  EXPECT_EQ(all.record.totalDamage, 1200);
  EXPECT_EQ(all.record.totalActualDamage, 1000);
  EXPECT_EQ(ofMaker.record.totalDamage, 100);
  EXPECT_EQ(skills.record.totalDamage, 900);
  EXPECT_EQ(fire.record.totalDamage, 200);
}

TEST_F(DamageTest, AFloatIsAnnouncedWhenTheLocalHeroGivesOrTakesIt) {
  std::string heard;
  Messenger::AddListener(MessengerEvents::ON_SELF_PLAYER_FLOATING_OTHER, Callback<>([&] { heard += "gave "; }));
  Messenger::AddListener(MessengerEvents::ON_SELF_PLAYER_BE_FLOATED, Callback<>([&] { heard += "took "; }));
  const Ref<Player> hero = AddHero({.name = "Hero"});
  Step();
  hit.hitEffectType = HitEffectType::HitFloat;

  // Neither side is the local hero, so nothing is heard. In the next hit the hero is thrown, and
  // in the last it throws, which fixes the order of the words.
  Hit();
  hero->damageCom->OnAttacked(hit);
  hit.attacker = hero;
  Hit();
  EXPECT_EQ(heard, "took gave ");
}

}  // namespace
}  // namespace quillmoor
