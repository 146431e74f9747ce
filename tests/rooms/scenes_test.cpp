/*
 * Builds the hub, the world map, the dungeon board and the endless road from short object
 * descriptions and checks where their cameras, tokens and pieces end up. Each scene is created,
 * given a frame to start, then driven through its static current instance, its component, messages
 * or Lua. Callbacks share one counter, whose expected value is therefore a total over the test.
 * Scenes with parts left out must still call back and report what they lack.
 */
#include "characters/player/player.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "foundation/events/messenger.hpp"
#include "rooms/scenes/dungeon.hpp"
#include "rooms/scenes/home.hpp"
#include "rooms/scenes/infinite_road.hpp"
#include "rooms/scenes/world_map.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class ScenesTest : public BattleTest {
 protected:
  // The path must exist, since the result of Find is used unchecked.
  static Ref<SceneObject> Child(Ref<SceneObject> root, std::string_view path) {
    return &root->GetTransform().Find(path)->GetObject();
  }
  Delegate<void()> Count() {
    return [this] { ++calls; };
  }

  int calls = 0;
};

TEST_F(ScenesTest, TheHubsCameraFollowsTheBarsExceptOnAVisit) {
  const auto hub = MakeObject(R"(
    Home: {edgeTopLeft: NW, edgeBottomRight: SE, mCamPos: Rest}
    /NW: {position: [-10, 0, 10]}
    /SE: {position: [10, 0, -10]}
    /Rest: {position: [-5, 20, 0]}
    /H: {ScrollBar: {}}
    /V: {ScrollBar: {}}
    /Smith: {HomeNpcCharacter: {npcID: 4}, /LookPos: {position: [3, 2, 1]}}
    /Home_Logic: {/HomeCamera: {Camera: {}}}
  )");
  const auto camera = Child(hub, "Home_Logic/HomeCamera")->GetComponent<Camera>();
  const auto across = Child(hub, "H")->GetComponent<ScrollBar>(), down = Child(hub, "V")->GetComponent<ScrollBar>();
  Step();
  down->SetValue(0.5f);
  Home::current->InitHome(Child(hub, "H"), Child(hub, "V"));
  // The bar is set from the rest position: x = -5 between the edges -10 and 10 gives 5 / 20 =
  // 0.25. At 1 the camera stands on the right edge, x = 10, while the other bar at 0.5 keeps z at
  // 0.
  EXPECT_FLOAT_EQ(across->GetValue(), 0.25f);
  across->SetValue(1.0f);
  Step();
  EXPECT_TRUE(Near(PositionOf(camera), {10, 20, 0}));

  Home::current->FocusNpc(4, Count());
  // Moving a bar during the visit must not drag the camera along.
  across->SetValue(0.0f);
  ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
  EXPECT_TRUE(Near(PositionOf(camera), {3, 2, 1}));

  Home::current->Detect(false, Count());
  // A visit asked for while the camera is on its way back is ignored. The camera returns to where
  // it was, and the bar shows 1 again despite the change to 0 during the visit.
  Home::current->FocusNpc(4, nullptr);
  ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
  EXPECT_TRUE(Near(PositionOf(camera), {10, 20, 0}));
  EXPECT_EQ(across->GetValue(), 1.0f);
}

TEST_F(ScenesTest, AHubWithoutEdgesKeepsItsCameraFinite) {
  const auto hub = MakeObject(
      "{Home: {mCamPos: Rest}, /Rest: {position: [3, 9, 0]}, /Bar: {ScrollBar: {}}, /Home_Logic: {/HomeCamera: "
      "{Camera: {}}}}");
  Step();
  // Without edges the span is zero, and dividing by it would give a position that is not a number.
  // The camera settles at x = 0 and keeps the rest height of 9. One bar serves for both
  // directions.
  Home::current->InitHome(Child(hub, "Bar"), Child(hub, "Bar"));
  EXPECT_TRUE(Near(Child(hub, "Home_Logic/HomeCamera")->GetTransform().GetPosition(), {0, 9, 0}));
}

TEST_F(ScenesTest, TheWorldMapGlidesWithinTheBoxOfItsStagesAndZooms) {
  const auto root = MakeObject(R"(
    WorldMap: {stageRoot: Stages, cameraRoot: Rig, scrollBarH: H, scrollBarV: V}
    /Stages: {/A: {position: [0, 10, 0]}, /B: {position: [20, 5, 0]}, /C: {position: [5, -3, 0]}}
    /Beyond: {position: [50, -50, 0]}
    /Rig: {/Eye: {position: [0, 0, -30], Camera: {}}}
    /H: {ScrollBar: {}}
    /V: {ScrollBar: {}}
  )");
  Step();
  WorldMap& map = *WorldMap::current;
  ASSERT_TRUE(map.SetCameraRootPos(*map.stages[0], false, nullptr));
  EXPECT_TRUE(Near(map.cameraRoot->GetPosition(), {0, 10, 0}));

  // The stages span x from 0 to 20 and y from -3 to 10, so the target (50, -50) is clamped to (20,
  // -3). Starting from (0, 10), the halfway point is (10, 3.5), reached after a quarter of a
  // second.
  map.SetCameraRootPos(Child(root, "Beyond")->GetTransform(), true, Count());
  StepSeconds(0.25f);
  EXPECT_TRUE(Near(map.cameraRoot->GetPosition(), {10, 3.5f, 0}));
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(map.cameraRoot->GetPosition(), {20, -3, 0}));
  EXPECT_EQ(calls, 1);

  // The zoom is a distance: the eye moves along its local z from -30 to -20 and the rig stays
  // where it is.
  map.ZoomCameraTo(20.0f, 0.5f, Count());
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(Child(root, "Rig/Eye")->GetTransform().GetLocalPosition(), {0, 0, -20}));
  EXPECT_EQ(calls, 2);
}

TEST_F(ScenesTest, TheTokenRunsBothWaysAndModelsReplaceEachOther) {
  const auto root = MakeObject(R"(
    Dungeon: {player: Token, slotRoot: Squares, moveSpeed: 4, resInfos: {chest: Chest}}
    /Token: {}
    /Squares: {/A: {}, /B: {position: [2, 0, 0]}, /C: {position: [2, 0, 2]}, /D: {position: [0, 0, 2]}}
  )",
                               {{"Chest.yaml", "{}"}});
  Step();
  Dungeon& board = *Dungeon::current;
  board.MoveToSlot(0, Count());
  // The token walks from square to square, 2 units each at speed 4, so half a second per side.
  // After one second it is near C, with room for the frames' rounding, and half a second later it
  // reaches D.
  board.MoveToSlot(3, Count());
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(board.player->GetPosition(), {2, 0, 2}, 0.3f));
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(board.player->GetPosition(), {0, 0, 2}));
  board.MoveToSlot(1, Count());
  StepSeconds(2.0f);
  EXPECT_TRUE(Near(board.player->GetPosition(), {2, 0, 0}));
  // Three moves have been asked for but only two called back: the first was followed by another
  // before a frame had passed.
  EXPECT_EQ(calls, 2);

  // An unknown square is logged and still calls back at once, so a script waiting for the move is
  // not stuck.
  board.MoveToSlot(-1, Count());
  EXPECT_EQ(calls, 3);
  // Indices start at 0, so 2 is square C. It is given two chests and must end up with one, the
  // later replacing the earlier.
  board.SetSlotMats(Eval<ScriptTable>(
      "{{slotIndex = 2, resName = 'chest'}, {slotIndex = 2, resName = 'chest'}, {slotIndex = 1, resName = 'dragon'}}"));
  Step();
  EXPECT_EQ(Child(root, "Squares/C")->GetTransform().ChildCount(), 1);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Cannot find slot by slotIndex: -1", "Cannot find res info by resName: dragon"));
}

TEST_F(ScenesTest, TheScriptsTuneTheMapsThroughTheirFields) {
  MakeObject(
      "{WorldMap: {dragSpeed: 2}, Dungeon: {slotRoot: Squares, moveSpeed: 4, resInfos: {chest: Chest}}, /Squares: {}}",
      {{"Chest.yaml", "{}"}});
  Step();
  RunLua(R"(
    WorldMap.current.dragSpeed = WorldMap.current.dragSpeed * 3
    Dungeon.current.diceTime = Dungeon.current.moveSpeed / 8
  )");
  EXPECT_EQ(WorldMap::current->dragSpeed, 6.0f);
  EXPECT_EQ(Dungeon::current->diceTime, 0.5f);
  // Lua counts from 1, so this is the first entry.
  EXPECT_EQ(Eval<std::string>("Dungeon.current.resInfos[1].resName"), "chest");
}

TEST_F(ScenesTest, ScenesThatLackTheirPartsSaySoAndCarryOn) {
  AddHero({.name = "Hero"});
  MakeObject("{Dungeon: {}, WorldMap: {}, Home: {}}");
  MakeObject("InfiniteRoadScene: {roadInstanceCount: 3, spawnHandlers: [~]}");
  MakeObject("InfiniteRoadScene: {roadInstanceCount: 1, roadTemplates: [Rock]}", {{"Rock.yaml", "{}"}});
  Step(3);
  // Neither the zoom nor the dice have anything to animate, yet both callbacks must run.
  WorldMap::current->ZoomCameraBack(0.0f, Count());
  Dungeon::current->PlayDiceAnim("six", Count());
  Home::current->Detect(false, nullptr);
  Step();
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("slotRoot is not set",
                          "Can not create road by template Rock, which does not have InfiniteRoad component."));
}

TEST_F(ScenesTest, ARoadWithoutSpawnersStillRecyclesItsPieces) {
  // The road needs a hero, whose position decides when a piece is left behind.
  const auto hero = AddHero({.name = "Hero"});
  hero->Activate();
  const auto scene =
      MakeObject(R"(
    InfiniteRoadScene:
      {roadInstanceCount: 3, roadTemplates: [Piece], roadLength: 30, roadDirection: [0, 0, 1], roadAutoDisappearDistance: 25}
  )",
                 {{"Piece.yaml", "{InfiniteRoad: {frontAirWall: Front, backAirWall: Back}, /Front: {}, /Back: {}}"}});
  Step();
  const InfiniteRoadController& road = scene->GetComponent<InfiniteRoadScene>()->roadController();
  const Ref<InfiniteRoad> first = road.HindmostRoad();
  // Clearing the monsters opens the way ahead and closes the one behind. With no spawners in the
  // scene, the message is broadcast by hand.
  Messenger::Broadcast("OnSpawnedMonsterAllDead");
  EXPECT_TRUE(first->backAirWall->IsActiveSelf() && !first->frontAirWall->IsActiveSelf());

  // At 26 the hero is past the limit of 25, so the piece at 0 moves behind the other two: 3 pieces
  // of 30 put it at 90, and the hindmost is now at 30. Its walls go back to closed in front and
  // open behind.
  hero->GetTransform().SetPosition({0, 0, 26});
  Step();
  EXPECT_TRUE(Near(road.HindmostRoad()->Pos(), {0, 0, 30}));
  EXPECT_TRUE(Near(first->Pos(), {0, 0, 90}));
  EXPECT_TRUE(!first->backAirWall->IsActiveSelf() && first->frontAirWall->IsActiveSelf());
}

}  // namespace
}  // namespace quillmoor
