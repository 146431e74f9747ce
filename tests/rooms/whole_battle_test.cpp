/*
 * Plays battles from start to finish and checks the rewards that come out of them. Start builds
 * the stage, preloads it and begins it through Lua calls; Win kills both waves; Leave destroys the
 * room and sweeps the assets. Other tests drop rewards directly in a plain room, without a stage.
 * Lua callbacks set by the fixture record each picking request in `picked`, and two counters
 * record how stages ended. These records last for a whole test, even when it plays several rounds.
 */
#include "engine/assets/sweep.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/pickups/reward.hpp"
#include "support/room_test.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A coin passes from Born to Picking to Disappear. Picking may last 1000 seconds, far longer than
// any test runs, so a coin that vanishes has been picked and has not timed out.
constexpr char kCoin[] = R"(
CapsuleController: {center: [0, 0.2, 0], radius: 0.2, height: 0.4}
CharacterMoveAgent: {groundMask: Ground}
Reward: {pickingRadius: 3}
AIBehaviors: {initialState: Born, states: [Born, Picking, Disappear]}
/Born:
  RewardBornState: {name: Born, triggers: .}
  StateEndTrigger: {transitionState: Picking}
/Picking:
  RewardPickingState: {name: Picking, duration: 1000, triggers: .}
  IsRewardPickedTrigger: {transitionState: Disappear}
/Disappear: {RewardDisappearState: {name: Disappear, duration: 0.2}}
)";

/// Two wolves, then one that drops a coin far from the hero, then victory; or defeat after a minute.
constexpr char kStage[] = R"(/First:
  RbcProbability:
  RoomCommandBehavoir: {actionsOnFinished: [{behavoirs: Second}]}
  /Pack: {RoomCommandHandler: {commandID: 1}, /A: {position: [4, 0, 0]}, /B: {position: [-4, 0, 0]}}
/Second:
  RoomCommandBehavoir: {actionsOnFinished: [{behavoirs: Won}]}
  /Boss: {position: [0, 0, 20], RoomCommandHandler: {commandID: 3}}
/Won: {RoomFinishBehavoir: {finishType: Success}}
/Victory: {RoomWinCamera: {playerState: Win}, /PlayerPos: {position: [0, 0, -3]}})";

constexpr char kTimeLimit[] = R"(/GlobalBehaviors:
  RbcStageTime: {mode: GreaterThanMin, minTimeInclusive: 60}
  RoomFinishBehavoir: {finishType: Fail})";

class Battle : public RoomTest {
 protected:
  Battle() : RoomTest({{"character/Coin.yaml", kCoin}}) {
    // "Coin" is supplied by the fixture, whereas "Mirage" has no template, so reward 10 has a
    // valid row but fails on loading.
    RunLua(R"(
      RewardManager.InitRewardItemData{{rewardID = 9, prefab = "Coin"}, {rewardID = 10, prefab = "Mirage"}}
      picked = {}
      RewardManager.LuaRequestPickingReward = function(id, guid) picked[#picked + 1] = id .. ":" .. guid end
    )");
  }

  /// As the scripts do it, up to the first wave.
  void Start() {
    MakeRoom(kStage, kTimeLimit);
    RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'} RoomStatic.SetStatusRawData{isSinglePlayerMode = true}");
    hero = MakeHero(kSelf, 1);
    // The battle may only begin after the preload has called back, so the flag is cleared first;
    // otherwise a value left by an earlier round would end the wait at once.
    RunLua("preloaded = false RoomStatic.Preload(function() preloaded = true end)");
    ASSERT_TRUE(WaitUntil([&] { return Eval<bool>("preloaded"); }));
    Messenger::Broadcast("LoadingTasksAllDone");
    RunLua("RoomStatic.Begin()");
    ASSERT_TRUE(WaitUntil([&] { return Monsters().size() == 2; }));
  }

  void Win() {
    // The counter is never reset within a test, so success is measured against its value on entry.
    // This matters when several rounds are played.
    const int before = *completed;
    for (const Ref<Monster>& monster : Monsters()) monster->Kill();
    // The second wave starts when the first is finished, so the single monster awaited here is the
    // one that drops the coin.
    ASSERT_TRUE(WaitUntil([&] { return Monsters().size() == 1; }));
    Monsters()[0]->Kill();
    ASSERT_TRUE(StepUntil([&] { return *completed > before; }));
  }

  void Leave() {
    Destroy(room->GetObject());
    // Destroy works through the following steps, so the room has to be gone before the sweep, or
    // its assets would still count as used.
    Step(2);
    SweepUnusedAssets();
    Step(2);
  }

  static std::vector<Ref<Reward>> Rewards() { return SceneObject::GetComponentsInScenes<Reward>(); }
  std::vector<std::string> Picked() { return Eval<std::vector<std::string>>("picked"); }

  // Both counters start listening when the fixture is built, before a room exists, so no early
  // event is missed.
  const std::shared_ptr<int> completed = Count("OnStageComplete"), failed = Count("OnStageFail");
  Ref<Player> hero;
};

TEST_F(Battle, IsFoughtFromItsPreloadToItsWinCamera) {
  Start();
  // The preload adds up both waves: two wolves and then one more make a single entry with count 3.
  EXPECT_EQ(pushes.at(0), R"(roomOnPreloadData {"preloadMonsterInfos":[{"monsterID":11,"count":3}]})");
  EXPECT_EQ(hero->GetCurrentStateName(), "Born");
  EXPECT_EQ(room->lockingTimes(), 0);
  EXPECT_FALSE(Monsters()[0]->locked());
  EXPECT_EQ(RoomStatic::GetCharacterByNetworkID(1 << 30), Monsters()[0]);
  // Two wolves are active in the first wave. The third is still inactive, which is why inactive
  // objects are included.
  EXPECT_THAT(SceneObject::GetComponentsInScenes<Monster>(Inactive::Include), SizeIs(3)) << "those of the preload";

  Win();
  // Three wolves at 5 each.
  EXPECT_EQ(RoomStatic::GetTotalBossValue(), 15);
  StepSeconds(4);
  EXPECT_THAT(Rewards(), SizeIs(1));
  // The coin fell where the last wolf stood, near z = 20, and the hero is outside its picking
  // radius of 3.
  EXPECT_THAT(Picked(), IsEmpty());

  RunLua(R"(
    RoomStatic.SetRewardFreePicking(true) RoomStatic.OnStageEnded() RoomStatic.OnBattleResult()
    RoomStatic.PlayWinCamera(function() over = true end)
  )");
  EXPECT_EQ(hero->GetCurrentStateName(), "Win");
  EXPECT_TRUE(StepUntil([&] { return Eval<bool>("over") && Rewards().empty(); }));
  // 1073741827 is (1 << 30) + 3, the next number after those of the three wolves, so rewards share
  // the monsters' numbering.
  EXPECT_THAT(Picked(), ElementsAre("9:1073741827"));
  EXPECT_EQ(*completed, 1);
  EXPECT_EQ(*failed, 0);
}

TEST_F(Battle, IsLostWhenItsTimeRunsOutAndThenSpawnsNothingMore) {
  Start();
  // The limit is inclusive, so exactly 60 is already enough to lose.
  RunLua("RoomStatic.OnStageTimeChanged(60)");
  Step(2);
  EXPECT_EQ(*failed, 1);
  EXPECT_EQ(*completed, 0);

  RunLua("RoomStatic.OnStageEnded()");
  room->OnReceiveRoomCommand(
      Table("{handlerID = 'Boss', commandType = 1, monsterData = {monsterInfos = {{monsterID = 11, level = 1}}}}"));
  StepSeconds(1);
  // These are the two wolves of the first wave; the late command adds none.
  EXPECT_THAT(Monsters(), SizeIs(2));
}

TEST_F(Battle, LeavesNothingBehind) {
  std::vector<std::size_t> liveObjects;
  for (int round = 0; round < 3; ++round) {
    Start();
    // The middle round is abandoned during its first wave, so cleaning up is tested with living
    // monsters as well as after a victory.
    if (round != 1) Win();
    StepSeconds(0.5f);
    Leave();
    liveObjects.push_back(Object::LiveCount());
  }
  // Rounds are compared with the first and not with zero, since some objects may legitimately
  // outlive a room. What counts is that the number does not grow.
  EXPECT_THAT(liveObjects, testing::Each(liveObjects[0]));
  EXPECT_THAT(SceneObject::GetComponentsInScenes<GameplayObject>(Inactive::Include), IsEmpty());
  EXPECT_FALSE(RoomStatic::IsInBattleRoom() || BaseRoom::current || SpawnPool::Find("Monster"));
  EXPECT_FALSE(GameMainCamera::Instance().camera());
  EXPECT_FALSE(SoundManager::ignoreAudio);
}

TEST_F(Battle, ARewardIsPickedWithinItsRadiusAndAgainWhenItsInstanceIsReused) {
  InitRoom();
  hero = MakeHero(kSelf, 1);
  room->Begin();
  room->DropRoomRewards({{{9, 1}}}, {10, 0, 0});
  StepSeconds(4);
  const Ref<Reward> coin = Rewards().at(0);
  EXPECT_NEAR(coin->GetTransform().GetPosition().y, 0, 0.2f);
  EXPECT_THAT(Picked(), IsEmpty());

  hero->AddStatus(CharacterStatusMask::IgnoreAttackDetection);  // As in a dodge, which picks rewards up too.
  // An offset of 2.5 lies inside the picking radius of 3.
  hero->SetPosition(coin->GetTransform().GetPosition() + Vector3(2.5f, 0, 0));
  ASSERT_TRUE(StepUntil([&] { return Rewards().empty(); }));

  room->DropRoomRewards({{{9, 2}}}, {-10, 0, 0});
  StepSeconds(4);
  // Comparing with the earlier reference shows that the pool handed out the same instance. It must
  // start afresh and be pickable again, this time from afar through free picking.
  EXPECT_THAT(Rewards(), ElementsAre(coin));
  room->SetFreePicking(true);
  ASSERT_TRUE(StepUntil([&] { return Rewards().empty(); }));
  EXPECT_THAT(Picked(), ElementsAre("9:1", "9:2"));
}

TEST_F(Battle, AnUnknownRewardDoesNotKeepTheOthersFromDropping) {
  InitRoom();
  // Reward 77 has no row and 10 has no template. The last 9 comes after both, so two coins show
  // that neither failure stops the loop.
  room->DropRoomRewards({{{9, 1}, {77, 2}, {10, 3}, {9, 4}}}, {});
  StepSeconds(0.5f);
  EXPECT_THAT(Rewards(), SizeIs(2));
  const auto errors = log.TakeErrors();
  EXPECT_THAT(errors, Contains("No reward config match with rewardID: [77]"));
  EXPECT_THAT(errors, Contains("Failed to load reawrd prefab: [Mirage]"));
}

TEST_F(Battle, TheScriptsCanStockThePoolWithEachRewardTemplateOnce) {
  InitRoom();
  RunLua("RewardManager.InitRewardItemData{{rewardID = 11, prefab = 'Coin'}} RewardManager.PreloadRewardPrefabs()");
  StepSeconds(0.5f);
  // Rows 9 and 11 both name "Coin", yet eight instances exist in all: stock is counted by
  // template, not by row.
  EXPECT_THAT(SceneObject::GetComponentsInScenes<Reward>(Inactive::Include), SizeIs(8));
  EXPECT_THAT(Rewards(), IsEmpty());
  log.TakeErrors();  // The loader's, about "Mirage".
}

TEST_F(Battle, OnlyAnEffectOnALocalHeroDropsItems) {
  InitRoom();
  MakeObject("StatusEffects: {effectPrefabs: Greed}", {{"common/Greed.yaml", R"(
StatusEffectManager: {statusEffects: .}
StatusEffectEx: {name: Greed, lifecycle: Once, subLogics: TriggerActionLogic}
TriggerActionLogic: {triggerOnStart: true, actions: DropItemsAction}
DropItemsAction: {rewardIDs: [9, 9]}
)"}});
  room->Begin();
  // The effect is accepted on both heroes, so the two pickings recorded can only differ by who is
  // local. Rewards dropped this way carry the number 0.
  EXPECT_TRUE(MakeHero(8, 1)->AddStatusEffect("Greed", nullptr));
  EXPECT_TRUE(MakeHero(kSelf, 1)->AddStatusEffect("Greed", nullptr));
  StepSeconds(6);
  EXPECT_THAT(Picked(), ElementsAre("9:0", "9:0"));
}

TEST_F(Battle, TheRewardTablesKeepTheirFirstRowsAndEachPotAsksOnce) {
  // The fixture has already registered reward 9 as "Coin", so this row is refused with an error.
  // Box 1 needs no key, box 2 needs item 5, and box 3 has no row and therefore stays shut.
  RunLua(R"(
    RewardManager.InitRewardItemData{{rewardID = 9, prefab = "Fake"}}
    RewardManager.InitTreasureBoxData{{treasureBoxID = 1}, {treasureBoxID = 2, keyItemID = 5}}
    local opens = RewardManager.HasKeyForTreasureBox
    assert(RewardManager.GetRewardData(9).prefab == "Coin" and opens(1) and not opens(2) and not opens(3))
    LuaFunctionHelper.ContainInventoryItem = function(item) return item == 5 end
    assert(opens(2))
    RewardManager.LuaRequestPotReward = function(_, potID) picked[#picked + 1] = "pot " .. potID end
  )");
  const Transform& pot = SceneObject::Create("Pot")->GetTransform();
  RewardManager::RequestPotReward(pot, 4);
  // The same pot asks a second time, which is reported and does not reach the script.
  RewardManager::RequestPotReward(pot, 4);
  RewardManager::RequestTreasureBoxReward(SceneObject::Create("Box")->GetTransform(), 1, 1);

  EXPECT_THAT(Picked(), ElementsAre("pot 4"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated data for reward [9]",
                                            testing::StartsWith("Duplicated reward request for pot [Pot] - id ["),
                                            "LuaRequestTreasureBoxReward is not set yet."));
}

TEST_F(Battle, ASlotThatTheScriptsOfAFinishedRunFilledReportsThatNobodyListens) {
  RunLua(R"(
    RewardManager.LuaRequestPotReward = function(_, potID) picked[#picked + 1] = "pot " .. potID end
    RewardManager.LuaRequestTreasureBoxReward = function() picked[#picked + 1] = "box" end
  )");
  // The slots still hold functions of the closed Lua state. They must count as unset, so both
  // requests end in an error and neither calls into the dead state.
  lua->Close();  // As at a restart, before the new scripts have set their slots.
  RewardManager::RequestPotReward(SceneObject::Create("Pot")->GetTransform(), 4);
  RewardManager::RequestTreasureBoxReward(SceneObject::Create("Box")->GetTransform(), 1, 1);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("LuaRequestPotReward is not set yet.", "LuaRequestTreasureBoxReward is not set yet."));
}

}  // namespace
}  // namespace quillmoor
