#include "app/lobby/lobby.hpp"

#include "app/tools/test_components.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/content.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

using LobbyTest = ScriptTest;
using TestToolsTest = ScriptTest;

TEST_F(LobbyTest, AnUnknownPointFallsBackOnTheDefaultAndThenOnTheLobby) {
  const auto lobby = MakeObject("{Lobby: {pointRoot: Points}, /Points: {/Default: {/AvatarPos: {}}, /Forge: {}}}");
  const auto avatar = SceneObject::Create("Avatar");
  Lobby::current->ShowAvatar(avatar, "Cellar");
  EXPECT_EQ(avatar->GetTransform().GetParent(), lobby->GetTransform().Find("Points/Default/AvatarPos"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find lobby point with name: Cellar"));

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
  GameSettings::enableMusic = false;
  Destroy(*video);
  Step();
  EXPECT_TRUE(GameSettings::enableMusic);
}

TEST_F(TestToolsTest, RenderersThatWereOffStayOff) {
  const auto on = Make<MeshRenderer>(), off = Make<MeshRenderer>();
  off->SetEnabled(false);
  RunLua("CheatHelper.EnableMeshRenderer(false)");
  EXPECT_FALSE(on->IsEnabled());
  RunLua(
      "CheatHelper.EnableMeshRenderer(true); assert(CheatHelper.AddBuff('Haste', 1, 'Hero') == nil and "
      "CheatHelper.logEnabled)");
  EXPECT_TRUE(on->IsEnabled() && !off->IsEnabled());
}

TEST_F(TestToolsTest, EditedValuesReachTheFeature) {
  const auto feature = Make<PostProcessUrp>();
  MakeObject("EditValues: {Bloom: true, Gamma: 2}");
  Step();
  EXPECT_TRUE(feature->activeSettings().Bloom);
  EXPECT_EQ(feature->activeSettings().Gamma, 2.0f);
}

}  // namespace
}  // namespace quillmoor
