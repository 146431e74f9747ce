// What the lower layers do differently once there is a room.
#include "characters/appearance/external_ai_loader.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/settings/quality_manager.hpp"
#include "framework/game_status_manager.hpp"
#include "render/camera/game_main_camera.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

// Squire has both a Player and an ExternalAILoader, so one template serves to check the camera,
// the collider and the AI flag.
class RoomServices : public RoomTest {
 protected:
  RoomServices() : RoomTest({{"character/Squire.yaml", "{from: _body, Player: {}, ExternalAILoader: {}}"}}) {}

  /// As it is handed over, before its first frame.
  Ref<Player> Create(int playerID, int slot, bool autoLoadAI) {
    // Loading the template first lets creation finish within the call. It has to, because the
    // callback writes to a local variable that is returned right after.
    Load("Squire", ResourceType::Character);
    Ref<Player> hero;
    resources->CreateCharacter(playerID, slot, "Squire", autoLoadAI,
                               [&](Ref<SceneObject> made) { hero = made->GetComponent<Player>(); });
    return hero;
  }
};

TEST_F(RoomServices, OnlyTheLocalPlayersActiveHeroTakesTheCameraAndLosesItsCollider) {
  InitRoom();
  // One hero meets both conditions, the local player and slot 1; each of the other two fails
  // exactly one of them.
  const Ref<Player> active = Create(kSelf, 1, false), waiting = Create(kSelf, 2, true), other = Create(8, 1, true);

  EXPECT_EQ(GameMainCamera::Instance().followTarget(), &active->GetTransform());
  EXPECT_FALSE(active->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(waiting->GetComponent<Collider>()->IsEnabled() && other->GetComponent<Collider>()->IsEnabled());
  // The flag passed at creation reaches the loader unchanged.
  EXPECT_FALSE(active->GetComponent<ExternalAILoader>()->autoLoad);
  EXPECT_TRUE(waiting->GetComponent<ExternalAILoader>()->autoLoad);
  EXPECT_EQ(waiting->playerData.heroSlotIndex, 2);
  EXPECT_EQ(other->playerData.playerID, 8);
  EXPECT_EQ(other->GetTransform().GetParent(), RoomStatic::GetSceneRoot());
}

TEST_F(RoomServices, TheFrameRateIsWatchedOnlyInABattleWhoseViewHasLoaded) {
  GameSettings::Init();
  Make<GameStatusManager>()->GetObject().KeepAcrossLoads();
  Make<QualityManager>()->enabledQualityAutoLow = true;
  const auto warnings = Count("LowFPSDetected");
  // Eight frames a second, slow enough to count as a low rate; the 12 seconds below then take 96
  // frames.
  step = 1.0f / 8.0f;
  // Returns the total so far, not the warnings of the last 12 seconds alone.
  const auto warningsAfterAWhile = [&] {
    StepSeconds(12.0f);
    return *warnings;
  };

  // First a loaded view without a room, then a room whose view was cleared: either condition alone
  // gives no warning.
  Messenger::Broadcast("ViewLoaded", std::string("Town"));
  EXPECT_EQ(warningsAfterAWhile(), 0);
  MakeRoom();
  Messenger::Broadcast("ClearView", Value());
  EXPECT_EQ(warningsAfterAWhile(), 0);
  // Each loaded view brings one warning, however long the low rate lasts, so the total goes from 1
  // to 2.
  for (const int expected : {1, 2}) {
    Messenger::Broadcast("ViewLoaded", std::string("Battle"));
    EXPECT_EQ(warningsAfterAWhile(), expected);
  }
}

TEST_F(RoomServices, TheElementBonusFollowsTheRoomsMode) {
  GameGlobalSettings::Instance->battleFormulaOptions.damageFormula.modePropertyBonus = {{4, 0.5f}};
  MakeRoom();
  // No mode has been set, so the general bonus of 0.3 applies; mode 4 has an entry of its own and
  // replaces it with 0.5.
  EXPECT_EQ(GameGlobalSettings::Instance->GetPropertyBonus(), 0.3f);
  RunLua("RoomStatic.SetStatusRawData{modeType = 4}");
  EXPECT_EQ(GameGlobalSettings::Instance->GetPropertyBonus(), 0.5f);
}

TEST_F(RoomServices, ScriptsPauseTheBattleAndSwitchItsObjects) {
  InitRoom("", "/Bridge: {active: false}");
  // Belongs to another player, since a local hero steered by hand would not show the lock.
  const Ref<Player> hero = MakeHero(kSelf + 1, 1);
  RunLua("LuaHelper.PauseGame(false) LuaHelper.EnableSceneObject('Bridge', true)");
  EXPECT_FALSE(hero->locked());
  EXPECT_TRUE(At<Transform>("Bridge")->GetObject().IsActiveSelf());

  // The missing object must not keep the pause in the same script from taking hold.
  RunLua("LuaHelper.PauseGame(true) LuaHelper.EnableSceneObject('Absent', true)");
  EXPECT_TRUE(hero->locked());
}

}  // namespace
}  // namespace quillmoor
