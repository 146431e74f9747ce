/*
 * Drives room command handlers through spawn answers and checks when, where and how often monsters
 * appear. A test passes Lua text for the records to Answer, which hands the room a command for
 * handler A or B and returns the spawner that the handler made for it. Stepping time then lets the
 * spawner work through its records. Deaths, the end of the stage or Stop feed back into the
 * handler, which either finishes or lets go of its spawner to repeat. The fixture's room and Lua
 * state are shared by all of this, so the order of calls within a test matters.
 */
#include "characters/npc/monster_player.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/graphics/camera.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// This client is a guest, so its handlers wait for the answers that the test gives, at the frame that it chooses.
class Spawning : public RoomTest {
 protected:
  Spawning() {
    // A has two spawn points, at x = 2 and x = 4. B has none, so its monsters appear at its own
    // position, x = 8.
    InitRoom(R"(/A: {RoomCommandHandler: {}, /P1: {position: [2, 0, 0]}, /P2: {position: [4, 0, 0]}}
/B: {position: [8, 0, 0], RoomCommandHandler: {}})");
    room->Begin();
    CharacterSyncManager::Instance().SetHost(false);
    handler = At<RoomCommandHandler>("A");

    bool cached = false;
    // Loading the wolf's template beforehand keeps load time out of the schedules that the tests
    // measure.
    resources->LoadCharacter("Wolf", [&](Ref<SceneObject>) { cached = true; });
    EXPECT_TRUE(StepUntil([&] { return cached; }));
  }

  /// `monsters` are spawn records, in which `wolf` stands for an ordinary one.
  Ref<MonsterSpawner> Answer(std::string_view monsters, std::string_view id = "A", int repeatable = 0) {
    // The record text is evaluated as Lua, so `wolf` must exist as a global before the table below
    // is built.
    RunLua("wolf = {monsterID = 11, level = 1, faction = 3}");
    room->OnReceiveRoomCommand(Table(
        Format("{{handlerID = '{0}', commandType = 1, repeatable = {1}, monsterData = {{monsterInfos = {{{2}}}}}}}", id,
               repeatable, monsters)));
    return Cast<MonsterSpawner>(At<RoomCommandHandler>(id)->implementer());
  }

  static void KillAll() {
    for (const Ref<Monster>& monster : Monsters()) monster->Kill();
  }

  Ref<RoomCommandHandler> handler;
};

TEST_F(Spawning, SpawnersShareOneScheduleAndTakeTheirPointsInTurn) {
  std::vector<float> places, times;
  Messenger::AddListener("OnMonsterSpawnedWithFaction", Callback<int>([&](int) {
                           places.push_back(Monsters().back()->initialPosition().x);
                           times.push_back(Time::Now());
                         }));
  const auto spawner = Answer("wolf, wolf, wolf");
  // Both handlers draw from one queue of slots 0.1 seconds apart. A and B alternate, while A also
  // cycles through its own points, which gives 2, 8, 4, 8, 2, 8.
  Answer("wolf, wolf, wolf", "B");
  int completions = 0;
  spawner->onAllSpawned += [&] { ++completions; };
  StepSeconds(1);

  ASSERT_THAT(places, ElementsAre(2, 8, 4, 8, 2, 8));
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(times[i] - times[0], 0.1f * i, 1.5f * kStep);
  // Six monsters came, but the callback belongs to A's spawner, which reports its own three once.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(spawner->IsSpawnCompleted());
  EXPECT_FLOAT_EQ(Monsters()[0]->initialPosition().y, 0.1f);
  EXPECT_EQ(Monsters()[0]->GetObject().GetTag(), "Beast");
}

TEST_F(Spawning, DeathsAreCountedOnceAndTheFinishedSpawnerIsCollected) {
  std::vector<int> bossValues;
  LuaFunctionHelper::TotalBossValueChanged = [&](int total) { bossValues.push_back(total); };
  const auto allDead = Count("OnSpawnedMonsterAllDead");
  const auto spawner = Answer("wolf, wolf");
  StepSeconds(0.3f);

  const Ref<Monster> first = Monsters()[0];
  first->Kill();
  // Kill has already reported this death. Reporting the same monster again must leave deathCount
  // at 1, or the wave would count as dead with one wolf still alive.
  spawner->OnMonsterDead(first);
  StepSeconds(2);
  EXPECT_EQ(spawner->deathCount(), 1);
  EXPECT_FALSE(handler->isFinished());
  EXPECT_FALSE(spawner->IsAllIgnoreAttackDetection());
  Monsters()[0]->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
  EXPECT_TRUE(spawner->IsAllIgnoreAttackDetection());

  KillAll();
  StepSeconds(1.1f);
  EXPECT_EQ(*allDead, 1);
  // Each wolf adds 5 as it spawns, hence 5 and then 10. The deaths send no further value.
  EXPECT_THAT(bossValues, ElementsAre(5, 10));
  EXPECT_TRUE(handler->isFinished());
  EXPECT_FALSE(handler->IsAvaiable());
  // The reference turns false because the spawner itself is destroyed once its wave is dead, so
  // nobody may rely on it after the handler has finished.
  EXPECT_FALSE(spawner);
}

TEST_F(Spawning, FaultyRecordsAreSkippedAndStillCountAsAttempts) {
  // Only the last of the five records yields a monster. The others must neither stall the queue
  // nor hold back onAllSpawned, which fires once after the fifth attempt.
  const auto spawner =
      Answer("{}, {monsterID = 99, level = 1}, {monsterID = 13, level = 1}, {monsterID = 12, level = 1}, wolf");
  int completions = 0;
  spawner->onAllSpawned += [&] { ++completions; };
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
  EXPECT_THAT(log.TakeErrors(), Contains("Cannot find the config for monster [99] - level [1]"));
  EXPECT_THAT(Monsters(), SizeIs(1));

  KillAll();
  // These two stay false even with the only wolf dead, so they answer a different question from
  // onAllSpawned.
  EXPECT_FALSE(spawner->IsSpawnCompleted());
  EXPECT_FALSE(spawner->IsAllDead());
}

TEST_F(Spawning, AnAnswerWithNothingToDoFinishesItsHandler) {
  // An empty entry leaves just the handlerID and a trailing comma, which Lua accepts. The later
  // entries have a command type but no usable list of monsters.
  for (const char* rest : {"", "commandType = 2", "commandType = 1", "commandType = 1, monsterData = 5",
                           "commandType = 1, monsterData = {monsterInfos = 'none'}"}) {
    // Without the reset, a finished state left by the previous answer could satisfy the check.
    handler->Reset();
    room->OnReceiveRoomCommand(Table(Format("{{handlerID = 'A', {0}}}", rest)));
    Step();
    EXPECT_TRUE(handler->isFinished()) << rest;
  }

  room->OnStageEnded();
  // No step is taken here: after the stage has ended, the spawner is finished as soon as the
  // answer returns.
  EXPECT_TRUE(Answer("wolf")->IsFinished());

  room->OnReceiveRoomCommand(Table("{handlerID = 'Z'}"));
  room->OnReceiveRoomCommand(Table("{}"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find room command handler with handlerID: Z",
                                            "Cannot find room command handler with handlerID: "));
}

TEST_F(Spawning, EachRepeatModeAsksAgainAtItsOwnTime) {
  using enum RoomCommandHandler::RepeatMode;
  using enum RoomCommandHandler::CooldownMode;
  struct Case {
    RoomCommandHandler::RepeatMode mode;
    RoomCommandHandler::CooldownMode cooldown;
    float deathTime;
    float endTime;  ///< When the handler lets go of its spawner, with a cooldown of two seconds.
    bool repeats = true;
    int repeatable = 1;
  };
  // The cooldown is 2 seconds. With RepeatOnFinishAndCooldown the later event counts: death at 3
  // gives 3, death at 1 gives 2, and a cooldown that starts at the death gives 1 + 2 = 3. With
  // RepeatOnFinishOrCooldown the earlier one counts: 2 and 1. The second row has a repeating mode
  // but repeatable = 0 in the answer, which switches repeating off.
  const Case cases[] = {{NoRepeat, CooldownOnStart, 3, 3, false},
                        {RepeatOnCooldown, CooldownOnStart, 3, 3, false, 0},
                        {RepeatOnFinish, CooldownOnStart, 1, 1},
                        {RepeatOnCooldown, CooldownOnStart, 3, 2},
                        {RepeatOnCooldown, CooldownOnStart, 1, 2},
                        {RepeatOnFinishAndCooldown, CooldownOnStart, 3, 3},
                        {RepeatOnFinishAndCooldown, CooldownOnStart, 1, 2},
                        {RepeatOnFinishAndCooldown, CooldownOnFinish, 1, 3},
                        {RepeatOnFinishOrCooldown, CooldownOnStart, 3, 2},
                        {RepeatOnFinishOrCooldown, CooldownOnStart, 1, 1}};
  handler->repeatCooldownTime = 2;

  for (const Case& test : cases) {
    SCOPED_TRACE(&test - cases);
    handler->repeatMode = test.mode;
    handler->cooldownMode = test.cooldown;
    handler->Reset();
    handler->Activate();
    Step();

    const float start = Time::Now();
    Answer("wolf", "A", test.repeatable);
    // The loop ends when the handler drops its spawner. The limit of five seconds lies beyond
    // every expected time, so a handler that never lets go fails the check below instead of
    // hanging the test.
    while (handler->implementer().Id() != 0 && Time::Now() < start + 5) {
      if (Time::Now() >= start + test.deathTime) KillAll();
      Step();
    }
    EXPECT_NEAR(Time::Now() - start, test.endTime, 3 * kStep);
    EXPECT_EQ(handler->isFinished(), !test.repeats);
    // Where the cooldown ends before the wave dies, as in the rows with death at 3 and end at 2, a
    // wolf is still alive here and would leak into the next case.
    KillAll();
  }
  Flush();
  EXPECT_THAT(pushes, IsEmpty()) << "a guest asks for nothing";
}

TEST_F(Spawning, StoppingKillsTheWaveAndNeedsNoAnswer) {
  int finishes = 0;
  handler->onFinished = [&] { ++finishes; };
  // Nothing has been activated yet, so there is nothing to finish and no report.
  handler->Stop();
  EXPECT_EQ(finishes, 0);

  handler->Activate();
  Step();
  handler->Stop();
  // Stopping while the answer was still awaited finished the handler. A plain Activate does not
  // reopen it; that takes Reactivate, as below.
  handler->Activate();
  EXPECT_TRUE(handler->isFinished());

  handler->Reactivate();
  Answer("wolf, wolf, wolf");
  StepSeconds(0.5f);
  handler->Stop();
  EXPECT_THAT(Monsters(), IsEmpty());
  // One report came from the stop without an answer and one from the stop that killed the wave.
  EXPECT_EQ(finishes, 2);
}

TEST_F(Spawning, MonstersThatWaitForTheirTurnStayAwayOnceTheBattleHasEnded) {
  Answer("wolf, wolf, wolf");
  // Stops at the first wolf, so that the other two still wait for their slots when the stage ends.
  // The second that follows is ample for slots 0.1 seconds apart.
  ASSERT_TRUE(StepUntil([] { return !Monsters().empty(); }));
  room->OnStageEnded();
  StepSeconds(1);
  EXPECT_THAT(Monsters(), SizeIs(1));
}

TEST_F(Spawning, AWavesFirstMonsterTurnsTheCameraUnlessItsHandlerSaysNo) {
  MakeHero(kSelf, 1);
  Messenger::Broadcast("LoadingTasksAllDone");
  const auto positioner = GameMainCamera::Instance().camera()->GetComponent<CameraPositioner>();
  // The component sits on A alone, so B's wave at x = 8 still turns the camera, to a yaw of about
  // 90 degrees.
  handler->GetObject().AddComponent<MonsterSpawnerLocalData>()->ignoreNewOppCameraEffect = true;
  Answer("wolf");
  StepSeconds(1);
  EXPECT_EQ(positioner->localEulerAngles().y, 0);

  Answer("wolf", "B");
  StepSeconds(2);
  EXPECT_NEAR(positioner->localEulerAngles().y, 90, 1);
}

TEST_F(Spawning, ARecordKeepsNothingOfAnEarlierMonster) {
  CommandMonsterData data;
  data.From(Table(
      "{monsterInfos = {{effects = {'Rage'}, hpBonus = 0.5, rewardData = {rewardItemInfos = {{rewardID = 9}}}}}}"));
  EXPECT_THAT(data.monsterInfos.at(0)->effects, ElementsAre("Rage"));
  EXPECT_THAT(data.monsterInfos.at(0)->rewardData.rewardItemInfos, ElementsAre(RewardItemInfo{9, 0}));
  EXPECT_EQ(data.monsterInfos.at(0)->bonusInfo.hpBonus, 0.5f);

  // The same object is filled again from one empty record. Lists from the first call must be
  // cleared and not just left unwritten.
  data.From(Table("{monsterInfos = {{}}}"));
  ASSERT_THAT(data.monsterInfos, SizeIs(1));
  EXPECT_THAT(data.monsterInfos[0]->effects, IsEmpty());
  EXPECT_THAT(data.monsterInfos[0]->rewardData.rewardItemInfos, IsEmpty());
}

TEST_F(Spawning, AGroupIsLedByItsFirstLivingMemberAndFollowsEvenTheDead) {
  RunLua("function member(group, index) return {monsterID = 11, level = 1, groupID = group, groupIndex = index} end");
  Answer("member(1, 5), member(1, 2), member(2, 1), member(1, 9)");
  StepSeconds(0.5f);
  // This copy is taken before any death, so its indexes keep matching the order of the records:
  // monsters[0] has group index 5, monsters[1] has 2 and monsters[3] has 9.
  const auto monsters = Monsters();

  EXPECT_TRUE(RoomStatic::IsMonsterGroupHead(1, 2));
  // In group 1 the order is 2, 5, 9. Member 9 follows 5, the next lower index, and 2 leads and
  // follows nobody.
  EXPECT_EQ(RoomStatic::GetTargetMonster(1, 9), monsters[0]);
  EXPECT_EQ(RoomStatic::GetTargetMonster(1, 2), nullptr);
  monsters[1]->Kill();
  EXPECT_TRUE(RoomStatic::IsMonsterGroupHead(1, 5));
  // With 2 dead, 5 becomes the head, yet its target is still the dead monster: headship looks at
  // the living, following does not.
  EXPECT_EQ(RoomStatic::GetTargetMonster(1, 5), monsters[1]);
}

TEST_F(Spawning, AHeroTemplateIsSpawnedAsAMonsterPlayer) {
  RunLua("MonsterDataManager.setupMonsterPlayer = function(object) dressed = object end");
  const auto spawner = Answer("{monsterID = 14, level = 1, faction = 3}");
  ASSERT_TRUE(StepUntil([&] { return spawner->IsSpawnCompleted(); }));
  EXPECT_TRUE(Cast<MonsterPlayer>(spawner->aliveMonsters().at(0)));
}

TEST_F(Spawning, ARoomDestroyedInMidSpawnLeavesNothingForTheNext) {
  Answer("wolf, {monsterID = 14, level = 1}, wolf, wolf");
  // The second monster's template is not cached, so its load is in flight right after its slot.
  Step(6);
  ASSERT_THAT(Monsters(), SizeIs(1));
  // At this moment one wolf stands, one load is under way and two records have had no turn. None
  // of the three may surface in the room made next.
  DestroyImmediate(room->GetObject());
  MakeRoom();
  StepSeconds(2);
  EXPECT_THAT(room->GetFightableCharacters(), IsEmpty());
  EXPECT_THAT(SceneObject::GetComponentsInScenes<Character>(Inactive::Include), IsEmpty());
}

}  // namespace
}  // namespace quillmoor
