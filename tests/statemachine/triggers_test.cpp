/*
 * Evaluates single triggers and character filters against characters placed at known distances
 * with known HP. A trigger sits on an object of its own and is armed by hand for the monster's
 * machine, so a test decides when it is evaluated and when it may change the state. The filter
 * tests share four opponents whose distances identify them in the results. Some triggers and
 * filters keep memory between calls, which makes the order of calls part of several tests.
 */
#include "statemachine/arena.hpp"
#include "statemachine/states/character_filter.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

class Triggers : public Arena {
 protected:
  // Bite is an extra state that the triggers can lead to.
  Triggers() { monster = Spawn({}, "/Bite: {IdleStateAI: {name: Bite, animationStates: Loop}}"); }

  /// A trigger from its YAML, armed for the monster's machine.
  Ref<BaseTrigger> Arm(const std::string& yaml) {
    const auto trigger = MakeObject(yaml)->GetComponent<BaseTrigger>();
    Rearm(trigger);
    return trigger;
  }
  void Rearm(Ref<BaseTrigger> trigger) { trigger->HandleInit(*monster->fsm, monster->fsm->objectFinder); }
  // Evaluating is not a mere query: it can use up a one-shot or a recorded hit, and it counts
  // towards the next search.
  bool Passes(Ref<BaseTrigger> trigger) { return trigger->CheckEvaluate(*monster->fsm); }

  /// Seconds until it passes.
  float TimeToPass(Ref<BaseTrigger> trigger) {
    const float start = Time::Now();
    EXPECT_TRUE(StepUntil([&] { return Passes(trigger); }));
    return Time::Now() - start;
  }

  Ref<Monster> monster;
};

TEST_F(Triggers, ConditionsReadTheCharacterAndTheRoom) {
  const auto near = SpawnOpponent({5, 0, 0});
  SpawnOpponent({0, 0, 9});
  // Exact places are set again after spawning, because several cases test the very edge of a
  // range.
  monster->GetTransform().SetPosition({});
  near->GetTransform().SetPosition({5, 0, 0});
  monster->SetCurHP(30);
  near->SetCurHP(10);
  monster->AddStatus(CharacterStatusMask::Furious);
  monster->AddStateGlobalMark("a", GameplayObject::MarkScope::Character);
  monster->AddSubordinate(near);
  room->OnStageTimeChanged(10.0f);

  // The opponents stand at 5 and 9. A limit of 5 passes as LessThanOrEqual and fails as
  // BetweenExclusive, and "farther than 6" holds for Any but not for All. All also passes when
  // there is no friend to check. The monster and both opponents make up the count of 3. HP of 30
  // is below 0.31 as a share but not below 30 as a value, and a stage time of 10 is inside an
  // inclusive minimum and outside an exclusive maximum.
  const std::pair<const char*, bool> cases[] = {
      {"DistanceToTargetTrigger: {compareMode: LessThanOrEqual, distance: 5}", true},
      {"DistanceToTargetTrigger: {compareMode: BetweenExclusive, distance: 2, maxDistance: 5}", false},
      {"DistanceToTargetTrigger: {compareMode: GreaterThan, distance: 6}", false},
      {"DistanceToTargetTrigger: {compareMode: GreaterThan, distance: 6, checkMode: Any}", true},
      {"DistanceToTargetTrigger: {compareMode: GreaterThan, distance: 6, checkMode: All}", false},
      {"DistanceToTargetTrigger: {targetType: Friend, checkMode: All}", true},
      {"DistanceToTargetTrigger: {targetType: MoveLineEndPoint, compareMode: GreaterThan}", false},
      {"DistanceToTargetTrigger: {targetType: BornPos, compareMode: LessThan, distance: 1}", true},
      {"CharacterAroundTrigger: {triggerMode: All, filter: {targetCount: 3}}", true},
      {"CharacterAroundTrigger: {triggerMode: All, filter: {targetCount: 4}}", false},
      {"CharacterAroundHPTrigger: {hpFilter: {targetType: Opponent, compareConditions: [[LessThan, 0.2, true]]}}",
       true},
      {"CharacterAroundHPTrigger: {hpFilter: {targetType: Opponent, searchRadius: 4}}", false},
      {"CharacterAroundHPTrigger: {}", false},
      {"CharacterHPTrigger: {}", false},
      {"CharacterHPTrigger: {value: 0.31}", true},
      {"CharacterHPTrigger: {value: 30, valueAsPercentage: false, compareType: LessThan}", false},
      {"CharacterStatusTrigger: {statusMask: [Furious, Confusing]}", true},
      {"ProbabilityTrigger: {probability: 1}", true},
      {"ProbabilityTrigger: {invertResult: true}", true},
      {"GlobalMarkTrigger: {marks: []}", true},
      {"GlobalMarkTrigger: {marks: [b, a]}", true},
      {"GlobalMarkTrigger: {marks: [b, a], checkType: ContainsAll}", false},
      {"GlobalMarkTrigger: {marks: a, markScope: World}", false},
      {"StageTimeTrigger: {minTimeInclusive: 10, maxTimeExclusive: 11}", true},
      {"StageTimeTrigger: {maxTimeExclusive: 10}", false},
      {"StrategyTimerTrigger: {invertResult: true}", false},
      {"CharacterActionTrigger: {}", false},
      {"IsRewardPickedTrigger: {}", false},
      {"PuppetCountTrigger: {expectedCount: 1}", true},
      {"PuppetCountTrigger: {mode: LessThanOrEquals}", false},
      {"PuppetCountTrigger: {mode: LessThanOrEquals, expectedCount: 2}", true},
      {"PuppetCountTrigger: {mode: GreaterThanOrEquals, expectedCount: 2}", false},
  };
  for (const auto& [yaml, expected] : cases) EXPECT_EQ(Passes(Arm(yaml)), expected) << yaml;
}

TEST_F(Triggers, SearchesRunAtEveryTenthEvaluation) {
  const auto trigger = Arm("DistanceToTargetTrigger: {compareMode: LessThan, distance: 5}");
  EXPECT_FALSE(Passes(trigger));
  SpawnOpponent({2, 0, 0});
  // The first evaluation searched and found nobody. The next nine repeat that answer although an
  // opponent now stands at 2, and the tenth searches again.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(Passes(trigger));
  EXPECT_TRUE(Passes(trigger));
}

TEST_F(Triggers, OneShotsComeBackWithANewLifeAndLeaveTheCharacterWhenDestroyed) {
  const std::size_t handlers = monster->onSpawned.Size();
  const auto wounded = Arm("CharacterHPTrigger: {value: 1, triggerOnce: true}");
  const auto timer = Arm("AccumulatedTimerTrigger: {duration: 2}");
  for (int life = 0; life < 2; ++life) {
    EXPECT_TRUE(Passes(wounded));
    StepSeconds(1.5f);
    // Arming again does not revive a spent one-shot, nor does it reset the accumulated time: after
    // 1.5 of 2 seconds, 0.5 remain. Only the respawn at the end of the loop resets both, so the
    // second life runs like the first.
    Rearm(wounded);
    Rearm(timer);
    EXPECT_FALSE(Passes(wounded));
    EXPECT_NEAR(TimeToPass(timer), 0.5f, 0.03f);
    EXPECT_FALSE(Passes(timer));
    Respawn(*monster);
  }

  DestroyImmediate(wounded);
  DestroyImmediate(timer);
  Step();
  EXPECT_EQ(monster->onSpawned.Size(), handlers);
  // Respawns once more with both triggers gone, when none of their handlers may be left to run.
  Respawn(*monster);
}

TEST_F(Triggers, HitsOfOneFramePassTheFightingTriggerOnce) {
  const auto trigger = Arm("FightingTrigger: {listenMode: ListenAttacked, listenAttackType: SkillAttack}");
  const auto hit = [&](AttackType type) {
    monster->lastAttackedContext.attackType = type;
    monster->onAttacked(monster->lastAttackedContext);
  };
  // The physical hit does not match the listened type. The two skill hits are merged into one
  // pass, which the first evaluation uses up.
  hit(AttackType::PhysicalAttack);
  EXPECT_FALSE(Passes(trigger));
  hit(AttackType::SkillAttack);
  hit(AttackType::SkillAttack);
  EXPECT_TRUE(Passes(trigger));
  EXPECT_FALSE(Passes(trigger));
}

TEST_F(Triggers, StrategyIsTheHighestLevelReachedAboveTheFirstRows) {
  // Each row is a level and a delay in seconds. At level 3 the row for 2 wins, as 4 and 5 are not
  // reached. The first row is the starting choice whatever its level: in the third case its level
  // 3 is above the monster's 2, but neither 1 nor 2 exceeds it, so its delay of 1 stands.
  const std::tuple<const char*, int, float> cases[] = {
      {"[[0, [1]], [5, [2]], [2, [3]], [4, [4]]]", 4, 4.0f},
      {"[[0, [1]], [5, [2]], [2, [3]], [4, [4]]]", 3, 3.0f},
      {"[[3, [1]], [1, [2]], [2, [3]]]", 2, 1.0f},
      {"[~, [1, [2]], ~]", 2, 2.0f},
  };
  for (const auto& [strategies, level, seconds] : cases) {
    monster->strategyLevel = level;
    EXPECT_NEAR(TimeToPass(Arm(Format("StrategyTimerTrigger: {{strategies: {0}}}", strategies))), seconds, 0.03f);
  }
}

TEST_F(Triggers, ActionsAreDrawnByWeightAmongThoseWhoseTargetIsInReach) {
  SpawnOpponent({3, 0, 0});
  // The opponent at 3 is out of reach for Far, so its weight of 0.5 drops out. Missing and Bite
  // remain with 0.1 and 0.4, which gives Bite 4 of 5 draws, or 160 of 200.
  const auto trigger = Arm(R"(
CharacterActionTrigger:
  strategies:
    - args:
        delayMin: 0.2
        delayMax: 0.2
        actions: [[0.5, Far, true, [Opponent, 5, 9]], [0.1, Missing], [0.4, Bite, true, [Opponent, 2, 4]]]
)");
  int bites = 0;
  for (int i = 0; i < 200; ++i) {
    Enter(monster, "Idle");
    Rearm(trigger);
    ASSERT_GT(TimeToPass(trigger), 0.19f);
    trigger->ChangeToTransitionState(*monster->fsm);
    bites += monster->GetCurrentStateName() == "Bite";
  }
  EXPECT_NEAR(bites, 160, 20);
  EXPECT_EQ(log.Take("Cannot find state [Missing] for [Character1]"), 200 - bites);
}

TEST_F(Triggers, PremiseLeadsToTheStateThatWasAskedFor) {
  const auto trigger = Arm("PremiseStateTrigger: {duration: 0.5}");
  EXPECT_NEAR(TimeToPass(trigger), 0.5f, 0.03f);
  for (const char* wanted : {"", "Missing", "Bite"}) {
    // Checked before each change, so it shows that the names tried before have left the monster in
    // Idle.
    EXPECT_EQ(monster->GetCurrentStateName(), "Idle");
    monster->sharedData.SetStringValue(0, wanted);
    trigger->ChangeToTransitionState(*monster->fsm);
  }
  EXPECT_EQ(monster->GetCurrentStateName(), "Bite");
}

class Filters : public Arena {
 protected:
  Filters() {
    self = Spawn({});
    // Pairs of distance and HP. The order of spawning matters, since unsorted results keep it.
    for (const auto& [distance, hp] : {std::pair(8.0f, 90), {2.0f, 30}, {6.0f, 50}, {4.0f, 90}}) {
      SpawnOpponent({distance, 0, 0})->SetCurHP(hp);
    }
    filter.targetTypeFilter.enable = true;
    filter.targetTypeFilter.targetType = TargetTypeFilter::TargetType::Opponent;
  }

  /// Each by its distance.
  static std::vector<int> Places(const CharacterFilter::Characters& characters) {
    std::vector<int> places;
    for (const auto& character : characters) places.push_back(Math::RoundToInt(Place(character).x));
    return places;
  }
  std::vector<int> Found() { return Places(*filter.DoFilter(self->GetTransform())); }

  Ref<Monster> self;
  CharacterFilter filter;
};

TEST_F(Filters, SortsOnlyWhenThereAreTooMany) {
  // The sort key is a pointer to a stage of the same filter, so that stage has to outlive its use.
  filter.SetSortFilter(&filter.distanceFilter);
  filter.sortMode = SortMode::Min;
  // Four found and four wanted: nothing is cut and the order of spawning stays. With a limit of 3
  // the nearest three come out sorted.
  filter.targetCount = 4;
  EXPECT_THAT(Found(), ElementsAre(8, 2, 6, 4));
  filter.targetCount = 3;
  EXPECT_THAT(Found(), ElementsAre(2, 4, 6));

  filter.SetSortFilter(&filter.hPFilter);
  filter.sortMode = SortMode::Max;
  filter.targetCount = 2;
  EXPECT_THAT(Found(), ElementsAre(4, 8));  // Of equals, the later one.

  CharacterHPFilter weakest;
  weakest.targetType = CharacterHPFilter::TargetType::Any;
  weakest.filterMode = CharacterHPFilter::FilterMode::Min;
  weakest.targetCount = 2;
  EXPECT_THAT(Places(*weakest.DoFilter(self->GetTransform())), ElementsAre(2, 6));
}

TEST_F(Filters, StagesCombineByAllOrAnyAndACopyHasItsOwn) {
  filter.combinMode = CharacterFilter::FilterCombinMode::Any;
  EXPECT_THAT(Found(), ElementsAre(8, 2, 6, 4));
  // Taken while the distance, HP and status stages are still off. Assigning it back at the end
  // must switch them off again.
  const CharacterFilter copy = filter;

  filter.distanceFilter.enable = filter.distanceFilter.enableMax = true;
  // Up to 3.7 this finds those at 2 and 4, and an HP share of up to 0.5 finds those at 2 and 6.
  // Any joins the two sets, while All keeps only the one at 2.
  filter.distanceFilter.maxValue = 3.7;  // The body reaches 0.4 nearer.
  filter.hPFilter.enable = filter.hPFilter.enableMax = true;
  filter.hPFilter.maxValue = 0.5;
  EXPECT_THAT(Found(), ElementsAre(2, 4, 6));
  filter.combinMode = CharacterFilter::FilterCombinMode::All;
  EXPECT_THAT(Found(), ElementsAre(2));

  filter.statusFilter.enable = filter.statusFilter.invertResult = true;
  filter.statusFilter.buffs = {"Burn"};
  EXPECT_THAT(Found(), ElementsAre());  // None of them can carry an effect.

  filter = copy;
  EXPECT_THAT(Found(), ElementsAre(8, 2, 6, 4));
}

TEST_F(Filters, StaysWithItsFirstCharacter) {
  const Ref<FightableCharacter> other = RoomStatic::GetFightableCharacters().back();
  // The room is no character, so there is no result, and the filter is not yet bound to anyone.
  EXPECT_EQ(filter.DoFilter(room->GetTransform()), nullptr);
  Found();
  // The call before bound the filter to `self`. Another character's transform therefore still
  // yields the opponents of `self`, and once `self` is destroyed there is no result at all.
  EXPECT_THAT(Places(*filter.DoFilter(other->GetTransform())), ElementsAre(8, 2, 6, 4));
  DestroyImmediate(self->GetObject());
  EXPECT_EQ(filter.DoFilter(other->GetTransform()), nullptr);
}

}  // namespace
}  // namespace quillmoor
