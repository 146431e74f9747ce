/*
 * Checks when an object offers itself to the hero and what a treasure box or a pot gives when it
 * is used. Boxes and pots are built from small templates, and the Lua reward requests are replaced
 * by notes. A spawned box runs through the whole path: it loads, is offered, is opened by
 * Interact, asks for its reward when the lid clip has ended and then calls back.
 */
#include "rooms/pickups/pot.hpp"
#include "rooms/pickups/treasure_box_spawner.hpp"
#include "support/near.hpp"
#include "support/stage_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The clip that opens the lid lasts half a second and plays once. Its end is reported to the state
// machine through the animation callback, so the reward cannot come earlier.
constexpr char kMachine[] = R"(
ClipPlayer: {clips: [{name: move, length: 0.5}]}
LegacyAnimationCallback:
AIAnimationState: {name: move, animationWrapMode: Once}
TreasureBoxOpenState: {name: Open, animationStates: .}
AIBehaviors:
  states: .
  animationCallbackComponent: LegacyAnimationCallback
  animationCallbackMethodName: OnAnimationState
)";

class Interaction : public StageTest {
 protected:
  Interaction()
      : StageTest(
            {{"character/Lid.yaml", kMachine}, {"character/Chest.yaml", "{from: Lid, scale: 2, TreasureBox: {}}"}}) {
    // Box 2 has data, but its prefab Ghost has no template, which gives the tests a box that
    // cannot be loaded.
    RunLua(R"(
      RewardManager.InitTreasureBoxData{{treasureBoxID = 1, prefab = 'Chest'}, {treasureBoxID = 2, prefab = 'Ghost'}}
      RewardManager.LuaRequestTreasureBoxReward = function(_, id, guid) note('box', id, guid) end
      RewardManager.LuaRequestPotReward = function(_, id) note('pot', id) end)");
    Messenger::AddListener("OnShowTipText", Callback<Ref<SceneObject>, std::string>(
                                                [this](Ref<SceneObject>, const std::string& text) { tip = text; }));
  }

  std::string tip;
};

TEST_F(Interaction, AnObjectIsOnOfferWithinItsRadiusAndAngle) {
  Begin("/Box: {position: [0, 0, 10], TreasureBox: {activeRadius: 3, activeAngle: 60}}");
  const struct {
    Vector3 hero;
    bool offered;
  } cases[] = {
      {{0, 0, 13.1f}, false}, {{0, 0, 12.9f}, true}, {{0, 0, 9}, false}, {{1.5f, 0, 11}, true}, {{2, 0, 11}, false}};
  for (const auto& [place, offered] : cases) {
    PutHero(place);
    EXPECT_EQ(hero->GetCurrentInteractiveObject() != nullptr, offered) << place.x << ", " << place.z;
    EXPECT_EQ(tip, offered ? "UIBattle_TreasureBoxTip_Openable" : "");
  }
}

TEST_F(Interaction, TheOfferPassesToTheHeroThatIsSwitchedIn) {
  Begin("/Box: {TreasureBox: {}}");
  const Ref<Player> partner = MakeHero(kSelf, 2, 2);
  Step();
  ASSERT_TRUE(hero->GetCurrentInteractiveObject());
  // The offer belongs to the active hero, so after the switch the old one must lose it and the
  // partner must get it.
  ASSERT_TRUE(room->SwitchSelfPlayer(2));
  Step();
  EXPECT_FALSE(hero->GetCurrentInteractiveObject());
  EXPECT_EQ(partner->GetCurrentInteractiveObject(), At<InteractiveObject>("Box"));
}

TEST_F(Interaction, ASpawnedBoxIsWithdrawnAtOnceAndRewardsWhenItsLidIsUp) {
  Begin("/Place: {position: [3, 2, 0], TreasureBoxSpawner: {}}");
  const auto spawner = At<TreasureBoxSpawner>("Place");
  spawner->Init(TreasureBoxInfo{1, 77}, [this] { RunLua("note('opened')"); });
  // Loading takes a while. Neither a second call during that time nor a third one after it may add
  // another box.
  spawner->Spawn();
  spawner->Spawn();
  ASSERT_TRUE(WaitUntil([&] { return hero->GetCurrentInteractiveObject() != nullptr; }));
  spawner->Spawn();
  EXPECT_EQ(spawner->GetTransform().ChildCount(), 1);
  const Ref<TreasureBox> box = spawner->treasureBoxIns();
  // The spawner hangs at height 2, yet the box stands at height 0.
  EXPECT_TRUE(Near(box->GetTransform().GetPosition(), {3, 0, 0}));
  EXPECT_EQ(box->GetTransform().GetLocalScale().x, 2);

  // Only the first interaction counts, so "again" must never be noted.
  box->Interact([this] { RunLua("note('completed')"); });
  box->Interact([this] { RunLua("note('again')"); });
  // At 0.4 s the clip is still running: the offer and its tip are already gone, but no reward has
  // been requested.
  StepSeconds(0.4f);
  EXPECT_FALSE(hero->GetCurrentInteractiveObject());
  EXPECT_EQ(tip, "");
  EXPECT_THAT(TakeNotes(), IsEmpty());
  StepSeconds(1);
  // The reward is requested first, then the callback of Interact runs, and the spawner's callback
  // comes last.
  EXPECT_THAT(TakeNotes(), ElementsAre("box 1 77", "completed", "opened"));

  spawner->Release();
  Step();
  EXPECT_FALSE(box);
}

TEST_F(Interaction, MissingTemplatesAndBoxesAreLogged) {
  Begin("/Place: {TreasureBoxSpawner: {}}");
  const auto spawner = At<TreasureBoxSpawner>("Place");
  // IDs 0 and 9 have no data and spawn nothing. ID 2 fails later, when its prefab cannot be
  // loaded, hence the wait.
  for (const int id : {0, 9, 2}) {
    spawner->Init(TreasureBoxInfo{id, 1}, nullptr);
    spawner->Spawn();
  }
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Cannot find prefab [Ghost] for treasure box [2]"); }));
  EXPECT_THAT(log.TakeErrors(), testing::Each(HasSubstr("host")));
  EXPECT_EQ(spawner->GetTransform().ChildCount(), 0);

  // This lid has the opening state but no TreasureBox, so opening it logs an error and asks for no
  // reward.
  const auto lid = MakeObject(kMachine);
  lid->SetName("Lid");
  lid->GetComponent<AIBehaviors>()->ChangeActiveStateByName("Open");
  StepSeconds(1);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("TreasureBox is needed for TreasureBoxOpenState of game object [Lid]"));
  EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(Interaction, APotRewardsItsFirstTouchOnly) {
  Begin(R"(/Full: {position: [5, 1, 0], BoxCollider: {isTrigger: true}, Pot: {potID: 3, breakStateNames: Gone}}
/Empty: {position: [9, 1, 0], BoxCollider: {isTrigger: true}, Pot: {}})");
  EXPECT_FALSE(At<Pot>("Full")->isBroken());
  // The full pot is touched twice and rewards once. The other one has no potID, so it breaks
  // without asking for a reward.
  for (const float x : {5.0f, 9.0f, 5.0f}) PutHero({x, 0, 0});
  EXPECT_THAT(TakeNotes(), ElementsAre("pot 3"));
  EXPECT_TRUE(At<Pot>("Empty")->isBroken());
}

}  // namespace
}  // namespace quillmoor
