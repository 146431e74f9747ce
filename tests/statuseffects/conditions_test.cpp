/*
 * Checks the conditions that decide whether a status effect's logic may act, and the filter that
 * picks characters by their effects. Most tests hand Expect a condition type, the arguments of an
 * event and a table of YAML fields with the expected answer. Conditions that remember something
 * over time are started once and then fed with frames or messages before they are asked.
 */
#include "foundation/events/messenger.hpp"
#include "statemachine/states/character_filter.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

class Conditions : public StatusTest {
 protected:
  struct Case {
    std::string yaml;
    bool holds;
  };

  // HandleInit needs an effect to which the condition belongs, so each test begins with Host
  // running on the bearer.
  Conditions() {
    DefineLasting("Host");
    Add("Host");
    host = Effect("Host");
  }

  // Wraps the text in braces to make a YAML map of components, builds an object from it and
  // initialises its condition. Evaluation relies on that HandleInit, so conditions are obtained
  // here and not built by hand.
  Ref<LogicConditionBase> Start(const std::string& yaml) {
    const auto condition = MakeObject("{" + yaml + "}")->GetComponent<LogicConditionBase>();
    condition->HandleInit(*bearer, *host);
    return condition;
  }

  // Each case gets a condition of its own, so nothing remembered in one case can leak into the
  // next. The fields go inside the braces of the type, and a failure prints both.
  void Expect(const std::string& type, const ConditionArgs& args, std::initializer_list<Case> cases) {
    for (const auto& [fields, holds] : cases) {
      EXPECT_EQ(Start(type + ": {" + fields + "}")->HandleEvaluate(*bearer, args), holds) << type << ' ' << fields;
    }
  }

  Ref<StatusEffect> host;
};

TEST_F(Conditions, AnEventIsTestedOnlyOnTheArgumentsThatItCarries) {
  using enum BattleEventFlag;
  const std::string type = "LogicBattleEventCondition";
  // Without a state in the arguments, selfStates has nothing to test and the condition holds. A
  // wanted event type is different: it fails when no event is given.
  Expect(type, {}, {{"selfStates: Run", true}, {"eventType: OnDamaged", false}, {"enabled: false", false}});
  // State names are compared with their case, so slash does not match Slash. The last row holds
  // although the bearer is in Run: for a damage event the excepted states, buff names and state
  // type are not consulted.
  Expect(type,
         {.eventType = OnDamaged,
          .changeStatus = ChangeStatus::Crit,
          .attackSkillType = SkillFlag::RangedSkill,
          .projectilID = 5,
          .selfState = "Run",
          .opponentState = "Slash"},
         {{"eventType: [OnDamaged, OnParried], changeStatus: [Crit, Parry], invertResult: true", true},
          {"eventType: OnDamaged, changeStatus: Parry", false},
          {"eventType: OnDamaged, attackSkillType: MeleeSkill", false},
          {"eventType: OnDamaged, projectileIDs: [4, 5], selfStates: Run, opponentStates: Slash", true},
          {"eventType: OnDamaged, projectileIDs: 5, projectileCheckMode: NotContain", false},
          {"eventType: OnDamaged, opponentStates: slash", false},
          {"eventType: OnDamaged, selfStatesExcepton: Run, buffNames: Other, stateType: AttackState", true}});
  // For a new state the excepted lists do count, both for the state entered and for the one left.
  Expect(type, {.eventType = OnNewState, .selfState = "Run", .selfPrevState = "Idle"},
         {{"eventType: OnNewState, selfStates: Run, selfPrevStates: Idle", true},
          {"eventType: OnNewState, selfStatesExcepton: Run", false},
          {"eventType: OnNewState, selfPrevStatesException: Idle", false},
          {"eventType: OnNewState, stateType: AttackState", false}});
  Expect(type, {.eventType = OnBuffAdded, .buffType = BuffFlag::Debuff, .buffName = "Burn"},
         {{"eventType: OnBuffAdded, buffType: Debuff, buffNames: Burn", true},
          {"eventType: OnBuffAdded, buffType: Buff", false}});
  // Slot index 4 is the one that matches AssistSkill.
  Expect(type, {.eventType = OnCastSkill, .skillSlotIndex = 4},
         {{"eventType: OnCastSkill, skillSlotIndex: AssistSkill", true},
          {"eventType: OnCastSkill, skillSlotIndex: Attack", false}});
  Expect(type, {.eventType = OnHPChanged}, {{"eventType: OnHPChanged, onlyCheckHPIncreased: true", false}});
}

TEST_F(Conditions, NumbersAreComparedOnTheChosenSubject) {
  bearer->SetCurHP(300.0);
  bearer->comboCount = 25;
  // The first two rows read the health share: the bearer at 300 meets 0.3, while the unhurt foe
  // does not. The third holds because the bearer has less than 50 SP and the result is inverted.
  Expect("LogicAttrCondition", {.target = foe},
         {{"value: 0.3", true},
          {"value: 0.3, checkTarget: Target", false},
          {"attrName: SP, valueType: Value, compareType: GreaterOrEqual, value: 50, invertResult: true", true},
          {"attrName: Fury, attrValue: Max, valueType: Value, value: 200", true}});
  Expect("LogicAttrCondition", {}, {{"compareType: Greater, checkTarget: Target", false}});
  // The combo stands at 25. The first row needs 5 + 20 = 25. With perComboTimes the count above
  // the base must be a multiple: 25 is one of 5, a step of 0 never holds, and 25 - 25 = 0 is not
  // enough. The last row needs fewer than 25.
  Expect("ComboTimesCondition", {},
         {{"baseComboTimes: 5, checkComboTimes: 20", true},
          {"checkType: perComboTimes, checkComboTimes: 5", true},
          {"checkType: perComboTimes, checkComboTimes: 0", false},
          {"checkType: perComboTimes, baseComboTimes: 25, checkComboTimes: 5", false},
          {"checkType: lessCommoTimes, checkComboTimes: 25", false}});
  bearer->SetCurHP(0.0);
  // A character without health fails the comparison, even with 0, unless checkEvenDying is set.
  Expect("LogicAttrCondition", {}, {{"value: 0", false}, {"value: 0, checkEvenDying: true", true}});
}

TEST_F(Conditions, TraitsNeedAValidTargetAndCareersAHero) {
  bearer->property = CharacterProperty::Ice;
  foe->property = CharacterProperty::Fire;
  const std::string type = "CharacterAttrCondition";
  // A list of properties is met by any one of them, so Fire satisfies [Fire, Dark].
  Expect(type, {.target = foe},
         {{"ownerProperty: Ice, targetProperty: [Fire, Dark]", true},
          {"ownerProperty: Fire", false},
          {"targetProperty: Ice, invertResult: true", true},
          {"attrType: Gender, ownerGender: [Woman, Man]", false},
          {"attrType: MonsterType, targetMonsterType: Normal", false},
          {"attrType: Career", false}});
  Expect(type, {}, {{"ownerProperty: Ice", true}, {"targetProperty: Fire", false}});
  // A career is read from a hero's data, so the plain fighter is replaced by one whose careerID 3
  // makes him a Magician.
  bearer = MakeHero(1, "careerID = 3");
  Expect(type, {},
         {{"attrType: Career, ownerCareer: Magician", true}, {"attrType: Career, ownerCareer: Knight", false}});
}

TEST_F(Conditions, BuffsAreMatchedByNameStacksAndLevel) {
  Define("Burn", "lifecycle: Forever, effectType: Debuff, duplicateDealType: Accumulate");
  AddRows("{name = 'Burn', level = 3}");
  // Two applications make two stacks, which count as one accumulated time because the first stack
  // is not included. That is why 1 is met below and 2 is not.
  Add("Burn", 3);
  Add("Burn", 3);
  const std::string any = "checkType: OwnsAnySpecifiedBuff, compareType: GreaterOrEqual, ";
  // Level ranges are paired with the names by position: Burn at level 3 lies within 1 to 3 but not
  // within 4 to 9. With no names given, any running buff will do. The comma that ends the shared
  // prefix is allowed in a YAML flow map.
  Expect("LogicBuffCondition", {},
         {{"checkType: OwnsAnyDebuff", true},
          {"checkType: OwnsAnyBlockBuff", false},
          {any, true},
          {any + "specifiedBuffs: [Ice, Burn], buffAccumulatedTimes: 1", true},
          {any + "specifiedBuffs: Burn, buffAccumulatedTimes: 2", false},
          {any + "specifiedBuffs: Burn, specifiedBuffLevels: [{min: 1, max: 3}]", true},
          {any + "specifiedBuffs: [Burn, Host], specifiedBuffLevels: [{min: 4, max: 9}, {min: 1, max: 9}]", false},
          {"checkType: OwnsAllSpecifiedBuffs, specifiedBuffs: [Host, Burn]", false},
          {"checkType: OwnsAllSpecifiedBuffs, specifiedBuffs: [Host, Burn], compareType: GreaterOrEqual", true},
          {"checkType: OwnsNumberOfSpecifiedBuffs, specifiedBuffs: [Host, Burn], compareType: GreaterOrEqual", false}});
}

TEST_F(Conditions, NeighboursAreCountedBySideRadiusAndBuff) {
  DefineLasting("Mark", "CharacterStatusLogic: {}");
  MakeFighter("Far", 3, {0.0f, 0.0f, 6.0f})->AddStatusEffect("Mark", nullptr);
  MakeFighter("Friend", 1, {-2.0f, 0.0f, 0.0f});
  Expect("DistanceCondition", {.target = foe},
         {{"checkTarget: Target, radius: 3", true}, {"radius: 1, compareType: Greater", false}});
  Expect("FactionCountCondition", {.target = foe},
         {{"radius: 9, count: 1", true},
          {"radius: 9, count: 2, factionType: Opponent", true},
          {"radius: 4, count: 0, checkTarget: Target", true}});
  // A radius of 5.9 falls just short of Far at 6. At 9 both opponents are in reach, but only Far
  // carries Mark, so one is left again.
  Expect("OpponentCountCondition", {},
         {{"radius: 5.9, opponentCount: 1", true},
          {"radius: 9, opponentCount: 1, selecteByBuff: true, buffName: Mark", true}});
  Expect("PuppetExistenceCondition", {}, {{"puppetCondition: {checkRadius: 9}", false}});
  // The puppet is made after the first check, so the same condition is seen to fail and then to
  // hold.
  MakeFighter("Puppet", 1, {}, "Puppet");
  Expect("PuppetExistenceCondition", {}, {{"puppetCondition: {checkRadius: 9}", true}});
}

TEST_F(Conditions, OnlyMovingInAMoveStateCountsAsDistance) {
  // An eighth of a second is exact in binary, so eight frames add up to exactly the watched
  // second.
  step = 0.125f;
  const auto moved = Start("MoveDistanceCondition: {checkType: Greater, duration: 1, distance: 3.5}");
  // Moves one unit in each frame and returns the first frame in which the condition holds, or 0 if
  // 20 frames pass without it. The condition belongs to no running logic, so UpdateStatus must be
  // called here, after the move and the step.
  const auto framesUntilItHolds = [&] {
    for (int frame = 1; frame <= 20; ++frame) {
      bearer->GetTransform().Translate({0.0f, 0.0f, 1.0f});
      Step();
      moved->UpdateStatus(*bearer);
      if (moved->HandleEvaluate(*bearer, {})) return frame;
    }
    return 0;
  };
  EXPECT_EQ(framesUntilItHolds(), 0);
  bearer->ChangeStateByName("Run");
  // Movement before Run was not recorded. Three units are not more than 3.5, four are.
  EXPECT_EQ(framesUntilItHolds(), 4);
  // One frame to fall back, and then a whole second of watching.
  EXPECT_EQ(framesUntilItHolds(), 9);
}

TEST_F(Conditions, ASwitchOfHeroesIsRememberedUntilTheNextStart) {
  const Ref<Player> first = MakeHero(1), second = MakeHero(2);
  bearer = first;
  Add("Host");
  // The condition learns of a switch from the broadcast, so it has to be started before the
  // messages are sent.
  const auto left = Start("SelfPlayerSwitchCondition: {checkType: CheckLeavingOne, buffs: Host}");
  Messenger::Broadcast("OnSelfPlayerSwitched2", first, second);
  EXPECT_FALSE(left->HandleEvaluate(*first, {}));
  // The hero who comes in is named first: this message is the one in which the first hero leaves.
  // The next brings him back without wiping out that memory; only HandleInit does so.
  Messenger::Broadcast("OnSelfPlayerSwitched2", second, first);
  Messenger::Broadcast("OnSelfPlayerSwitched2", first, second);
  EXPECT_TRUE(left->HandleEvaluate(*first, {}));
  EXPECT_FALSE(left->HandleEvaluate(*foe, {}));
  left->HandleInit(*first, *host);
  EXPECT_FALSE(left->HandleEvaluate(*first, {}));
}

TEST_F(Conditions, AStatusFilterKeepsThoseWithAnyOrAllOfItsEffects) {
  DefineLasting("Wet");
  DefineLasting("Cold");
  const auto both = MakeFighter("Both", 3), neither = MakeFighter("Neither", 3);
  foe->AddStatusEffect("Cold", nullptr);
  for (const char* name : {"Wet", "Cold"}) both->AddStatusEffect(name, nullptr);

  const auto kept = [&](StatusFilter::FilterMode mode, bool invert) {
    StatusFilter filter;
    filter.buffs = {"Wet", "Cold"};
    filter.filterMode = mode;
    filter.invertResult = invert;
    std::vector<Ref<FightableCharacter>> list = {foe, both, neither};
    filter.DoFilter(*bearer, list);
    return list;
  };
  using enum StatusFilter::FilterMode;
  EXPECT_THAT(kept(Any, false), ::testing::ElementsAre(foe, both));
  EXPECT_THAT(kept(All, false), ::testing::ElementsAre(both));
  EXPECT_THAT(kept(Any, true), ::testing::ElementsAre(neither));
  // Inverting All would keep both foe and neither, but a character without a status controller is
  // dropped whatever the mode.
  neither->statusController = nullptr;
  EXPECT_THAT(kept(All, true), ::testing::ElementsAre(foe));
}

}  // namespace
}  // namespace quillmoor
