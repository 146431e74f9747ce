/*
 * Runs a room's preload against small in-memory templates and checks which pools it fills, which
 * effect names it gathers, and what remains once it ends or its room is destroyed. The fixture
 * holds the templates, a counter raised by the completion callback and the robot requests a test
 * has chosen to withhold. A typical path is to build a room, call Preload, step frames until the
 * counter moves, then read pools and log. Some tests go round the room and call a single preloader
 * or the effect collector directly.
 */
#include "characters/appearance/external_ai_loader.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "rooms/preloading/preloaders.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "support/room_test.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class Preloading : public RoomTest {
 protected:
  // Gem is the reward with an effect, Shine, while Plain has none. Shaman is the character whose
  // state calls a puppet, so a Totem in stock after a room preload can be traced back to it.
  Preloading()
      : RoomTest(
            {{"character/Plain.yaml", "{/Glint: {}}"},
             {"character/Gem.yaml", "{AIBehaviors: {states: .}, RewardBornState: {stateFXs: [{stateFXName: Shine}]}}"},
             {"character/Wolf.yaml", "{from: _body, Monster: {}, ExternalAILoader: {}}"},
             {"character/Shaman.yaml", R"({from: _body, Monster: {}, AIBehaviors: {states: [Idle, Call]},
                 /Call: {AttackStateEx: {name: Call, animationStates: ../Born, puppets: [{puppetID: 1}]}}})"},
             {"effect/Shine.yaml", "{/Ray: {}}"}}) {}

  /// The robots' scripts answer only when the test lets them.
  void HoldRobots() {
    // The hook outlives the test body but captures the fixture, so it may be called only while the
    // fixture exists.
    LuaFunctionHelper::CreateLocalRobot = [this](int, Delegate<void(Ref<SceneObject>)> built) {
      robots.push_back(built);
    };
  }

  void Preload() {
    RoomStatic::Preload([this] { ++completions; });
  }

  // Looks the stock up by template, the key under which the pool counts its instances. The pool
  // must already exist, since the result of Find is used unchecked.
  int Stock(const char* pool, const std::string& name, ResourceType type = ResourceType::Character) {
    return SpawnPool::Find(pool)->CountOf(Load(name, type)->Template());
  }

  // A running total: a test that preloads more than once either resets it or expects the sum.
  int completions = 0;
  // Requests in the order they were made. Answered ones stay in the list, so its size is the
  // number of robots asked for so far.
  std::vector<Delegate<void(Ref<SceneObject>)>> robots;
};

TEST_F(Preloading, StartsWithTheLaterOfCallAndAnswerAndIsSilentMeanwhile) {
  HoldRobots();
  MakeRoom("/A: {RoomRobotBehavior: {localRobotID: 4}}\n/B: {RoomRobotBehavior: {localRobotID: 4}}");
  RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'}");
  Preload();
  // The call alone asks for nothing; the request appears only after Flush.
  EXPECT_THAT(robots, IsEmpty());
  Flush();
  // Both behaviours name robot 4, and equal IDs are merged into one request.
  ASSERT_THAT(robots, SizeIs(1));
  EXPECT_TRUE(SoundManager::ignoreAudio);

  const Ref<SceneObject> robot = SceneObject::Create("Robot");
  robots[0](robot);
  Step();
  EXPECT_EQ(completions, 1);
  // The robot was built only to warm its assets, so it must be gone once the preload has
  // completed.
  EXPECT_FALSE(robot);
  EXPECT_FALSE(SoundManager::ignoreAudio);

  std::vector<std::string> steps;
  for (const std::string& line : log.TakeAll()) {
    // The prefix is 14 characters long, so the step's name starts at 14 and ends before " use ".
    // In "[RoomPreload] Robot use", " use " is found at 19, and 19 - 14 = 5 characters give
    // "Robot".
    if (line.starts_with("[RoomPreload] ")) steps.push_back(line.substr(14, line.find(" use ") - 14));
  }
  EXPECT_THAT(steps, ElementsAre("Robot", "Monster", "Puppet", "Reward", "Collect FX", "FX"));

  // With the hook cleared, the second preload no longer waits for the test to answer.
  LuaFunctionHelper::CreateLocalRobot = nullptr;
  // Repeated data alone must not report completion again. The Preload call after it does so at
  // once, with no frame stepped in between.
  room->OnReceiveRoomPreloadData(Table("{}"));
  EXPECT_EQ(completions, 1);
  Preload();
  EXPECT_EQ(completions, 2);
}

TEST_F(Preloading, WarmsThePoolsWithinTheLimitsAndSkipsWhatIsMissing) {
  GameGlobalSettings& settings = *GameGlobalSettings::Instance;
  settings.resourceOptions.maxAmountToPreloadPerMonsterType = 3;
  // Two usable entries, one with a count of zero and one without a name.
  settings.rewardOptions.preloadInfos = {{2, "Plain"}, {1, "Gem"}, {0, "Never"}, {4, ""}};
  InitRoom();
  // The first entry asks for 5 against the limit of 3 set above, so 3 are stocked. The others are
  // a monster whose prefab does not exist, an ID that gets no stock check here, and an entry
  // without an ID; the preload must still complete.
  room->OnReceiveRoomPreloadData(Table(
      "{preloadMonsterInfos = {{monsterID = 11, count = 5}, {monsterID = 13, count = 1}, {monsterID = 99}, {}}}"));
  Preload();
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }));

  EXPECT_THAT(log.TakeErrors(),
              Contains("Failed to preload with monsterID [13] as its prefab [Ghost] is not existent"));
  EXPECT_EQ(log.Take("rewards Current Fx Count: 1"), 1);
  EXPECT_EQ(resources->LoadEffect("Shine", [](Ref<SceneObject>) {}), nullptr) << "it answers from its cache";
  EXPECT_EQ(Stock("Monster", "Wolf"), 3);
  EXPECT_EQ(Stock("Reward", "Plain", ResourceType::Reward), 2);
  // Warmed instances wait in the pool: they count neither as spawned nor as characters of the
  // room.
  EXPECT_THAT(SpawnPool::Find("Monster")->GetSpawned(), IsEmpty());
  EXPECT_THAT(room->GetFightableCharacters(), IsEmpty());
  // Inactive::Include lets the search reach instances that lie switched off in the pool. Their AI
  // must not load while they are merely stock.
  EXPECT_FALSE(room->GetComponentInChildren<ExternalAILoader>(Inactive::Include)->autoLoad);

  PuppetPreloader({1, 3, 99}).Execute([this] { ++completions; });
  ASSERT_TRUE(StepUntil([&] { return completions == 2; }));
  EXPECT_EQ(Stock("Puppet", "Totem"), 1);
  EXPECT_THAT(SpawnPool::Find("Puppet")->GetSpawned(), IsEmpty());
}

TEST_F(Preloading, TakesThePuppetsOfThoseWhoCameBeforeTheEndOfLoading) {
  // The broadcast marks the end of loading. A shaman added after it no longer contributes its
  // puppet, so the stock is 0 instead of 1. Each pass destroys its room so that the next starts
  // from a fresh one.
  for (const bool late : {true, false}) {
    InitRoom();
    if (late) Messenger::Broadcast("LoadingTasksAllDone");
    const Ref<SceneObject> shaman = Instantiate(Load("Shaman", ResourceType::Character)->Template());
    room->AttachToScene(*shaman);
    room->AddCharacter(shaman->GetComponent<Monster>());
    completions = 0;
    Preload();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_EQ(Stock("Puppet", "Totem"), late ? 0 : 1);
    DestroyImmediate(room->GetObject());
  }
}

// The window is ten: 10 requests go out at once and each answer lets one more follow. After 15
// answers all 25 have been asked for, and the size stays there while the last ten are answered.
TEST_F(Preloading, KeepsTenItemsInFlight) {
  HoldRobots();
  std::set<int> ids;
  while (ids.size() < 25) ids.insert(static_cast<int>(ids.size()));
  RobotPreloader(ids).Execute([this] { ++completions; });

  for (std::size_t done = 0; done < 25; ++done) {
    ASSERT_EQ(robots.size(), std::min<std::size_t>(25, done + 10));
    EXPECT_EQ(completions, 0);
    // Copied on purpose. Answering makes the preloader ask for the next robot, which appends to
    // the vector and may move its elements while the delegate is still running.
    const auto built = robots[done];
    // A null robot still counts as an answer, otherwise the window would never move on.
    built(nullptr);
  }
  EXPECT_EQ(completions, 1);
}

TEST_F(Preloading, ARoomDestroyedMidwayGivesTheSoundBackAndLeavesTheNextRoomAlone) {
  InitRoom("/Pack: {RoomCommandHandler: {commandID: 1}}");
  Preload();
  EXPECT_TRUE(SoundManager::ignoreAudio);
  DestroyImmediate(room->GetObject());
  EXPECT_FALSE(SoundManager::ignoreAudio);

  MakeRoom();
  // Gives loads begun for the old room time to arrive, so that a stray completion or a wolf put
  // into the new room's pool would show.
  StepSeconds(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Stock("Monster", "Wolf"), 0);
}

TEST_F(Preloading, ARoomDestroyedAtAnyFrameOfItsPreloadLeavesNothingBehind) {
  GameGlobalSettings::Instance->rewardOptions.preloadInfos = {{2, "Plain"}, {1, "Gem"}};
  // Cuts the preload off after 0, 1, 2 and so on frames, until one pass lets it finish. The limit
  // of 200 turns a preload that never finishes into a failure instead of an endless loop.
  for (int frames = 0;; ++frames) {
    InitRoom("/Pack: {RoomCommandHandler: {commandID: 1}}");
    const Ref<SceneObject> shaman = Instantiate(Load("Shaman", ResourceType::Character)->Template());
    room->AttachToScene(*shaman);
    room->AddCharacter(shaman->GetComponent<Monster>());
    completions = 0;
    Preload();
    Step(frames);
    // Read before the room is destroyed, so a completion that arrives afterwards shows up as 1
    // where 0 is expected.
    const bool finished = completions > 0;
    DestroyImmediate(room->GetObject());
    // Outstanding loads get half a second to land before the sweep; whatever gameplay object is
    // found after that was left behind.
    StepSeconds(0.5f);
    SweepUnusedAssets();

    EXPECT_FALSE(SoundManager::ignoreAudio) << frames;
    EXPECT_EQ(completions, finished ? 1 : 0) << frames;
    EXPECT_THAT(SceneObject::GetComponentsInScenes<GameplayObject>(Inactive::Include), IsEmpty()) << frames;
    if (finished) break;
    ASSERT_LT(frames, 200);
  }
}

TEST_F(Preloading, EveryKindOfStateNamesItsEffects) {
  // Format fills {0} and {1}, so braces that belong to the template text are doubled.
  const auto projectile = [](const char* own, const char* global) {
    return Format(R"(
Projectile:
AIBehaviors: {{states: .}}
ProjectileState: {{projectileFXs: [{{stateFXName: {0}}}], startGlobalAction: {{baseFXs: [{{stateFXName: {1}}}]}}}}
)",
                  own, global);
  };
  // The gaps are deliberate: a null state, an empty effect name, and empty attack and projectile
  // entries must be passed over.
  const auto machine = MakeTemplate(
      R"(
AIBehaviors: {states: [Attack, ~, Dead, Aura, Fade]}
/Attack:
  AttackStateAI:
    stateFXs: [{stateFXName: swing}, {stateFXName: ""}]
    startGlobalAction: {baseFXs: [{stateFXName: global}]}
    attackInfos: [{hitOnEffectProvider: Sparks}, {}]
    stateLoopInfos: [{stateFXs: [{stateFXName: loop}, {stateFXName: swing}]}]
    projectiles: [{projectile: Arrow}, {}]
    batchProjectiles: [{projectile: Shard}]
    signInfo: {baseFX: {stateFXName: sign}}
/Dead: {DeadStateEx: {explodeArgs: {explodeFX: {stateFXName: burst}}}}
/Aura: {StatusEffectState: {stateLoopInfos: [{stateFXs: [{stateFXName: aura}]}]}}
/Fade: {RewardDisappearState: {stateFXs: [{stateFXName: fade}], stateFXsOnTarget: [{stateFXName: gain}]}}
)",
      {{"common/Arrow.yaml", projectile("trail", "glow")},
       {"common/Shard.yaml", projectile("dust", "onlyOfSingleOnes")},
       {"common/Sparks.yaml", "HitOnFX: {FXs: [{stateFXName: hit}], backAttackFxs: [{stateFXName: back}]}"}});
  FXNames names;
  FXPreloadHelper::CollectPreloadFXInfos(names, machine->GetComponent<AIBehaviors>());
  // Names are kept once: swing occurs in the state and again in its loop. A projectile fired
  // singly adds its own effect and that of its start action, while a batch projectile adds only
  // its own, which is why onlyOfSingleOnes is absent.
  EXPECT_THAT(names, UnorderedElementsAre("swing", "global", "hit", "back", "loop", "sign", "trail", "glow", "dust",
                                          "burst", "aura", "fade", "gain"));
}

TEST_F(Preloading, TheGlobalSettingsAndTheStatusEffectsNameTheirs) {
  GameGlobalSettings::Instance->characterOptions.accumulatedTagFXNames = {"one", ""};
  GameGlobalSettings::Instance->monsterOptions.armorBrokenFX.stateFXName = "broken";
  MakeObject("StatusEffects: {effectPrefabs: [Burn, ~]}", {{"common/Burn.yaml", R"(
StatusEffectManager: {statusEffects: .}
StatusEffectEx:
  name: Burn
  subLogics: [ShieldLogic, TriggerActionLogic]
  statusFX: {stateFXName: fire}
  classifiedFXs: [{fx: {stateFXName: bigFire}}]
ShieldLogic: {triggerFX: {stateFXName: shield}}
TriggerActionLogic: {actions: [AddFXAction, ChangeAttrAction]}
AddFXAction: {fx: {stateFXName: added}, classifiedFXs: [{fx: {stateFXName: bigAdded}}]}
ChangeAttrAction: {triggerFX: {stateFXName: healed}}
)"}});

  FXNames names;
  // The reward pointer decides whether settings and status effects are read at all. Null yields
  // nothing, whereas a pointer to an empty collection yields all eight names.
  FXPreloadHelper::CollectPreloadFXInfos(names, nullptr, nullptr);
  EXPECT_THAT(names, IsEmpty());
  const PreloadRewardTemplates noRewards;
  FXPreloadHelper::CollectPreloadFXInfos(names, nullptr, &noRewards);
  EXPECT_THAT(names, UnorderedElementsAre("one", "broken", "fire", "bigFire", "shield", "added", "bigAdded", "healed"));
  EXPECT_EQ(log.Take("Current Fx Count"), 4);
}

}  // namespace
}  // namespace quillmoor
