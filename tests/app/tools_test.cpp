/*
 * Exercises the cheat helper and the small test components through Lua, simulated clicks and key
 * strokes. Most tests switch something off and on again, and check that only what the tool itself
 * changed comes back. Clicks go through Input and need stepped frames before their effect can be
 * read. The building buttons need a screen of fixed size, because they are found by pixel
 * position.
 */
#include "app/tools/cheat_helper.hpp"
#include "app/tools/test_components.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/settings/const.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "support/battle_test.hpp"
#include "support/graphics_test.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {
namespace {

using TestToolsTest = WithTouches<ScriptTest>;
using CheatTest = BattleTest;

/// `position` counts from the bottom left.
void SendClick(Vector2 position) {
  // The move comes first, so that the press and release happen at the new position.
  Input::SendMouseMove(position);
  Input::SendMouseButton(0, true);
  Input::SendMouseButton(0, false);
}

TEST_F(TestToolsTest, RenderersThatWereOffStayOff) {
  const auto on = Make<MeshRenderer>(), off = Make<MeshRenderer>();
  off->SetEnabled(false);
  RunLua("CheatHelper.EnableMeshRenderer(false)");
  EXPECT_FALSE(on->IsEnabled());
  // `off` was disabled before the helper ran, so switching the renderers on again has to pass it
  // over.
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

TEST_F(TestToolsTest, MeasuringPerformanceQuietensTheLogUntilItIsOver) {
  RunLua("CheatHelper.EnablePerformanceDebug(true)");
  // The two flags move in opposite directions and the log filter goes with them: Error while
  // measuring, Log afterwards.
  EXPECT_TRUE(Const::DebugPerformance && !Const::DebugBuild);
  EXPECT_EQ(Log::Filter(), LogLevel::Error);
  RunLua("CheatHelper.EnablePerformanceDebug(false)");
  EXPECT_TRUE(!Const::DebugPerformance && Const::DebugBuild);
  EXPECT_EQ(Log::Filter(), LogLevel::Log);
}

TEST_F(TestToolsTest, MessagesReachTheMenuAndAZeroSetsNoAttribute) {
  // Lua has not defined ShowMessage yet, so this call must get by without a handler.
  CheatHelper::ShowMessage("Nobody listens yet");
  RunLua("hero = {attack = 5}  LuaFunctionHelper.ShowMessage = function(text) shown = text end");
  CheatHelper::ShowMessageFormat("{0} of {1}", 2, "three");
  // Zero leaves the field as it is, so attack stays 5, while 1.5 is written even though hero had
  // no speed before.
  CheatHelper::SetAttribute(Eval<ScriptTable>("hero"), "attack", 0.0f);
  CheatHelper::SetAttribute(Eval<ScriptTable>("hero"), "speed", 1.5f);
  RunLua("assert(shown == '2 of three' and hero.attack == 5 and hero.speed == 1.5)");
}

TEST_F(CheatTest, LogicAndAnimationStopAndOnlyLivingHeroesAreHidden) {
  const auto living = AddHero({.name = "Living"}), fallen = AddHero({.name = "Fallen", .at = {5, 0, 0}});
  Step();
  // The flag is set directly, so the hero counts as dead while its object stays active; hiding the
  // players must then leave it alone.
  fallen->isDead = true;
  const auto runs = [&] { return living->IsEnabled() && living->GetComponentInChildren<AIBehaviors>()->isActive(); };

  RunLua("CheatHelper.EnableGameLogic(false)  CheatHelper.EnableAnimation(false)");
  EXPECT_FALSE(runs());
  EXPECT_FALSE(living->GetComponentInChildren<ClipPlayer>()->IsEnabled());
  RunLua("CheatHelper.EnableGameLogic(true)");
  EXPECT_TRUE(runs());

  RunLua("CheatHelper.EnablePlayers(false)");
  EXPECT_FALSE(living->GetObject().IsActiveSelf());
  EXPECT_TRUE(fallen->GetObject().IsActiveSelf());
  RunLua("CheatHelper.EnablePlayers(true)");
  EXPECT_TRUE(living->GetObject().IsActiveSelf());
}

TEST_F(TestToolsTest, TheHubCameraFliesToAClickedBuildingAndHomeAfterAMiss) {
  const auto hub = MakeObject(R"({TouchType: {cam: Eye, camM: Home, Buil02: View},
      /Eye: {Camera: {}}, /Home: {}, /View: {position: [40, 5, 0]},
      /Home_Buildings02: {position: [0, 0, 10], BoxCollider: {}}})");
  const Ref<Transform> eye = hub->GetTransform().Find("Eye");
  const auto clickTheMiddle = [&] {
    SendClick(Screen::Size() * 0.5f);
    StepSeconds(4.0f);
    return eye->GetPosition();
  };
  Step(2);

  // The building lies ten units ahead of Eye, so a click in the middle of the screen hits it.
  // Home_Buildings02 leads to the view held in Buil02, and four seconds are enough to arrive.
  EXPECT_LT(Distance(clickTheMiddle(), Vector3{40, 5, 0}), 0.01f);
  EXPECT_NEAR(eye->GetEulerAngles().y, 62.396f, 0.01f);
  EXPECT_LT(clickTheMiddle().Magnitude(), 0.01f);  // The building is now behind the camera.
}

TEST_F(TestToolsTest, AnEffectButtonReplacesTheEffectsOfEveryButton) {
  // Both objects bear the same name; the effects are expected under the inner one.
  const auto shelf = SceneObject::Create("TestParticleCount", SceneObject::Create("TestParticleCount")->GetTransform());
  const auto first = MakeObject("{FXPlay.Button: {effectPos: [1, 2, 3]}}"), second = MakeObject("{FXPlay.Button: {}}");
  const auto spark = MakeTemplate("{}");
  // The null entry is passed over, so three entries make two effects.
  first->GetComponent<FXPlay::Button>()->effectsToPlay = {spark, nullptr, spark};
  const auto effectsAfterClicking = [&](Ref<SceneObject> button) {
    button->SendMessage(WidgetEvent::click);
    Step();
    return shelf->GetTransform().ChildCount();
  };
  Step();

  EXPECT_EQ(effectsAfterClicking(first), 2);
  // Still 2 and not 4: a click clears the shelf before it fills it. That is also why `second`,
  // which has no effects, leaves it empty.
  EXPECT_EQ(effectsAfterClicking(first), 2);
  EXPECT_EQ(shelf->GetTransform().GetChild(0)->GetPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(effectsAfterClicking(second), 0);
}

TEST_F(TestToolsTest, KeysSlowTimeDownAndBringItBack) {
  MakeObject("{FXPlay.ButtonTime: {timex: 0.25}}");
  Step();
  Strike(KeyCode::Q);
  EXPECT_EQ(Time::Scale(), 0.25f);
  Strike(KeyCode::E);
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_TRUE(log.Contains("Time:0.25") && log.Contains("Time:1.0"));
}

class BuildingButtonsTest : public GraphicsTest {
 protected:
  BuildingButtonsTest() : GraphicsTest(128, 400) {}

  /// The buttons count from 0 at the top.
  void Press(int button) {
    // Ten buttons of 40 pixels fill the height of 400. The click goes to the middle of a row,
    // measured from the bottom: button 0 is at 380, button 9 at 20.
    SendClick({40.0f, Screen::Size().y - 20.0f - 40.0f * static_cast<float>(button)});
    Step(3);
  }
};

TEST_F(BuildingButtonsTest, EachShowsItsBuildingByItsFlagAndTheLastFlipsAllFlags) {
  constexpr int kThirdBuilding = 7, kAll = 8, kFlip = 9;
  const auto panel = Make<TestFight>();
  const auto third = panel->buil03 = SceneObject::Create("Third");
  const auto fourth = panel->buil04 = SceneObject::Create("Fourth");
  Step(2);

  // The flags start as off, so this press hides the third building. The fourth keeps the state it
  // was created with until kAll applies the flags to both.
  Press(kThirdBuilding);
  EXPECT_TRUE(!third->IsActiveSelf() && fourth->IsActiveSelf());
  Press(kAll);
  EXPECT_FALSE(fourth->IsActiveSelf());
  // Flipping changes the flags alone; the buildings follow at the next kAll.
  Press(kFlip);
  EXPECT_FALSE(third->IsActiveSelf());
  Press(kAll);
  EXPECT_TRUE(third->IsActiveSelf() && fourth->IsActiveSelf());
}

}  // namespace
}  // namespace quillmoor
