/*
 * Checks the mask behind pop-ups and whole screens, and the sounds of clicks and masks.
 * CloseMaskTest installs an atlas and the global mask options before any screen is shown, then
 * taps the mask or a button and looks at what was hidden, called back or dimmed. ScreenSoundTest
 * runs on the audio fixture with touches added. Its tests tap or show something and compare the
 * names that Played returns, which also clears the ground for the next call.
 */
#include "audio/audio_test.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/scene/shader_controller.hpp"
#include "support/screen_test.hpp"
#include "ui/widgets/ui_close_mask.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

constexpr Vector2 kCorner{20, 20};

class CloseMaskTest : public ScreenTest {
 protected:
  CloseMaskTest() {
    InstallPackage(TestAtlasSources());
    MakeObject(R"(UIGlobalSettings: {uiOptions: {closeMask:
        {name: Mask, atlas: Test, sprite: white, defaultColor: "#00FF00", colorForSecondaryUI: "#0000FF"}}})");
  }
};

TEST_F(CloseMaskTest, ATapOutsideHidesAPopUpOnceItsDelayIsOver) {
  Show("/PopUp: {UICloseMask: {validationDelay: 0.5}, /Box: {Widget: , FlatCollider: }}");
  const Sprite& mask = At<Sprite>("PopUp/Mask");
  Tap(kCorner);
  // The first tap falls inside the 0.5 second delay and must do nothing. After the wait, a tap on
  // the box must not count as one outside it.
  StepSeconds(0.5f);
  Tap(At("PopUp/Box"));
  EXPECT_TRUE(At("PopUp")->IsActiveSelf());
  EXPECT_TRUE(mask.GetAtlasSprite());
  // With colorEnabled left alone the mask takes colorForSecondaryUI. The Clear mask further down
  // switches it off and gets defaultColor.
  EXPECT_EQ(mask.GetColor(), Color::blue);

  Tap(kCorner);
  EXPECT_FALSE(At("PopUp")->IsActiveSelf());
}

TEST_F(CloseMaskTest, AWholeScreenIsClosedByItsCallbackOrElseByTheScripts) {
  Show("{UICloseMask: {closeOnClick: false, closeOnButton: X}, /X: {Widget: , FlatCollider: }}");
  Tap(At("X"));
  // Neither CloseUI nor onClose has been set by the test yet. The mask leaves a whole screen
  // active, where it would have hidden a pop-up itself.
  EXPECT_TRUE(screen->IsActiveSelf());

  std::vector<std::string> closed;
  LuaFunctionHelper::CloseUI = [&](std::string_view name) { closed.emplace_back(name); };
  Tap(kCorner);
  Tap(At("X"));
  At<UICloseMask>("").onClose = [&] { closed.push_back("callback"); };
  Tap(At("X"));
  // The corner tap adds nothing because closeOnClick is off. The first button tap reaches CloseUI,
  // and once onClose is set it takes the place of CloseUI instead of running beside it.
  EXPECT_THAT(closed, ElementsAre("Template", "callback"));
}

TEST_F(CloseMaskTest, CharactersAreDimmedExactlyWhileATintedMaskIsShown) {
  Show("{/A: {UICloseMask: }, /B: {UICloseMask: }, /Clear: {UICloseMask: {colorEnabled: false}}}");
  EXPECT_EQ(At<Sprite>("Clear/Mask").GetColor(), Color::green);
  At<UICloseMask>("A").colorEnabled = false;
  At<UICloseMask>("Clear").colorEnabled = true;
  At("Clear")->SetActive(false);
  At("A")->SetActive(false);
  // B is still shown and tinted, so hiding the other two must not end the dimming, even though
  // their flags were flipped while they were up.
  EXPECT_TRUE(ShaderController::isCharactBrightnessLower);
  At("B")->SetActive(false);
  EXPECT_FALSE(ShaderController::isCharactBrightnessLower);
}

class ScreenSoundTest : public WithTouches<AudioTest> {
 protected:
  ScreenSoundTest() { MakeWidgetCamera(); }

  /// The events that have started since the last call.
  std::vector<std::string> Played() {
    Step(2);
    std::vector<std::string> names;
    for (const AudioInstancePtr& instance : Flat()) names.push_back(instance->clipName());
    // Stopping the instances and waiting 0.4 seconds keeps these names out of the next result.
    listener->audio()->StopAllInstance(true);
    StepSeconds(0.4f);
    return names;
  }
};

TEST_F(ScreenSoundTest, AClickPlaysTheSoundOfItsKindEvenAfterTheSettingsHaveGone) {
  DestroyImmediate(
      MakeObject("UIGlobalSettings: {soundOptions: {clickTab: title, clickButton: click, clickToggle: hum}}"));
  // Each row adds a component to show which one decides: Toggle and Tab win over Button,
  // ButtonSound wins over Toggle, and UIPlaySound brings its own clip. A bare Sprite stays silent.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Button:", {"click"}},
      {"Button: , Toggle:", {"hum"}},
      {"Toggle: , ButtonSound:", {"click"}},
      {"Button: , Tab:", {"title"}},
      {"Button: , UIPlaySound: {audioClip: battle}", {"battle"}},
      {"Sprite:", {}},
  };
  for (const auto& [components, expected] : cases) {
    const Ref<SceneObject> screen = MakeScreen("/It: {FlatCollider: , " + components + " }");
    Step();
    Tap(Vector2{640, 360});
    EXPECT_EQ(Played(), expected) << components;
    DestroyImmediate(screen);
  }
}

TEST_F(ScreenSoundTest, SettingsMadeAgainOnARestartTakeTheClickOverWithTheirOwnSounds) {
  for (const std::string clip : {"click", "title", "hum"}) {
    DestroyImmediate(MakeObject("UIGlobalSettings: {soundOptions: {clickButton: " + clip + "}}"));
  }
  MakeScreen("/It: {FlatCollider: , Button: }");
  Step();
  Tap(Vector2{640, 360});
  // Three settings came and went. Only the last one's clip may sound, and the single click handler
  // below shows that the earlier ones were replaced, not added to.
  EXPECT_THAT(Played(), ElementsAre("hum"));
  EXPECT_EQ(WidgetInput::Clicked().Size(), 1u);
}

TEST_F(ScreenSoundTest, AMaskSoundsOnEachShowingButOnClosingOnlyAfterATap) {
  MakeObject("UIGlobalSettings: {soundOptions: {closeMask: {openSecondaryUI: hum, closeSecondaryUI: title}}}");
  const auto mask = MakeScreen("/PopUp: {UICloseMask: }")->GetComponentInChildren<UICloseMask>();
  EXPECT_THAT(Played(), ElementsAre("hum"));
  // Closing from code is silent but hides the pop-up, so it has to be activated again before the
  // tap can close it with a sound.
  mask->Close();
  EXPECT_THAT(Played(), ElementsAre());
  mask->GetObject().SetActive(true);
  EXPECT_THAT(Played(), ElementsAre("hum"));
  Tap(kCorner);
  EXPECT_THAT(Played(), ElementsAre("title"));
}

}  // namespace
}  // namespace quillmoor
