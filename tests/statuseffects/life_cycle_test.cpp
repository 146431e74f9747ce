/*
 * Checks the life of status effects on a character: how they are defined, added, merged, updated
 * and removed, and what must be undone when they go. Tests define effects from YAML fields and
 * logics, add table rows for levels and numbers, apply them to the bearer and step time. Several
 * let effects add, remove or kill from within an update or a callback, where the list of effects
 * changes while it is in use. The last tests cover expressions and the array form of enhancements.
 */
#include "content/tables/status_effect_data_manager.hpp"
#include "statuseffects/status_effect_registry.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using LifeCycle = StatusTest;

TEST_F(LifeCycle, FurtherApplicationsAreDealtWithByKind) {
  // A five-second effect is applied at 0, 1, 2 and 3 seconds, and looked at after 3.5.
  const struct {
    const char* fields;
    // Counts the first application too, so it is one more than accumulatedTimes.
    int stacks;
    // Both are sums over the stacks: three stacks of 5 seconds have a total of 15.
    float remaining, total;
    int references;
  } cases[] = {
      {"duplicateDealType: Discard", 1, 1.5f, 5, 1},
      {"duplicateDealType: ResetDuration", 1, 4.5f, 5, 1},
      {"duplicateDealType: AddDuration", 1, 16.5f, 5, 1},
      {"duplicateDealType: Restart", 1, 4.5f, 5, 1},
      {"duplicateDealType: ReferenceCount", 1, 1.5f, 5, 4},
      {"duplicateDealType: Accumulate, accumulateDurationType: UseSelfDuration", 3, 1.5f + 2.5f + 3.5f, 15, 1},
      {"duplicateDealType: Accumulate, accumulateDurationType: UseFirstDuration", 3, 3 * 1.5f, 15, 1},
      {"duplicateDealType: Accumulate, accumulateDurationType: UseLastDuration", 3, 3 * 4.5f, 15, 1},
  };
  // Discard leaves 5 - 3.5 = 1.5 seconds, a reset at 3 seconds leaves 4.5, and AddDuration leaves
  // 20 - 3.5 = 16.5. Two accumulations allow three stacks, so the fourth application adds none.
  // Under UseLastDuration it still renews the time of the others, hence 3 * 4.5.
  step = 0.25f;
  for (int i = 0; const auto& each : cases) {
    SCOPED_TRACE(each.fields);
    // Effects of earlier cases may still run on the same bearer, so each case needs a name of its
    // own.
    const std::string name = Format("Effect{0}", i++);
    Define(name, each.fields);
    AddRows("{name = '" + name + "', level = 1, time = 5, maxAccumulateTimes = 2}");
    for (const float wait : {1.0f, 1.0f, 1.0f, 0.5f}) {
      // Even an application that is discarded or finds the stacks full reports success.
      ASSERT_TRUE(Add(name, 1));
      StepSeconds(wait);
    }
    const Ref<StatusEffect> effect = Effect(name);
    EXPECT_EQ(effect->innerDataList().size(), each.stacks);
    EXPECT_EQ(effect->accumulatedTimes(), each.stacks - 1);
    EXPECT_FLOAT_EQ(effect->remainDuration(), each.remaining);
    EXPECT_FLOAT_EQ(effect->maxDuration(), each.total);
    EXPECT_EQ(effect->referenceCount(), each.references);
  }
}

TEST_F(LifeCycle, StacksExpireOneByOneWithTheNumbersOfTheirOwnRows) {
  Define("Might", "duplicateDealType: Accumulate", "EnhancementLogic: {}");
  AddRows(
      "{name = 'Might', level = 1, time = 1, attackEnh = 0.25}, {name = 'Might', level = 2, time = 2, attackEnh = "
      "0.5}");
  Add("Might", 1);
  Add("Might", 2);
  // Adding alone does not change the numbers; the logic contributes from the next step on. Then
  // both rows count, 0.25 + 0.5 = 0.75, and each share goes when the time of its own stack is
  // over.
  EXPECT_EQ(bearer->enhancement().attackEnh, 0.0f);
  Step();
  EXPECT_EQ(bearer->enhancement().attackEnh, 0.75f);
  StepSeconds(1.1f);
  EXPECT_EQ(bearer->enhancement().attackEnh, 0.5f);
  EXPECT_EQ(Effect("Might")->accumulatedTimes(), 0);
  StepSeconds(1.0f);
  EXPECT_FALSE(Has("Might"));
  EXPECT_EQ(bearer->enhancement().attackEnh, 0.0f);
}

TEST_F(LifeCycle, EachLifeCycleEndsInItsOwnWay) {
  const std::string shield = "ShieldLogic: {value: 10, valueAsPercentage: false}";
  Define("NoTime", "lifecycle: Duration");
  Define("NoLogic", "lifecycle: AllLogicDone");
  Define("Once", "lifecycle: Once");
  Define("Spent", "lifecycle: DurationOrDone, duration: 9", shield);
  Define("Expired", "lifecycle: DurationOrDone, duration: 1", shield);
  Define("NeverDone", "lifecycle: AllLogicDone", "CharacterStatusLogic: {}");
  // A Duration without a time and an AllLogicDone without any logic could not end in their own
  // way, so both are refused.
  EXPECT_FALSE(Add("NoTime") || Add("NoLogic"));
  EXPECT_TRUE(Add("Once") && Add("Spent") && Add("Expired") && Add("NeverDone"));

  const auto running = [&] {
    std::vector<std::string> names;
    bearer->GetAllStatusEffectNames(names);
    return names;
  };
  Step();
  EXPECT_THAT(running(), ElementsAre("Spent", "Expired", "NeverDone"));
  // The hit is exactly as large as one shield. The shield added first takes it all, so Spent is
  // done long before its 9 seconds and Expired is left to run out by time.
  Hit(*foe, *bearer, 10.0);
  Step();
  EXPECT_THAT(running(), ElementsAre("Expired", "NeverDone"));
  StepSeconds(1.1f);
  EXPECT_THAT(running(), ElementsAre("NeverDone"));
}

TEST_F(LifeCycle, EffectsRepelRejectAndDependOnEachOther) {
  DefineLasting("Wet");
  // The rejective list turns the new effect away while Wet is present. The plain list of Dry works
  // the other way and removes Wet. Dry names itself as well, and is still added.
  Define("Burn", "lifecycle: Forever, repulsiveStatusEffectsRejective: Wet");
  Define("Dry", "lifecycle: Forever, repulsiveStatusEffects: [Wet, Dry]");
  // One effect of this list is enough: Wet alone lets Cold in, though Ice is never there.
  Define("Cold", "lifecycle: Forever, dependentStatusEffects: [Ice, Wet]");
  EXPECT_FALSE(Add("Cold"));
  EXPECT_TRUE(Add("Wet") && Add("Cold"));
  EXPECT_FALSE(Add("Burn"));

  // Held by reference so that it can still be questioned after the controller has dropped it.
  const Ref<StatusEffect> cold = Effect("Cold");
  EXPECT_TRUE(Add("Dry") && Add("Burn"));
  // Dependence is checked in the update, so Cold outlives Wet until the next step. It is then
  // removed without being marked as finished.
  EXPECT_TRUE(Has("Dry") && !Has("Wet") && Has("Cold"));
  Step();
  EXPECT_FALSE(Has("Cold") || cold->isFinished());
}

TEST_F(LifeCycle, ImmunityKeepsEffectsOffAllButAReplica) {
  Define("Curse", "lifecycle: Forever, effectType: Debuff");
  Define("Trip", "lifecycle: Forever, uselessOnInvincibleStatus: FloatImmune");
  bearer->OverrideInvincibleStatus(InvincibleStatusMask::DebuffImmune | InvincibleStatusMask::FloatImmune);
  EXPECT_FALSE(Add("Curse") || Add("Trip"));
  // Machine also keeps off an effect that is listed as useless against FloatImmune.
  bearer->OverrideInvincibleStatus(InvincibleStatusMask::Machine);
  EXPECT_FALSE(Add("Trip"));
  // A replica takes the effect although its immunity has not changed.
  bearer->syncAgent.SetRole(CharacterSyncAgent::Role::Slave);
  EXPECT_TRUE(bearer->AddStatusEffect("Trip", 0.0f, nullptr, nullptr, {}, true));
}

TEST_F(LifeCycle, AnEqualTagMergesOrReplacesAcrossNames) {
  Define("Small", "lifecycle: Forever, effectTag: Size");
  Define("Large", "lifecycle: Forever, effectTag: Size, duplicateDealType: Restart");
  std::vector<std::string> heard;
  bearer->statusController->onEffectAdded = [&](StatusEffect& effect, auto, auto) {
    heard.push_back("+" + effect.name);
  };
  bearer->statusController->onEffectRemoved = [&](StatusEffect& effect, bool) { heard.push_back("-" + effect.name); };
  // The kind of the newcomer decides between effects of one tag. Large restarts, so it replaces
  // Small and later itself. Small merges into the running Large, and nothing is heard of it.
  EXPECT_TRUE(Add("Small") && Add("Large") && Add("Small") && Add("Large"));
  EXPECT_THAT(heard, ElementsAre("+Small", "-Small", "+Large", "-Large", "+Large"));
  // The bearer belongs to the fixture and outlives the local list. Without this, removing Large
  // during the teardown would write to a destroyed vector.
  bearer->statusController->onEffectRemoved = nullptr;
}

TEST_F(LifeCycle, OnlySomeRemovalsRespectReferences) {
  Define("Held",
         "lifecycle: Forever, duplicateDealType: ReferenceCount, effectType: Debuff, blockStatus: BlockRotation");
  for (int i = 0; i < 4; ++i) Add("Held");
  Remove("Held");
  // Remove and this call give back one reference each, which takes four to two. RemoveAllDebuffs
  // below ignores the count and ends the effect outright.
  bearer->statusController->RemoveAllStatuses([](const StatusEffect&) { return true; });
  EXPECT_EQ(Effect("Held")->referenceCount(), 2);
  EXPECT_TRUE(bearer->ContainsDebuff() && bearer->IsBlocked() && !bearer->IsPositionBlocked());
  bearer->RemoveAllDebuffs();
  EXPECT_FALSE(Has("Held"));
}

TEST_F(LifeCycle, AReplicaEndsNothingAndNeedsTwoRemoteRemovals) {
  Define("Still", "duration: 1");
  Define("Ticking", "duration: 1, updateOnSlave: true");
  Add("Still");
  Add("Ticking");
  bearer->syncAgent.SetRole(CharacterSyncAgent::Role::Slave);
  StepSeconds(2.0f);
  // Time passes on a replica only for effects with updateOnSlave. Even Ticking, with nothing left,
  // stays until a removal is ordered.
  EXPECT_EQ(Effect("Still")->remainDuration(), 1.0f);
  EXPECT_EQ(Effect("Ticking")->remainDuration(), 0.0f);

  bearer->RemoveStatusEffect("Still", true);
  EXPECT_TRUE(Has("Still"));
  bearer->RemoveStatusEffect("Still", true, true);
  // Still survived its first call and went with the second. Ticking goes at once when only the
  // last argument is set.
  bearer->RemoveStatusEffect("Ticking", false, true);
  EXPECT_FALSE(Has("Still") || Has("Ticking"));
}

TEST_F(LifeCycle, AnEffectRemovedEarlierInTheFrameLeavesNothingBehind) {
  DefineLasting("Purge", R"(TriggerActionLogic: {triggerOnAvailable: true},
                            RemoveBuffAction: {buffNames: [Fixed, Following, Combo, Ghost]})");
  DefineLasting("Fixed", "EnhancementLogic: {enhancement: {damEnh: 1}}");
  DefineLasting("Following", "AlterAttributeLogic: {targetAttrItems: [[damEnh, 1, 2]]}");
  DefineLasting("Combo", "ComboEnhancementLogic: {includeBase: true, enhancement: {damEnh: 4}}");
  DefineLasting("Ghost", "OverrideInvincibleLogic: {invincibleStatus: Invincible}");
  // Purge must be added first. Its action then runs before the others have their first update in
  // that frame, and they must not contribute after their removal.
  for (const char* name : {"Purge", "Fixed", "Following", "Combo", "Ghost"}) Add(name);
  Step();
  EXPECT_EQ(bearer->statusController->statusEffects().size(), 1);
  EXPECT_EQ(bearer->enhancement().damEnh, 0.0f);
  EXPECT_FALSE(bearer->ContainsInvincibleStatus(InvincibleStatusMask::Invincible));
}

TEST_F(LifeCycle, AnEffectThatAddsItselfRunsOnce) {
  // A logic cooldown of 0 rules out the cooldown as the thing that stops the circle. It has to end
  // because an effect that is already present is not started anew.
  DefineLasting("Ping", R"(TriggerActionLogic: {triggerOnStart: true, logicCooldownTime: 0},
                           AddBuffAction: {buffNames: [Ping, Pong], loadDataFromConfig: false})");
  Define("Pong", "duration: 0.1",
         R"(TriggerActionLogic: {triggerOnStart: true, triggerOnFinished: true, logicCooldownTime: 0},
                                     AddBuffAction: {buffNames: [Pong, Ping], loadDataFromConfig: false}, ShieldLogic: {})");
  Add("Ping");
  EXPECT_EQ(bearer->statusController->statusEffects().size(), 2);
  // One shield shows that Pong was started a single time. Its finishing action names Pong too, yet
  // must neither revive it nor leave the shield behind.
  EXPECT_EQ(bearer->shieldDamageCorrector.Size(), 1);
  StepSeconds(0.2f);
  EXPECT_TRUE(Has("Ping") && !Has("Pong") && !bearer->shieldDamageCorrector);
}

TEST_F(LifeCycle, AClearingThatSetsOffRemovalsFinishesEachEffectOnce) {
  DefineLasting("A");
  DefineLasting("B");
  DefineLasting("C");
  for (const char* name : {"A", "B", "C"}) {
    Add(name);
    foe->AddStatusEffect(name, nullptr);
  }
  std::string finished;
  foe->statusController->onEffectRemoved = [&](StatusEffect&, bool) { finished += '-'; };
  // While the bearer is being cleared, the nested Remove must not finish C early or twice. An
  // early end would give AC---B. Clearing the foe inside the callback is allowed and yields its
  // three dashes right after A.
  bearer->statusController->onEffectRemoved = [&](StatusEffect& effect, bool) {
    finished += effect.name;
    Remove("C");
    foe->RemoveAllStatusEffects();
  };
  bearer->RemoveAllStatusEffects();
  EXPECT_EQ(finished, "A---BC");
}

TEST_F(LifeCycle, AnEffectMayKillItsHeroFromItsOwnUpdate) {
  bearer = MakeHero();
  // The value is a share of the health, so -5 is far more than the hero has. He dies while Doom is
  // updating, with a second stack and Later still waiting, and the death clears the list that is
  // being walked.
  Define(
      "Doom", "duration: 9, duplicateDealType: Accumulate",
      "ChangeHPLogic: {value: -5}, EnhancementLogic: {enhancement: {damEnh: 1}}, ExtraHPLogic: {extraHPPercent: 0.5}");
  DefineLasting("Later", "EnhancementLogic: {enhancement: {damEnh: 1}}");
  EXPECT_TRUE(Add("Doom") && Add("Doom") && Add("Later"));
  Step(2);
  EXPECT_TRUE(bearer->isDead);
  EXPECT_TRUE(bearer->statusController->statusEffects().empty());
  EXPECT_EQ(bearer->enhancement().damEnh, 0.0f);
  // The extra half of health must be taken back as well.
  EXPECT_EQ(bearer->maxHP(), 1000.0);
}

TEST_F(LifeCycle, ARunningEffectKeepsItsRowWhenTheTablesAreCleared) {
  DefineLasting("Regen", "ChangeHPLogic: {valueAsPercentage: false, interval: 1}");
  AddRows("{name = 'Regen', level = 3, changeHP = 10}");
  Add("Regen", 3);
  // The effect holds on to the row it was added with, so reloading the tables cannot pull it away.
  StatusEffectDataManager::ClearData();
  EXPECT_EQ(Effect("Regen")->effectData->level, 3);
}

TEST_F(LifeCycle, BadNamesAndRowsAreLoggedAndChangeNothing) {
  EXPECT_FALSE(Add("Nothing"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Failed to find effect prefab by effect name: Nothing",
                                            "Connot find status effect [Nothing] for character [Bearer]"));
  Define("Twice", "duration: 1");
  // The first definition wins. The second is only logged, which the duration of 1 confirms at the
  // end.
  Define("Twice", "duration: 2");
  EXPECT_FALSE(Add("Twice", 4));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Duplicated status effect name [Twice] in [Twice]", "Cannot find status config: Twice - 4"));
  // A cell that does not convert stops the loading script with an error that names the cell's item.
  EXPECT_THAT(ErrorOf("StatusEffectDataManager.Init({{name = 'Twice', level = 1, buffDamages = '1;x'}})"),
              HasSubstr("'x'"));
  EXPECT_THAT(ErrorOf("StatusEffectDataManager.Init({{name = 'Twice', level = 1, extraBuffTimeBonus = 'Burn'}})"),
              HasSubstr("\"Burn\" is not of the form buffName~bonus"));
  EXPECT_TRUE(Add("Twice"));
  EXPECT_EQ(Effect("Twice")->duration, 1.0f);
}

TEST_F(LifeCycle, ATemplateOfSeveralEffectsIsCopiedOnceForEachCharacter) {
  // The empty entry in the list is skipped. Both effects live in one template, so a character gets
  // one copy of the object for A and B together, attached to its own transform. The foe gets
  // another copy.
  StatusEffects::Instance->Build(*MakeTemplate(R"(
    StatusEffectManager: {statusEffects: [StatusEffectEx#a, ~, StatusEffectEx#b]}
    StatusEffectEx#a: {name: A, duration: 1}
    StatusEffectEx#b: {name: B, duration: 1})"));
  EXPECT_TRUE(Add("A") && Add("B") && foe->AddStatusEffect("A", nullptr));
  EXPECT_EQ(&Effect("A")->GetObject(), &Effect("B")->GetObject());
  EXPECT_EQ(Effect("A")->GetTransform().GetParent(), &bearer->GetTransform());
  EXPECT_NE(Effect("A"), foe->GetStatusEffect("A"));
}

TEST_F(LifeCycle, AFrameOfBusyEffectsAllocatesNothing) {
  // The names are longer than the buffer that common standard libraries keep inside a string, so a
  // copied name would show up as an allocation.
  DefineLasting("A burn with a long name",
                "ChangeHPLogic: {value: -0.0001}, ChangeSPLogic: {value: 0.001}, ShieldLogic: {value: 0.002}");
  DefineLasting("A rage with a long name",
                R"(AlterAttributeLogic: {valueSource: Changed, targetAttrItems: [[damEnh, 1, 999]]})");
  DefineLasting("An aura with a long name", R"(
    TriggerActionLogic: {triggerOnAvailable: true, logicCooldownTime: 0, conditions: [OpponentCountCondition, MoveDistanceCondition]},
    OpponentCountCondition: {radius: 5, opponentCount: 1}, MoveDistanceCondition: {duration: 0.3},
    ChangeAttrAction: {actionTarget: FindInRadius, findFaction: Opponents, findRadius: 5, valueType: Value, value: -1})");
  for (const char* name : {"A burn with a long name", "A rage with a long name", "An aura with a long name"}) Add(name);
  const auto tickOften = [&] {
    for (int i = 0; i < 20; ++i) bearer->statusController->Tick();
  };
  // Time stands still in those ticks, so the window of movement must have grown to hold them all.
  tickOften();
  Step(50);
  const double foeHP = foe->curHP();
  EXPECT_EQ(CountAllocations(tickOften), 0);
  // With a logic cooldown of 0 the aura acts in each of the 20 ticks and takes one point each
  // time. This shows that the ticks measured above did real work.
  EXPECT_EQ(foe->curHP(), foeHP - 20.0);
}

TEST(Expression, FollowsTheUsualPrecedenceAndRefusesBadText) {
  // Operators of equal rank go from left to right, so 10 - 4 - 3 is 3 and 7 % 4 / 2 is 3 / 2.
  // Division keeps the fraction.
  const std::pair<const char*, double> cases[] = {{"1 + 2 * 3", 7},        {"(1+2)*3", 9},     {"10 - 4 - 3", 3},
                                                  {"-2 * -(1.5 + .5)", 4}, {"7 % 4 / 2", 1.5}, {" 8/4/2 ", 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(StatusEffect::Evaluate(text), value) << text;
  // The long run of brackets must end in the exception and not exhaust the stack through
  // recursion. The message shows just the first nine characters of such a text.
  for (const std::string& text :
       std::vector<std::string>{"", "1 +", "(1", "1)", "1 2", "inf", "2 ^ 3", std::string(100000, '(')}) {
    EXPECT_THROW(StatusEffect::Evaluate(text), std::invalid_argument) << text.substr(0, 9);
  }
}

TEST_F(LifeCycle, EnhancementsTravelInAFixedOrder) {
  EncryptedCharacterEnhancement record;
  record.From(Eval<ScriptTable>("{hitBloodExtra = 1, critDamResistEnh = 2, floatDamEnh = 3, attackBoxSPEnh = 4}"));
  std::vector<float> expected(40);
  // The position of a number in the array is its only label, so moving a field would give its
  // value to another one. The first and last places are pinned here, with two between them.
  expected[0] = 1, expected[11] = 2, expected[29] = 3, expected[39] = 4;
  EXPECT_EQ(record.ToArray(), expected);

  // One number short of 40 is refused as a whole, and the record keeps its former values.
  record.FromArray(std::vector<float>(39, 9.0f));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Given data is not valid to set character enhancement!"));
  EXPECT_EQ(record.ToArray(), expected);
  expected[16] = 5;
  record.FromArray(expected);
  EXPECT_EQ(record.moveSpeedEnh, 5.0f);
}

}  // namespace
}  // namespace quillmoor
