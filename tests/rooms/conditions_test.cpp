/*
 * Evaluates room conditions directly and compares the results as a string of digits, one for each
 * condition in the order the YAML lists them. Begin() places the conditions between two distant
 * command handlers, and Spawn() answers a handler with wolves and waits until they are out.
 * Evaluating is not a pure read: several conditions remember the last test, consume arrivals or
 * count triggers. The number and order of Results() calls is therefore part of each scenario.
 */
#include "framework/game_status_manager.hpp"
#include "rooms/behaviours/room_behavior.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

/// The conditions stand at the origin, like the hero, with no behaviour to evaluate them. The waves spawn far off.
class Conditions : public RoomTest {
 protected:
  void Begin(std::string_view conditions) {
    // Doubled braces are literal ones for the formatter. The handlers stand 20 away from the
    // origin, beyond the radii used below, so a fresh wave is never near by accident.
    InitRoom(Format(R"(/A: {{position: [20, 0, 0], RoomCommandHandler: {{}}}}
/B: {{position: [0, 0, 20], RoomCommandHandler: {{}}}}
/Conditions: {{{0}}})",
                    conditions));
    hero = MakeHero(kSelf, 1);
    room->Begin();
    all = At<Transform>("Conditions")->GetComponents<RoomBehaviorCondition>();
  }

  /// One evaluation of each condition, as digits.
  std::string Results() const {
    std::string results;
    // Evaluates all conditions even after one fails, so each of them sees the same number of
    // tests.
    for (const auto& condition : all) results += condition->Evaluate() ? '1' : '0';
    return results;
  }

  void Clear() const {
    for (const auto& condition : all) condition->Clear();
  }

  // Stands in for the reply to a room command, with one table entry for each wolf. A count of 0
  // gives an empty wave.
  void Answer(std::string_view handler, int count) {
    std::string wolves;
    while (count-- > 0) wolves += "{monsterID = 11, level = 1, faction = 3},";
    room->OnReceiveRoomCommand(Table(
        Format("{{handlerID = '{0}', commandType = 1, monsterData = {{monsterInfos = {{{1}}}}}}}", handler, wolves)));
  }

  std::vector<Ref<FightableCharacter>> Spawn(std::string_view handler, int count) {
    Answer(handler, count);
    const auto spawner = Cast<MonsterSpawner>(At<RoomCommandHandler>(handler)->implementer());
    // Until the spawner is done its list may be incomplete, and callers index into the result.
    EXPECT_TRUE(StepUntil([&] { return spawner->IsSpawnCompleted(); }));
    std::vector<Ref<FightableCharacter>> monsters;
    for (const auto& monster : spawner->aliveMonsters()) monsters.push_back(monster->GetCharacter());
    return monsters;
  }

  static void Put(Ref<FightableCharacter> character, float x) { character->GetTransform().SetPosition({x, 0, 0}); }

  Ref<Player> hero;
  std::vector<Ref<RoomBehaviorCondition>> all;
};

TEST_F(Conditions, StateTestsReadTheRoomAndTheGame) {
  const auto game = Make<GameStatusManager>();
  Begin(R"(RbcBossValue: {bossValue: 5}, RbcLoadingCompleted: {}, RbcEnterSceneCondition: {},
           RbcStageTime#between: {maxTimeExclusive: 3}, RbcStageTime#after: {mode: GreaterThanMin, minTimeInclusive: 3},
           RbcProbability#always: {}, RbcProbability#never: {probability: 0})");
  game->isEnteredScene = false;
  // Only the certain probability holds. Even the test for a time below 3 fails, because no stage
  // time has been reported yet.
  EXPECT_EQ(Results(), "0000010");

  room->SetTotalBossValue(5);
  game->isLoadingCompleted = true;
  room->OnStageTimeChanged(2);
  EXPECT_EQ(Results(), "1101010");
  game->isEnteredScene = true;
  // The boundary belongs to the later test: at 3 the exclusive maximum fails and the inclusive
  // minimum holds.
  room->OnStageTimeChanged(3);
  EXPECT_EQ(Results(), "1110110");
}

TEST_F(Conditions, TheHerosHPIsTestedAsItIsOrByWhatItLostSinceTheLastTest) {
  Begin(R"(RbcSelfPlayerHP#low: {compareType: Less, valueType: Rate, value: 0.5},
           RbcSelfPlayerHP#blow: {targetType: ChangedHP, compareType: GreaterOrEqual, valueType: Rate, value: 0.25},
           RbcSelfPlayerHP#scratch: {targetType: ChangedHP, compareType: Less, value: 20})");
  // A changed rate is measured against the HP at the last test. From 80 to 60 the loss is 20 of
  // 80, exactly 0.25, so the blow holds. From 60 to 48 it is 12 of 60, or 0.2, so only the scratch
  // and the low HP hold. Healing to 90 is no loss, and not a scratch either.
  const std::pair<double, const char*> steps[] = {{80, "000"}, {60, "010"}, {48, "101"}, {90, "000"}};
  for (const auto& [hp, results] : steps) {
    hero->SetCurHP(hp);
    EXPECT_EQ(Results(), results) << hp;
  }
  hero->Kill();
  // Low HP does not hold for a dead hero.
  EXPECT_EQ(Results(), "000");
}

TEST_F(Conditions, EventsAreLatchedUntilCleared) {
  Begin(R"(RbcListenEvent#own: {eventID: Bell}, RbcListenEvent#born: {eventType: PlayerBornCompleted},
           RbcListenDialogueEvent: {dialogueID: hello}, RbcListenTipEvent: {eventType: Start, tipID: jump})");
  Messenger::Broadcast("Bell");
  // Near misses: the dialogue only starts, another dialogue finishes, and the tip finishes where
  // its start is awaited.
  Messenger::Broadcast("OnStartDialogue", std::string("hello"));
  Messenger::Broadcast("OnFinishDialogue", std::string("other"));
  Messenger::Broadcast("OnFinishTip", std::string("jump"), false);
  EXPECT_EQ(Results(), "1000");

  Messenger::Broadcast("OnSelfPlayerBornCompleted");
  Messenger::Broadcast("OnFinishDialogue", std::string("hello"));
  Messenger::Broadcast("OnStartTip", std::string("jump"), false);
  // The bell was rung once, before the previous evaluation, and still counts. A latch is emptied
  // by Clear(), not by being read.
  EXPECT_EQ(Results(), "1111");
  Clear();
  EXPECT_EQ(Results(), "0000");
}

TEST_F(Conditions, SpawnerWatchersFollowCountsDeathsAndHP) {
  Begin(R"(RbcMonsterCount: {spawnerHandlers: [A, B], compareType: GreaterOrEqual, monsterCount: 2},
           RbcMonsterDeath#count: {spawnerHandlers: [A, B], deathCount: 2},
           RbcMonsterDeath#all: {spawnerHandlers: [A, B], checkMode: AllDead},
           RbcMonsterHP: {spawnerHandler: A, hpLessThan: 0.3})");
  EXPECT_EQ(Results(), "0000");
  const auto pack = Spawn("A", 2);
  pack[0]->SetCurHP(20);
  // The count of 2 is reached. One wolf at 20 is not enough for the HP test while the other is
  // unhurt.
  EXPECT_EQ(Results(), "1000");
  pack[1]->SetCurHP(30);
  EXPECT_EQ(Results(), "1000") << "at the share, not below it";
  pack[1]->Kill();
  // The remaining wolf has 20, below the share of 0.3, so the HP test now holds, as the dead one
  // no longer takes part. One wolf alive is too few for the count.
  EXPECT_EQ(Results(), "0001");
  pack[0]->Kill();
  // Two deaths meet the death count. All dead does not hold while handler B has had no wave, and
  // the HP test needs a living monster.
  EXPECT_EQ(Results(), "0101");

  StepSeconds(1.1f);
  Spawn("B", 1)[0]->Kill();
  // The two deaths in A still stand although its spawner is gone, and B's death now completes the
  // test for all dead.
  EXPECT_EQ(Results(), "0110") << "the first spawner has been collected";
  Clear();
  EXPECT_EQ(Results(), "0000");
}

TEST_F(Conditions, CountedTriggersArmOnceMoreThanTheirMaximumAndNotInTheirCooldown) {
  Begin(
      R"(RbcMonsterBattleState#limited: {spawnerHandlers: A, listenMode: ListenAttacked, maxTriggerTimes: 1, coolTime: 0},
           RbcMonsterBattleState#cooling: {spawnerHandlers: A, listenMode: ListenAttacked, coolTime: 0.05},
           RbcMonsterBattleState#attacking: {spawnerHandlers: A})");
  const auto wolf = Spawn("A", 1)[0];
  // The limited condition holds twice with a maximum of 1. The cooling one holds, refuses two
  // triggers and holds again on the fourth; no Step() is taken, so its cooldown runs down over the
  // evaluations. The attacking one ignores being attacked.
  for (const char* results : {"110", "100", "000", "010"}) {
    wolf->onAttacked({});
    EXPECT_EQ(Results(), results);
  }
  wolf->onAttacking({});
  EXPECT_EQ(Results(), "001");

  Clear();
  // Clear() would let the limited condition trigger anew, but an attack on a dead wolf no longer
  // reaches it.
  wolf->Kill();
  wolf->onAttacked({});
  EXPECT_EQ(Results(), "000");
}

TEST_F(Conditions, AWatchEndsWhenThePoolHandsItsMonsterToAnotherWave) {
  Begin(R"(RbcMonsterStateChange: {spawnerHandlers: [A, ~], stateName: Win},
           RbcMonsterReach: {spawnerHandlers: A, checkType: Any, activeRadius: 2})");
  // The null entry is reported as an error, and the watch on handler A works all the same.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Command] null handler of RbcMonsterStateChange: Conditions"));
  const auto wolf = Spawn("A", 1)[0];
  wolf->ChangeStateByName("Win");
  EXPECT_EQ(Results(), "10");

  wolf->Kill();
  // Ends the death state so that the pool can hand the same object to B, which the assertion below
  // confirms; otherwise the rest would prove nothing.
  wolf->OnDeadStateEnd();
  ASSERT_EQ(Spawn("B", 1)[0], wolf);
  // Leaves Win first so that entering it again is a real change of state. Neither this nor the
  // move into the radius may count for A.
  wolf->ChangeStateByName("Idle");
  wolf->ChangeStateByName("Win");
  Put(wolf, 1);
  EXPECT_EQ(Results(), "00");
}

TEST_F(Conditions, MonstersReachAPlaceOneByOne) {
  Begin(R"(RbcMonsterReach#spawned: {spawnerHandlers: A, activeRadius: 2},
           RbcMonsterReach#alive: {spawnerHandlers: A, checkType: AllAlive, activeRadius: 2},
           RbcMonsterReach#any: {spawnerHandlers: A, checkType: Any, activeRadius: 2})");
  const auto pack = Spawn("A", 3);
  EXPECT_EQ(Results(), "000");
  // Standing exactly at the radius of 2 counts as having arrived.
  Put(pack[0], 2);
  EXPECT_EQ(Results(), "001");
  pack[2]->Kill();
  Put(pack[1], 1);
  // With one wolf dead, the two that arrived are all that live. The check on the spawned ones
  // still misses the third.
  EXPECT_EQ(Results(), "011");
  Put(pack[2], 1);
  // Even a dead wolf counts as arrived for the check on all spawned ones.
  EXPECT_EQ(Results(), "111");
  // Nobody has arrived since the last evaluation, so nothing holds, although the wolves have not
  // moved.
  EXPECT_EQ(Results(), "000");
}

TEST_F(Conditions, ARadiusTestsItsOwnKindOfCharacters) {
  Begin(
      R"(RbcRadius#self: {triggerType: Self, activeRadius: 3}, RbcRadius#friends: {triggerType: Friends, activeRadius: 3},
           RbcRadius#players: {triggerMode: All, activeRadius: 3},
           RbcRadius#foes: {triggerType: Opponents, triggerMode: All, activeRadius: 3})");
  const Ref<Player> ally = MakeHero(8, 1);
  Put(ally, 9);
  // The hero is no friend of himself, and the ally at 9 spoils the test for all players. With no
  // opponents present, the test for all of them fails instead of holding emptily.
  EXPECT_EQ(Results(), "1000");
  Put(ally, 2);
  Put(Spawn("A", 1)[0], -2);
  EXPECT_EQ(Results(), "1111");
  Put(hero, 9);
  ally->Kill();
  // The dead ally does not count as a friend although he lies within the radius, and the hero has
  // left.
  EXPECT_EQ(Results(), "0001");
}

TEST_F(Conditions, ARadiusCountsThoseInsideNowOrEverOnceTheWavesAreOut) {
  Begin(R"(RbcRadiusCount#now: {spawnerHandlers: A, compareType: GreaterOrEqual, triggerCount: 2, activeRadius: 3},
           RbcRadiusCount#ever: {spawnerHandlers: A, calculateType: AccumulativeTotal, triggerCount: 2, activeRadius: 3,
                                 broadcastCountChangeEvent: true, eventLoc: gate},
           RbcRadiusCount#none: {spawnerHandlers: A, triggerCount: 0, activeRadius: 3})");
  std::vector<std::string> news;
  Messenger::AddListener("OnRbcRadiusCountChange",
                         Callback<std::string, int, int>([&](auto place, int count, int goal) {
                           news.push_back(Format("{0} {1}/{2}", place, count, goal));
                         }));
  // Nobody is inside, yet the test for 0 fails until the wave has spawned.
  EXPECT_EQ(Results(), "000");
  const auto pack = Spawn("A", 2);
  EXPECT_EQ(Results(), "001");

  Put(pack[0], 1);
  EXPECT_EQ(Results(), "000");
  Put(pack[0], 9);
  Put(pack[1], 1);
  // One wolf is inside now, but two have been in since the start, which meets the running total.
  EXPECT_EQ(Results(), "010");
  Put(pack[0], -1);
  EXPECT_EQ(Results(), "110");
  // The first wolf's return changes no total and brings no news; both messages come from first
  // entries.
  EXPECT_THAT(news, ElementsAre("gate 1/2", "gate 2/2"));
}

TEST_F(Conditions, ARunningTotalCountsAReusedMonsterAsANewOne) {
  Begin("RbcRadiusCount: {calculateType: AccumulativeTotal, triggerCount: 2, activeRadius: 3}");
  const auto wolf = Spawn("A", 1)[0];
  Put(wolf, 1);
  EXPECT_EQ(Results(), "0");
  // A wolf that stays inside is not counted again.
  EXPECT_EQ(Results(), "0");

  wolf->Kill();
  wolf->OnDeadStateEnd();
  // The same object in a new wave counts as a second wolf and brings the total to 2.
  ASSERT_EQ(Spawn("B", 1)[0], wolf);
  Put(wolf, 1);
  EXPECT_EQ(Results(), "1");
}

}  // namespace
}  // namespace quillmoor
