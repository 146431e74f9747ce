/*
 * Follows trigger logics from a cause, such as a battle event, the start or end of the effect or
 * an elapsed cooldown, through conditions, probability and limits to their actions. Tests count
 * triggers as points of fury or read the harm done to a character. DefineReaction ties actions to
 * a battle event, and Run builds on it to fire actions once and remove the effect again. Effects
 * run by row need a triggerRatio in that row, and an effect's rows must be loaded before it is
 * added by level.
 */
#include "characters/npc/puppet.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "foundation/events/messenger.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

class Triggers : public StatusTest {
 protected:
  /// Each trigger gives one point of fury.
  static constexpr char kCount[] = "ChangeAttrAction#count: {attrName: Fury, valueType: Value, value: 1}";
  // Fury starts at 0 and ends at 200, so at most 200 triggers can be counted without a reset.
  int triggers() const { return static_cast<int>(bearer->furyValue()); }

  // `event` is pasted in as it stands, so it may be a list in brackets or carry further fields of
  // the condition. A caller that passes `logic` gives up the cooldown of 0, without which quick
  // events would be swallowed.
  void DefineReaction(const std::string& name, const std::string& event, const std::string& actions,
                      const std::string& logic = "logicCooldownTime: 0") {
    DefineLasting(name, "TriggerActionLogic: {conditions: LogicBattleEventCondition, " + logic +
                            "}, LogicBattleEventCondition: {eventType: " + event + "}, " + actions);
  }

  /// Runs the actions once, with the foe as the event's other character.
  void Run(const std::string& actions, const std::string& row = "") {
    // A fresh name keeps each run's template and row apart from those of earlier runs.
    const std::string name = Format("Once{0}", ++runs_);
    DefineReaction(name, "OnAttacked", actions);
    // The row has level 2, which a buff added by the action takes over unless told otherwise.
    if (!row.empty()) AddRows("{name = '" + name + "', level = 2, triggerRatio = 1, " + row + "}");
    Add(name, row.empty() ? 0 : 2);
    // The four amounts differ, so that a result shows which of them an action has used. The event
    // is raised directly, and the bearer loses no HP by it.
    bearer->OnAttacked(*foe, {.actualAttack = 30.0f, .damage = 10.0, .actualDamage = 8.0, .shieldResistDamage = 4.0});
    Remove(name);
  }

 private:
  int runs_ = 0;
};

TEST_F(Triggers, EachBattleEventReachesOnlyTheLogicsThatNameIt) {
  FightableCharacter& c = *bearer;
  const FightContext hit;
  const std::string text;
  const auto buff = StatusEffectType::Buff;
  const std::pair<const char*, std::function<void()>> events[] = {
      {"OnHPChanged", [&] { c.onHPChanged({}, 1.0); }},
      {"OnSPChanged", [&] { c.onSPChanged({}); }},
      {"OnTPChanged", [&] { c.onTPChanged({}); }},
      {"OnFuryChanged", [&] { c.onFuryChanged({}); }},
      {"OnAttacking", [&] { c.onAttacking(hit); }},
      {"OnAssistAttacking", [&] { c.onAssistAttacking(hit); }},
      {"OnAttacked", [&] { c.onAttacked(hit); }},
      {"OnDamaged", [&] { c.onDamaged(hit); }},
      {"OnParried", [&] { c.onParried(hit); }},
      {"OnBuffAdded", [&] { c.onBuffAdded(foe, text, buff); }},
      {"OnBuffAdding", [&] { c.onBuffAdding(foe, text, buff); }},
      {"OnBuffRemoved", [&] { c.onBuffRemoved(text, buff); }},
      {"OnAttackingBuff", [&] { c.onAttackingBuff(hit, text, buff); }},
      {"OnNewState", [&] { c.onNewState(text, {}, {}, text); }},
      {"OnCastSkill", [&] { c.onCastSkill(0); }},
      {"OnActivate", [&] { c.onSwitchActivate(); }},
      {"OnDeactivate", [&] { c.onSwitchDeactivate(); }},
  };
  for (const auto& [name, unused] : events) {
    // The reaction harms the foe rather than changing the bearer, whose own change events would
    // otherwise be raised by it and blur the result.
    DefineReaction(name, name,
                   "ChangeAttrAction: {actionTarget: FindInRadius, findFaction: Opponents, findRadius: 9, valueType: "
                   "Value, value: -1}");
    // Raises all the events in turn and notes those after which the foe has lost HP, so a logic
    // that hears too much shows up as well as one that is deaf.
    const auto heard = [&] {
      std::vector<std::string> names;
      for (const auto& [raised, raise] : events) {
        const double before = foe->curHP();
        raise();
        if (foe->curHP() < before) names.push_back(raised);
      }
      return names;
    };
    Add(name);
    EXPECT_THAT(heard(), ElementsAre(name));
    Remove(name);
    EXPECT_THAT(heard(), ElementsAre());
  }
}

TEST_F(Triggers, ATreeNeedsItsNodeAndAnyChildAndHearsEventsAtAnyDepth) {
  // The node's own condition must hold together with at least one child. The events belong to the
  // children, yet the logic has to listen to them.
  DefineLasting("Tree", std::string(R"(
    TriggerActionLogic: {logicCooldownTime: 0, conditions: LogicAttrCondition},
    LogicAttrCondition: {compareType: Less, value: 0.5, subConditions: [LogicBattleEventCondition#a, LogicBattleEventCondition#b]},
    LogicBattleEventCondition#a: {eventType: OnAttacking, attackType: NormalSkill},
    LogicBattleEventCondition#b: {eventType: OnNewState, selfPrevStates: Run},)") +
                            kCount);
  Add("Tree");
  // Each of these three fails in one place: HP is too high for the node, then the attack type is
  // wrong, then the state left is not Run.
  Hit(*bearer, *foe, 1.0, AttackType::SkillAttack);
  bearer->SetCurHP(100.0);
  Hit(*bearer, *foe, 1.0);
  bearer->ChangeStateByName("Run");
  EXPECT_EQ(triggers(), 0);
  // At 100 of 1000 HP the node holds. The hit satisfies the first child and leaving Run the
  // second, one trigger each.
  Hit(*bearer, *foe, 1.0, AttackType::SkillAttack);
  bearer->ChangeStateByName("Idle");
  EXPECT_EQ(triggers(), 2);
}

TEST_F(Triggers, TheRowSetsCooldownAndLimitAndTheScriptsAreTold) {
  step = 0.25f;
  // The template has neither a cooldown time, a limit nor an amount; all three come from the row
  // of level 4.
  DefineLasting("Pulse",
                R"(TriggerActionLogic: {triggerOnAvailable: true, startWithCooldown: true, coolDownShownBuff: true},
                            ChangeAttrAction: {attrName: Fury, valueType: Value})");
  AddRows(
      "{name = 'Pulse', level = 4, triggerRatio = 1, logicCooldownTime = 2, maxTriggerTimes = 3, attrActValueFury = "
      "1}");
  std::string told;
  Messenger::AddListener("OnBuffCoolDown",
                         Callback<std::string, int, float>([&](std::string name, int level, float time) {
                           told = Format("{0} {1} {2}", name, level, time);
                         }));
  Add("Pulse", 4);
  // The cooldown of 2 s runs from the start, so nothing happens by 1.75 s; by 4 s it has elapsed
  // twice.
  StepSeconds(1.75f);
  EXPECT_EQ(triggers(), 0);
  StepSeconds(2.25f);
  EXPECT_EQ(triggers(), 2);
  EXPECT_EQ(told, "Pulse 4 2");

  StepSeconds(1.0f);
  // At 5 s the reset starts the cooldown over, which moves the third trigger from 6 s to 7 s. That
  // trigger reaches the limit of 3 and ends the effect.
  Run("ResetBuffCDAction: {buffNames: Pulse}");
  StepSeconds(1.75f);
  EXPECT_EQ(triggers(), 2);
  Step();
  EXPECT_TRUE(triggers() == 3 && !Has("Pulse"));
}

TEST_F(Triggers, StacksAddTheirProbabilityAndAMissMayStartTheCooldown) {
  // The first brace closes the TriggerActionLogic that the caller has opened, so fields of the
  // logic go before this text and actions after it.
  const std::string onCast =
      "conditions: LogicBattleEventCondition}, LogicBattleEventCondition: {eventType: OnCastSkill}, ";
  Define("Luck", "lifecycle: Forever, duplicateDealType: Accumulate, maxAccumulateTimes: 3",
         "TriggerActionLogic: {triggerRatio: 0.25, logicCooldownTime: 0, " + onCast + kCount);
  const auto castOften = [&] {
    bearer->SetFuryValue(0.0f);
    for (int i = 0; i < 200; ++i) bearer->onCastSkill(0);
    return triggers();
  };
  Add("Luck");
  // Of 200 casts a quarter is 50. The standard deviation is about 6, so a margin of 25 leaves
  // chance hardly any room to fail the test.
  EXPECT_NEAR(castOften(), 50, 25);
  // Four stacks add up to 4 * 0.25 = 1, so no cast misses.
  for (int i = 0; i < 3; ++i) Add("Luck");
  EXPECT_EQ(castOften(), 200);
  Remove("Luck");

  // A ratio of 0 misses every time. The miss starts Spent's cooldown, while Kept starts its own
  // with an action that never comes.
  DefineLasting("Spent", "TriggerActionLogic: {triggerRatio: 0, " + onCast + kCount);
  DefineLasting("Kept", "TriggerActionLogic: {triggerRatio: 0, resetCooldwonOnAction: true, " + onCast + kCount);
  EXPECT_TRUE(Add("Spent") && Add("Kept"));
  EXPECT_EQ(castOften(), 0);
  EXPECT_TRUE(!bearer->IsBuffAvailable("Spent") && bearer->IsBuffAvailable("Kept"));
}

TEST_F(Triggers, RecordedDamageIsPaidBackOnlyAtTheEffectsOwnEnd) {
  Define("Debt", "duration: 1", R"(TriggerActionLogic: {triggerOnFinished: true, attackType: SkillAttack},
                                   ChangeAttrAction: {valueSource: ActualDamage, accumulated: true, value: 0.5})");
  Add("Debt");
  Hit(*foe, *bearer, 100.0, AttackType::SkillAttack);
  // Removal from outside is not the effect's own end, so the 50 HP due are not paid.
  Remove("Debt");
  EXPECT_EQ(bearer->curHP(), 900.0);

  Add("Debt");
  // Not a SkillAttack, so it is not recorded. The other two sum to 100 and pay back 50: 900 - 200
  // + 50 = 750. The hit from the first run must not count again, or the result would be 800.
  Hit(*foe, *bearer, 100.0);
  Hit(*foe, *bearer, 40.0, AttackType::SkillAttack);
  Hit(*foe, *bearer, 60.0, AttackType::SkillAttack);
  StepSeconds(1.1f);
  EXPECT_EQ(bearer->curHP(), 750.0);
  EXPECT_FALSE(bearer->onDamaged);
}

TEST_F(Triggers, TwoWhoReflectDamageAtEachOtherComeToAnEnd) {
  DefineReaction("Thorns", "OnHPChanged",
                 "ChangeAttrAction: {actionTarget: FindInRadius, findFaction: Opponents, findRadius: 9, valueType: "
                 "Value, value: -1}");
  Add("Thorns");
  foe->AddStatusEffect("Thorns", nullptr);
  // Each loss makes the other side lose 1, which would go on for ever as the cooldown is 0. The
  // chain is cut after 8 points on either side: 1000 - 100 - 8 = 892 and 1000 - 8 = 992.
  bearer->ChangeHP(-100.0);
  EXPECT_EQ(bearer->curHP(), 892.0);
  EXPECT_EQ(foe->curHP(), 992.0);
}

TEST_F(Triggers, AnEventRaisedByOneActionDoesNotMisleadTheNext) {
  DefineReaction("Leech", "[OnAttacking, OnHPChanged]", R"(
    ChangeAttrAction#heal: {valueSource: Damage, value: 0.5},
    ChangeAttrAction#hurt: {actionTarget: Target, valueSource: Damage, value: -1})");
  bearer->SetCurHP(500.0);
  Add("Leech");
  // The heal of 50 raises OnHPChanged on the bearer while the logic is still at work. The second
  // action must go on with the hit's damage of 100, which takes the foe from 900 to 800.
  Hit(*bearer, *foe, 100.0);
  EXPECT_EQ(bearer->curHP(), 550.0);
  EXPECT_EQ(foe->curHP(), 800.0);
}

TEST_F(Triggers, ALogicRemovedDuringAnEventNoLongerHearsIt) {
  DefineReaction("First", "OnCastSkill", "RemoveBuffAction: {buffNames: Second}");
  DefineReaction("Second", "OnCastSkill", kCount);
  // First is added first and so hears the cast first; Second is gone before its turn comes.
  EXPECT_TRUE(Add("First") && Add("Second"));
  bearer->onCastSkill(0);
  EXPECT_EQ(triggers(), 0);
}

TEST_F(Triggers, AnAttributeChangeScalesWithItsSource) {
  // The row's -0.25 multiplies the source: 800 current HP, 1000 maximum, an attack of 100 for
  // attacker and maker, or the amounts that Run reports. Defence then halves 250 to 125.
  const std::pair<const char*, double> cases[] = {
      {"valueSource: Current", 200},
      {"valueSource: Max", 250},
      {"valueSource: Damage", 2.5},
      {"valueSource: ActualDamage", 2},
      {"valueSource: AttackerAttack", 25},
      {"valueSource: MakerAttack", 25},
      {"valueSource: ShiledResistDamage", 1},
      {"valueSource: AttackerActualAttack", 7.5},
      {"valueSource: Max, allowApplyDefence: true", 125},
      {"valueSource: Max, useBuffCorrection: true, specifiedBuffs: [[Mark, 2, -0.0625], [Absent, 9, -1]]", 125},
      {"valueSource: Max, useBuffCorrection: true, specifiedBuffs: [[Absent, 9, -1]]", 250},
  };
  Define("Mark", "lifecycle: Forever, duplicateDealType: Accumulate, maxAccumulateTimes: 9");
  // With three stacks of Mark the correction counts no more than its limit of 2: 2 * -0.0625 =
  // -0.125 replaces -0.25 and takes 125. Absent is not on the bearer, so there the action keeps
  // its own value.
  for (int i = 0; i < 3; ++i) Add("Mark");
  bearer->SetDefence(280.0f);
  for (const auto& [fields, loss] : cases) {
    bearer->SetCurHP(800.0);
    Run(std::string("ChangeAttrAction: {") + fields + "}", "attrActValueHP = -0.25");
    EXPECT_EQ(800.0 - bearer->curHP(), loss) << fields;
  }
}

TEST_F(Triggers, ActionsSelectTheirTargets) {
  const auto puppet = Cast<Puppet>(MakeFighter("Puppet", 1, {0.0f, 0.0f, -2.0f}, "Puppet"));
  // The owner lets the puppet's actions find the original bearer at the end of the test.
  puppet->owner = bearer;
  const std::vector<Ref<FightableCharacter>> all = {bearer, foe,         MakeFighter("Ally", 3, {6.0f, 0.0f, 0.0f}),
                                                    puppet, MakeHero(1), MakeHero(2)};
  // The heroes stand far off, so that the searches by radius miss them.
  for (const int hero : {4, 5}) all[hero]->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
  // Lists the harmed in the order of `all` and heals them, so that one case does not show in the
  // next.
  const auto hurtBy = [&](const std::string& fields) {
    Run("ChangeAttrAction: {valueType: Value, value: -1, " + fields + "}");
    std::string names;
    for (const auto& each : all) {
      if (each->curHP() < 1000.0) names += each->GetName();
      each->SetCurHP(1000.0);
    }
    return names;
  };
  EXPECT_EQ(hurtBy("actionTarget: Target"), "Foe");
  EXPECT_EQ(hurtBy("actionTarget: FindInRadius, findRadius: 4"), "BearerPuppet");
  EXPECT_EQ(hurtBy("actionTarget: FindInRadius, findRadius: 4, findFaction: Opponents"), "Foe");
  // The ally is 6 away from the bearer but 3 from the foe, so it is in range once the search is
  // centred on the opponents.
  EXPECT_EQ(hurtBy("actionTarget: FindInRadius, findRadius: 4, findFaction: Opponents, findCenter: Opponents"),
            "FoeAlly");
  EXPECT_EQ(hurtBy("actionTarget: Puppet, puppetCondition: {checkRadius: 4, faction: Myself}"), "Puppet");
  EXPECT_EQ(hurtBy("actionTarget: PuppetOnwer"), "");
  EXPECT_EQ(hurtBy("actionTarget: ActivedSelfPlayer"), "Hero1");
  EXPECT_EQ(hurtBy("actionTarget: ActivedSelfPlayer, includeSamePlayerIDTargets: true"), "Hero1Hero2");
  // Run works on whoever is the bearer, so the puppet now carries the effect; `all` still holds
  // the original bearer.
  bearer = puppet;
  EXPECT_EQ(hurtBy("actionTarget: PuppetOnwer"), "Bearer");
}

TEST_F(Triggers, AnAddedBuffTakesItsLevelFromWhereItIsTold) {
  DefineLasting("Gift");
  DefineLasting("Rank");
  AddRows(
      R"({name = 'Gift', level = 1, specifiedLevelBuff = 'Rank'}, {name = 'Gift', level = 2}, {name = 'Gift', level = 3},
             {name = 'Rank', level = 3})");
  const auto levelBy = [&](const std::string& fields) {
    Remove("Gift");
    // The row's content does not matter here; having one makes Run add its effect at level 2, the
    // level that Gift inherits by default.
    Run("AddBuffAction: {buffNames: Gift, " + fields + "}", "time = 0");
    return Effect("Gift")->effectData->level;
  };
  EXPECT_EQ(levelBy(""), 2);
  EXPECT_EQ(levelBy("newBuffLevelFrom: useNewBuffLevel, newBufflevel: 3"), 3);
  // The level is that of the buff named in Gift's row. Without Rank on the bearer it falls to 1.
  EXPECT_EQ(levelBy("newBuffLevelFrom: useSpecifiedBuffLevel"), 1);
  Add("Rank", 3);
  EXPECT_EQ(levelBy("newBuffLevelFrom: useSpecifiedBuffLevel"), 3);
}

TEST_F(Triggers, ABuffWithDamageTakesHoldWhenTheArmorBreaks) {
  DefineLasting("Crack");
  foe->InitArmor(100.0f, 9.0f, 1.0f);
  const std::string crack =
      "AddBuffAction: {actionTarget: Target, enableBuffDamage: true, loadDataFromConfig: false, buffInfos: {Crack: 1}}";
  // The armor of 100 takes the first 60 and has 40 left; the second 60 breaks it and lets the
  // effect in.
  Run(crack, "buffDamages = '60'");
  EXPECT_FALSE(foe->ContainsStatusEffect("Crack"));
  Run(crack, "buffDamages = '60'");
  EXPECT_TRUE(foe->ContainsStatusEffect("Crack"));
}

TEST_F(Triggers, DecliningTakesStacksOrTheWholeEffect) {
  for (const char* name : {"Few", "Many"}) {
    Define(name, "lifecycle: Forever, duplicateDealType: Accumulate, maxAccumulateTimes: 9",
           "CharacterStatusLogic: {}");
  }
  const auto stacksAfter = [&](const std::string& action) {
    bearer->RemoveAllStatusEffects();
    // Gives Few three stacks and Many six.
    for (int i = 0; i < 9; ++i) Add(i < 3 ? "Few" : "Many");
    // The action comes without its closing brace, which is added here after the names.
    Run(action + ", buffNames: [Few, Many]}");
    // accumulatedTimes leaves out the first stack, hence the 1.
    const auto stacks = [&](const char* name) { return Has(name) ? Effect(name)->accumulatedTimes() + 1 : 0; };
    return std::pair(stacks("Few"), stacks("Many"));
  };
  // The count applies to each named buff: 3 - 3 = 0 removes Few and 6 - 3 = 3 remain of Many. With
  // dontRemoveBuff one stack of Few survives.
  EXPECT_EQ(stacksAfter("BuffDeclineAction: {declineCount: 3"), std::pair(0, 3));
  EXPECT_EQ(stacksAfter("BuffDeclineAction: {declineCount: 3, dontRemoveBuff: true"), std::pair(1, 3));
  EXPECT_EQ(stacksAfter("BuffDeclineAction: {clearAll: true"), std::pair(0, 0));
  EXPECT_EQ(stacksAfter("BuffDeclineAction: {declineMode: Random, declineCount: 99, dontRemoveBuff: true"),
            std::pair(1, 1));
  // Random draws the 5 from both buffs together, so the sum 9 - 5 = 4 is certain, but not how it
  // is split.
  const auto [few, many] = stacksAfter("BuffDeclineAction: {declineMode: Random, declineCount: 5");
  EXPECT_EQ(few + many, 4);
  EXPECT_THAT(stacksAfter("RemoveBuffAction: {mode: RemoveOneOfSpecifiedBuffs"),
              ::testing::AnyOf(std::pair(0, 6), std::pair(3, 0)));
}

TEST_F(Triggers, ActionsReachTheComboTheAttackAndSubordinates) {
  bearer = MakeHero();
  Step();
  bearer->comboCount = 5;
  bearer->AddSubordinate(foe);
  std::string order;
  foe->onCharacterCommand += [&](const std::string& command) { order = command; };
  // Stands in for the script's function and keeps the count in a global that Eval can read: 5 + 3
  // = 8.
  RunLua("LuaFunctionHelper.SetPlayerComboCount = function(count) combo = count end");
  Run("ChangeComboAction: {}, EnhanceAttackingAction: {}, CharacterCommandAction: {command: {command: Charge}}",
      "comboValueChanged = 3, damEnh = 0.5");
  EXPECT_EQ(Eval<int>("combo"), 8);
  EXPECT_EQ(order, "Charge");
  // Run has removed its effect by now, so the enhancement of the attack outlasts the effect that
  // gave it.
  EXPECT_EQ(bearer->attackingEnhancement().damEnh, 0.5f);
}

TEST_F(Triggers, AProjectileStartsFromTheEventsOtherCharacterOrFromTheBearer) {
  // The condition without an event lets the start trigger the logic too. The empty second
  // projectile must create nothing, and the override swaps Dart for Spear at level 2.
  Define("Shot", "lifecycle: Forever", R"(
    TriggerActionLogic: {triggerOnStart: true, conditions: [LogicBattleEventCondition#hit, LogicBattleEventCondition#any]},
    LogicBattleEventCondition#hit: {eventType: OnAttacked}, LogicBattleEventCondition#any: {},
    GenerateProjectailAction: {projectiles: [{projectile: Dart, offset: [0, 0, 2]}, {}], projectileOverrideInfos: [[2, Spear]]})",
         {{"Dart.yaml", "{}"}, {"Spear.yaml", "{}"}});
  AddRows("{name = 'Shot', level = 1, triggerRatio = 1}, {name = 'Shot', level = 2, triggerRatio = 1}");
  const auto newest = [] { return RoomStatic::GetSceneRoot()->GetChildren().back(); };
  Add("Shot", 1);
  EXPECT_THAT(newest()->GetName(), ::testing::StartsWith("Dart"));
  EXPECT_EQ(PositionOf(newest()).Flat(), Vector3(0.0f, 0.0f, 2.0f));
  Remove("Shot");
  Add("Shot", 2);
  // The other character is now the foe at x = 3, and the offset of 2 along z applies to the Spear
  // as well.
  Hit(*foe, *bearer, 1.0);
  EXPECT_THAT(newest()->GetName(), ::testing::StartsWith("Spear"));
  EXPECT_EQ(PositionOf(newest()).Flat(), Vector3(3.0f, 0.0f, 2.0f));
}

TEST_F(Triggers, AProjectileGetsTheRowsNumbersAndTakesTheClosestPointEvenAnInactiveOne) {
  room->AddRoomObject("Far")->GetTransform().SetPosition({9.0f, 0.0f, 0.0f});
  const Ref<SceneObject> near = room->AddRoomObject("Near");
  near->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  // An inactive point still counts. Near is 5 from the bearer, Far is 9.
  near->SetActive(false);
  Define("Rain", "lifecycle: Forever", R"(
    TriggerActionLogic: {conditions: LogicBattleEventCondition}, LogicBattleEventCondition: {eventType: OnAttacked},
    GenerateProjectailAction: {projectiles: [{projectile: Drop, placePointInfo: {pointObjectNames: [Far, Near]}}]})",
         {{"Drop.yaml", "{ProjectileController: {}}"}});
  AddRows("{name = 'Rain', level = 1, triggerRatio = 1, projectileEfficiency = 2.5, projectileEffectID = 7}");
  Add("Rain", 1);
  Hit(*foe, *bearer, 1.0);

  const auto drop = room->GetComponentInChildren<ProjectileController>();
  ASSERT_TRUE(drop && drop->efficiencyAdjustData);
  EXPECT_EQ(PositionOf(drop), Vector3(0.0f, 0.0f, 5.0f));
  EXPECT_EQ(drop->target, foe);
  EXPECT_EQ(drop->efficiencyAdjustData->attackEfficiency, 2.5f);
  EXPECT_EQ(drop->efficiencyAdjustData->effectID, 7);
}

TEST_F(Triggers, AFinishedSummoningCountsOnlyWithAMatchingPuppetNear) {
  DefineReaction("Call", "OnPuppetGanerated, puppetCondition: {checkRadius: 4}", kCount);
  Add("Call");
  // No puppet is in the room yet; the one made next stands 2 away, within the radius of 4.
  bearer->onRequestPuppetsGenerated();
  EXPECT_EQ(triggers(), 0);
  MakeFighter("Puppet", 1, {0.0f, 0.0f, -2.0f}, "Puppet");
  bearer->onRequestPuppetsGenerated();
  EXPECT_EQ(triggers(), 1);
}

TEST_F(Triggers, AHeroThatIsSwitchedOutStillShowsItsTagAndStartsItsChain) {
  bearer = MakeHero(1);
  MakeHero(2);
  Step();
  // There are no actions at all: the tag and the chain belong to the trigger itself.
  DefineReaction("Farewell", "[OnDeactivate, OnCastSkill]", "", "assistChainID: 5");
  AddRows("{name = 'Farewell', level = 1, triggerRatio = 1}");
  StatusEffectDataManager::InitShow(Eval<ScriptTable>("{{name = 'Farewell', showName = 'Bye', visOnBuffTag = 1}}"));
  std::vector<std::string> told;
  Messenger::AddListener("OnBuffTriggered", Callback<int, std::string, std::string>(
                                                [&](int, std::string name, std::string) { told.push_back(name); }));
  Messenger::AddListener("OnAssistChainTriggered", Callback<int>([&](int id) { told.push_back(std::to_string(id)); }));
  Add("Farewell", 1);

  // Switching makes the bearer inactive, and its reaction to that very event must still come
  // through.
  RoomStatic::SwitchSelfPlayer(2);
  ASSERT_FALSE(bearer->interactive());
  bearer->onCastSkill(0);  // Of all the events, only its leaving reaches it now.
  EXPECT_THAT(told, ElementsAre("Bye", "5"));
}

}  // namespace
}  // namespace quillmoor
