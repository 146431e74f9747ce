/*
 * Drives the lobby by direct calls, through Lua and by broadcast messages, then checks where
 * avatars, music and camera end up. Each test builds its scene from an inline description and
 * steps time by hand. Errors a test provokes on purpose are taken out of the log and compared word
 * for word.
 */
#include "app/lobby/lobby.hpp"

#include "app/lobby/character_creation.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/content.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

using LobbyTest = ScriptTest;

TEST_F(LobbyTest, AnUnknownPointFallsBackOnTheDefaultAndThenOnTheLobby) {
  const auto lobby = MakeObject("{Lobby: {pointRoot: Points}, /Points: {/Default: {/AvatarPos: {}}, /Forge: {}}}");
  const auto avatar = SceneObject::Create("Avatar");
  Lobby::current->ShowAvatar(avatar, "Cellar");
  EXPECT_EQ(avatar->GetTransform().GetParent(), lobby->GetTransform().Find("Points/Default/AvatarPos"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find lobby point with name: Cellar"));

  // Forge exists but has no AvatarPos, so the avatar hangs from the lobby itself, and Default,
  // shown a moment ago, goes inactive.
  Lobby::current->ShowAvatar(avatar, "Forge");
  EXPECT_EQ(avatar->GetTransform().GetParent(), &lobby->GetTransform());
  EXPECT_FALSE(lobby->GetTransform().Find("Points/Default")->GetObject().IsActiveSelf());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No 'AvatarPos' is found under point: Forge"));
}

TEST_F(LobbyTest, WithoutItsScenesTheFacadeOnlyCallsBack) {
  RunLua(R"(
    local done
    LobbyHelper.EnablePoint('Forge')
    LobbyHelper.PlayLoginAnimation(function() done = true end)
    assert(done and LobbyHelper.GetCameraRoot() == nil)
  )");
}

TEST_F(LobbyTest, TheOpeningVideoSilencesTheMusicWithoutStoringThat) {
  GameSettings::Init();
  GameSettings::SetMusic(true);
  int finishes = 0;
  Messenger::AddListener("OnHeadVideoFinished", [&] { ++finishes; });
  const auto video = MakeObject("{HeadVideo: {}, /Film: {Cutscene: {duration: 0.5}}}");
  EXPECT_FALSE(GameSettings::enableMusic);
  Messenger::Broadcast("OnStartHeadVideo");
  StepSeconds(1.0f);
  EXPECT_EQ(finishes, 1);

  GameSettings::Init();  // As the next start would, after a crash.
  EXPECT_TRUE(GameSettings::enableMusic);
  // Init has just turned the music on, so it is silenced by hand again; otherwise the last check
  // would pass without the destroyed video restoring anything.
  GameSettings::enableMusic = false;
  Destroy(*video);
  Step();
  EXPECT_TRUE(GameSettings::enableMusic);
}

TEST_F(LobbyTest, TheCameraGlidesToAViewpointAndANewRequestStartsFromWhereItIs) {
  const auto scene = MakeObject(
      "{CharacterCreation: {cameraRoot: Rig}, /Rig: {}, /Knight: {position: [10, 0, 0]}, /Mage: {position: [5, 0, "
      "8]}}");
  const Ref<Transform> rig = scene->GetTransform().Find("Rig");
  const auto lookAt = [&](const std::string& model, float seconds) {
    Messenger::Broadcast("OnCharacterCreationLookPos", model);
    StepSeconds(seconds);
    return rig->GetPosition();
  };

  EXPECT_EQ(lookAt("Nobody", 0.5f), Vector3::zero);
  EXPECT_LT(Distance(lookAt("Knight", 0.5f), Vector3{5, 0, 0}), 0.01f);
  // Half a second covers half the way: from {5, 0, 0} towards {5, 0, 8} gives z = 4. A glide that
  // started again from the origin would be at x = 2.5.
  EXPECT_LT(Distance(lookAt("Mage", 0.5f), Vector3{5, 0, 4}), 0.01f);
  scene->GetComponent<CharacterCreation>()->duration = 0.0f;
  EXPECT_EQ(lookAt("Knight", kStep), (Vector3{10, 0, 0}));
}

}  // namespace
}  // namespace quillmoor
