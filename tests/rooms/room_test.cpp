/*
 * Exercises the room as scripts and native code reach it: through the static facade, the Lua table
 * of the same name and broadcast messages. The tests go from no room at all, through a plain room
 * without a battle, to a full battle room with stages, heroes, status, locks and custom messages.
 * Order matters throughout: a room has to exist before it is initialised, and initialising it
 * selects the stage, starts the blackboard and leaves characters locked until Begin. Expected
 * errors are taken from the log and compared exactly, so an extra message fails a test too.
 */
#include "support/room_test.hpp"

#include "engine/animation/cutscene.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/features/move_line.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Rooms = RoomTest;

TEST_F(Rooms, WithoutARoomTheScriptsGetNeutralAnswersAndTheirCallbacks) {
  // Each of the three waiting calls must run its callback even though there is nothing to wait
  // for, and must accept nil, hence exactly 3. Counters answer 0, indices -1 and single lookups
  // nil. Comparing status.raw with itself checks that two reads give the same table. The lock
  // target lands in the shared invalid status, which stands in while there is no room.
  RunLua(R"(
    local RS, calls = RoomStatic, 0
    local function count() calls = calls + 1 end
    RS.Preload(count) RS.PlayWinCamera(count) RS.WaitCutscene(count)
    RS.Preload(nil) RS.PlayWinCamera(nil) RS.WaitCutscene(nil)
    assert(calls == 3)

    RS.Begin() RS.Pause() RS.Finish() RS.OnStageEnded() RS.SwitchSelfPlayer(2) RS.UnlockAllCharactersAI()
    assert(not RS.IsInBattleRoom() and not RS.IsSelfPlayer(7) and not RS.status.isBattleEnded)
    assert(RS.GetSelfPlayer() == nil and RS.GetPlayerIndex(7) == -1 and RS.GenerateNextMonsterPlayerID() == 0)
    assert(#RS.GetRealPlayers() == 0 and #RS.GetFightableCharacters() == 0)
    assert(RS.GetPlayers(7) == nil and RS.GetSelfPlayers() == nil)
    assert(RS.FindSceneObject("Gate", false, true) == nil)

    RS.SetRoomLockTargetType(2)
    assert(Room.StatusData.invalid.lookAtTargetOnRunning == 2 and RS.status.raw == RS.status.raw)
    RS.InitRoom{}
  )");
  // Of all these calls only InitRoom complains.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No Room component is found on init room!"));
}

TEST_F(Rooms, InABattleTheScriptsReachItsHeroesAndCounters) {
  InitRoom("/CutsceneRoot: {}");
  const Ref<Player> assist = MakeHero(kSelf, 2, 2);
  MakeHero(kSelf, 1);
  // Remembers where the hero was placed, so that PlacePlayer can be seen to undo the move below.
  const Vector3 place = assist->GetTransform().GetPosition();
  assist->GetTransform().SetPosition({5, 0, 5});
  // The first fury ID is thrown away, so the second is 2 while hits and SP still start at 1: each
  // kind counts for itself. Monster IDs begin at 1001. The cutscene root is off after
  // initialisation, so a search limited to active objects misses it until it is enabled.
  RunLua(R"(
    local RS = RoomStatic
    local assist = RS.GetPlayerByHeroID(7, 2)
    assert(assist == RS.GetSelfPlayerByHeroID(2) and assist ~= RS.GetSelfPlayer() and #RS.GetPlayers(7) == 2)
    assert(RS.IsSelfPlayer(assist) and RS.IsSelfPlayer(7) and not RS.IsRobotOrMonster(assist))
    RS.PlacePlayer(assist)

    RS.GenerateNextFuryIncReqID()
    assert(RS.GenerateNextFuryIncReqID() == 2 and RS.GenerateNextHitsIncReqID() == 1)
    assert(RS.GenerateNextSPIncReqID() == 1 and RS.GenerateNextMonsterPlayerID() == 1001)

    assert(RS.FindSceneObject("CutsceneRoot", true, false) == nil)
    RS.EnableCutsceneRoot(true)
    assert(RS.FindSceneObject("CutsceneRoot", true, false))
  )");
  EXPECT_EQ(assist->GetTransform().GetPosition(), place);
}

TEST_F(Rooms, APlainRoomKeepsCharactersAndLocksButHasNoBattle) {
  // A BaseRoom holds characters and locks but no battle, so Pause and Finish change nothing and
  // the lookup by hero ID answers null.
  const Ref<BaseRoom> plain = Make<BaseRoom>("Town");
  const Ref<Player> hero = MakeHero(kSelf, 1);
  const auto completions = Count("OnStageComplete");

  RoomStatic::Pause();
  RoomStatic::Finish();
  EXPECT_FALSE(hero->locked());
  EXPECT_EQ(*completions, 0);
  EXPECT_EQ(RoomStatic::GetSelfPlayerByHeroID(1), nullptr);

  RoomStatic::LockAllCharactersAI();
  EXPECT_TRUE(hero->locked());
  EXPECT_EQ(RoomStatic::GetSelfPlayer(), hero);
  // With a room, a player who has no heroes gives an empty list; without one the same call gives
  // nil.
  RunLua("assert(#RoomStatic.GetSelfPlayers() == 1 and #RoomStatic.GetPlayers(8) == 0)");

  MakeRoom();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated room component! [Town], [Template(Clone)]"));
  // Removing the older room must not clear the reference to the newer one.
  DestroyImmediate(plain->GetObject());
  EXPECT_EQ(BaseRoom::current, room);
}

TEST_F(Rooms, TheRoomGathersTheSceneAndFindsItsObjects) {
  // Created before the room and attached to nothing; the room takes it under its scene root within
  // a frame.
  const Ref<SceneObject> tree = SceneObject::Create("Tree");
  MakeRoom("", "/Hidden: {active: false}");
  Step();
  EXPECT_EQ(tree->GetTransform().GetParent(), RoomStatic::GetSceneRoot());

  SetGlobal("tree", tree);
  // The list search skips the inactive and the empty name without an error, so Props and FXPool
  // move up to places 1 and 2. In the single search the second argument limits it to active
  // objects and the third reports a miss, which accounts for the one error below.
  RunLua(R"(
    RoomStatic.AttachToScene(tree, "Props")
    local found = {}
    RoomStatic.FindSceneObjects({"Hidden", "Props", "", "FXPool"}, found, true)
    assert(#found == 2 and found[1].name == "Props" and found[2].name == "FXPool")
    assert(RoomStatic.FindSceneObject("Hidden", false, true) and not RoomStatic.FindSceneObject("Hidden", true, true))
  )");
  EXPECT_EQ(tree->GetTransform().GetParent()->GetName(), "Props");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find scene object [Hidden] in [Template(Clone)]"));
}

TEST_F(Rooms, TheLastStageOfTheNameIsPlayedAndFaultyLayoutsAreNamed) {
  MakeRoom("", "  /Other: {}\n  /Stage#2: {/Show: {Cutscene: {}}}");
  const auto stages = room->battleConfigRoot->GetChildren();
  RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'}");
  // The last match is chosen, the third child. The first stays active as well, and only the child
  // between them is switched off.
  EXPECT_EQ(room->curStageCfg(), &stages[2]->GetObject());
  EXPECT_TRUE(stages[0]->GetObject().IsActiveSelf());
  EXPECT_FALSE(stages[1]->GetObject().IsActiveSelf());
  // A cutscene inside the chosen stage waits switched off until it is played.
  EXPECT_FALSE(At<Cutscene>("Show")->GetObject().IsActiveSelf());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find room player placer for battle config [Stage]"));

  // An unknown name is an error, but no name at all is not: two calls, one message.
  RunLua("RoomStatic.InitRoom{battleConfig = 'Moon'} RoomStatic.InitRoom{}");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find battle config [Moon]"));

  DestroyImmediate(room->GetObject());
  // A bare room without a root for its stages. Begin must cope with having no stage and add no
  // second error.
  room = Make<Room>();
  RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'} RoomStatic.Begin()");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find battle config root (BattleConfigs)!"));
}

TEST_F(Rooms, TheStatusFollowsItsTableAndDiesWithItsRoom) {
  MakeRoom();
  // Most fields are read through to the raw table, so a new table resets them: stageID falls back
  // to 0. The win camera flag belongs to the room instead: the raw value is ignored, the flag is
  // already set when the callback runs, and it survives the empty table. The variable status is
  // global so that it can be read after the room is gone.
  RunLua(R"(
    RoomStatic.SetStatusRawData{stageID = 4, freePicking = true, stageTime = 1.5, isWinCameraCompleted = true, own = 9}
    status = RoomStatic.status
    assert(status.stageID == 4 and status.freePicking and status.stageTime == 1.5 and status.raw.own == 9)
    assert(not status.isWinCameraCompleted)

    RoomStatic.PlayWinCamera(function() shown = status.isWinCameraCompleted end)
    RoomStatic.SetStatusRawData{}
    assert(shown and status.isWinCameraCompleted and status.stageID == 0 and not status.freePicking)
    assert(RoomStatic.GenerateNextMonsterPlayerID() == 1001 and RoomStatic.GenerateNextSPIncReqID() == 1)
  )");
  DestroyImmediate(room->GetObject());
  Step();
  // A status kept by a script raises an error once its room is destroyed, rather than giving old
  // values.
  EXPECT_NE(ErrorOf("return status.stageID"), "");
}

TEST_F(Rooms, TheBlackboardLastsFromOneInitialisationToTheNext) {
  MakeRoom();
  // Before the first InitRoom a write is dropped and a read gives false. Each InitRoom then starts
  // with an empty board.
  RoomStatic::SetBlackboardValue(2, true);
  EXPECT_FALSE(RoomStatic::GetBlackboardValue<bool>(2));
  room->InitRoom({});
  RoomStatic::SetBlackboardValue(2, true);
  EXPECT_TRUE(RoomStatic::GetBlackboardValue<bool>(2));
  room->InitRoom({});
  EXPECT_FALSE(RoomStatic::GetBlackboardValue<bool>(2));
}

TEST_F(Rooms, TipsAndDialoguesEachHoldOneLockAndTheEndOfTheBattleKeepsIt) {
  InitRoom();
  const Ref<Player> own = MakeHero(kSelf, 1), other = MakeHero(8, 2);
  // Initialising leaves the heroes locked; Begin releases them.
  EXPECT_TRUE(other->locked());
  room->Begin();
  EXPECT_FALSE(other->locked());

  std::string finished;
  room->onDialogueFinished += [&](const std::string& id) { finished = id; };
  Messenger::Broadcast("OnStartDialogue", std::string("hello"));
  EXPECT_FALSE(own->locked()) << "a hero that is steered by hand";
  Messenger::Broadcast("OnStartTip", std::string("blocking"), true);
  Messenger::Broadcast("OnStartTip", std::string("passing"), false);
  // The dialogue and the blocking tip hold one lock each and the passing tip none, so the count is
  // 2. Finishing the dialogue leaves 1, and the heroes stay locked until the blocking tip ends as
  // well.
  EXPECT_EQ(room->lockingTimes(), 2);
  Messenger::Broadcast("OnFinishDialogue", std::string("hello"));
  Messenger::Broadcast("OnFinishTip", std::string("passing"), false);
  EXPECT_EQ(finished, "hello");
  EXPECT_TRUE(other->locked());
  Messenger::Broadcast("OnFinishTip", std::string("blocking"), true);
  EXPECT_FALSE(other->locked());

  // One release too many is logged and the count stays at 0; a negative count would swallow the
  // next lock.
  room->UnlockAllCharactersAI();
  EXPECT_EQ(log.Take("Mismatched call of DecreaseLockingTimes"), 1);
  EXPECT_EQ(room->lockingTimes(), 0);

  room->Pause();
  EXPECT_TRUE(GameMainCamera::Instance().lockZoom());
  // The stage ends between Pause and Resume. Resume gives the zoom back, but the lock of the ended
  // battle remains.
  room->OnStageEnded();
  room->Resume();
  EXPECT_TRUE(other->locked());
  EXPECT_FALSE(GameMainCamera::Instance().lockZoom());
}

TEST_F(Rooms, ADuplicateNameNeitherRegistersNorUnregistersItsHolder) {
  InitRoom();
  std::vector<int> removed;
  Messenger::AddListener("OnRemoveCharacter", Callback<int>([&](int id) { removed.push_back(id); }));
  // Both heroes are called Hero1(7), and the name is the key of the register, so the first keeps
  // the entry.
  const Ref<Player> first = MakeHero(kSelf, 1), twin = MakeHero(kSelf, 1);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated character registration for [Hero1(7)]"));

  // Removing the twin succeeds but sends no message, and the name still leads to the first hero.
  EXPECT_TRUE(room->RemoveCharacter(twin));
  EXPECT_THAT(removed, IsEmpty());
  EXPECT_EQ(room->GetCharacter("Hero1(7)"), first);

  const int id = first->networkID();
  EXPECT_EQ(RoomStatic::GetFightableCharacterByNetworkID(id), first);
  // A network ID of 0 means none: such a character cannot be found by it. The old ID is put back
  // so that the removal message below can carry it.
  first->SetNetworkID(0);
  EXPECT_EQ(room->GetCharacterByNetworkID(0), nullptr);
  first->SetNetworkID(id);
  DestroyImmediate(first->GetObject());
  EXPECT_THAT(removed, ElementsAre(id));
  EXPECT_THAT(room->GetFightableCharacters(), IsEmpty());
  EXPECT_THAT(room->GetAllPlayers(), IsEmpty());
}

TEST_F(Rooms, TheIndicatorPointsAtAnOpponentAndElseAtTheNearestOpenWave) {
  // Hidden is nearest to the origin but opts out of being indicated. With no hero of the local
  // player there is no point to measure from, so the first answer is null.
  InitRoom(R"(/Hidden: {position: [1, 0, 0], RoomCommandHandler: {canBeMapIndicated: false}}
/Far: {position: [9, 0, 0], RoomCommandHandler: {}}
/Near: {position: [0, 0, 4], RoomCommandHandler: {}})");
  EXPECT_EQ(room->GetIndicationPoint(), nullptr);
  MakeHero(kSelf, 1);
  EXPECT_EQ(room->GetIndicationPoint(), At<Transform>("Near"));
  At<RoomCommandHandler>("Near")->Finish();
  EXPECT_EQ(room->GetIndicationPoint(), At<Transform>("Far"));

  const Ref<Player> rival = MakeHero(8, 2, 1, "faction = 2");
  // Farther away than either wave, yet an opponent takes precedence over them.
  rival->SetPosition({40, 0, 40});
  EXPECT_EQ(room->GetIndicationPoint(), &rival->GetTransform());
}

TEST_F(Rooms, TheResultClearsProjectilesAndParticles) {
  InitRoom("/Smoke: {ParticleSystem: {}}");
  const Ref<SceneObject> arrow = SceneObject::Create("Arrow");
  MakeHero(kSelf, 1)->AddProjectile(arrow);
  room->OnBattleResult();
  Step();
  EXPECT_FALSE(arrow);
  // The projectile is destroyed, whereas the particle system is only switched off.
  EXPECT_FALSE(At<ParticleSystem>("Smoke")->GetObject().IsActiveSelf());
}

TEST_F(Rooms, ACustomMessageLoopsBackAndSurvivesAListenersReply) {
  InitRoom();
  std::vector<std::string> heard;
  const auto listen = [](Callback<const CustomRoomMessage&> f) {
    Messenger::AddListener("OnReceiveCustomRoomMessage", f);
  };
  // Replies from inside the delivery of Ping, before the second listener has heard it. The nested
  // Pong is therefore heard first, and the message still being delivered must stay intact.
  listen([&](const CustomRoomMessage& message) {
    if (message.type == "Ping") room->SendCustomRoomMessage("Pong", "b");
  });
  listen([&](const CustomRoomMessage& m) { heard.push_back(Format("{0} {1} {2}", m.sender, m.type, m.message)); });

  RunLua("RoomStatic.SendCustomRoomMessage('Ping', 'a', false)");
  // A client that is not the host has its messages dropped unless the last argument forces them.
  CharacterSyncManager::Instance().SetHost(false);
  RunLua(
      "RoomStatic.SendCustomRoomMessage('Unsent', 'c', false) RoomStatic.SendCustomRoomMessage('Forced', 'd', true)");
  // Missing fields fall back to sender 0 and an empty text.
  room->OnReceiveCustomRoomMessage(Table("{type = 'Bare'}"));
  EXPECT_THAT(heard, ElementsAre("7 Pong b", "7 Ping a", "7 Forced d", "0 Bare "));
}

TEST_F(Rooms, OnlyTheChosenStagesActiveLinesAndCameraSettingsCount) {
  InitRoom(R"(/Unused: {active: false, MoveLine: {moveLineID: 1}, CameraSettings: {overrideFov: true, newFov: 20}}
/Road: {MoveLine: {moveLineID: 2}, CameraSettings: {overrideFov: true, newFov: 30}})");
  EXPECT_EQ(RoomStatic::GetMoveLine(1), nullptr);
  EXPECT_EQ(RoomStatic::GetMoveLine(2), At<MoveLine>("Road"));

  // The camera settings take effect at the end of loading.
  Messenger::Broadcast("LoadingTasksAllDone");
  EXPECT_EQ(At<Camera>("SceneCamera")->fieldOfView, 30.0f);
}

}  // namespace
}  // namespace quillmoor
