/*
 * Builds scenes from short text descriptions and checks how texts and effects behave on them: a
 * rolling message, a typewriter, NPC texts answered by callback, a mask's material and the draw
 * order of effects. Each test sets up its screen, steps frames or answers a callback by hand, and
 * then reads labels, alphas, logged errors or render queues.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "content/tables/world_data.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"
#include "support/screen_test.hpp"
#include "ui/effects/ui_skill_effect.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

using MessagesTest = ScreenTest;

// The text is 400 - 300 = 100 wider than its frame, so it is expected at 100 first and at about
// -100 after rolling, before the frame fades.
TEST_F(MessagesTest, ALongMessageRollsToItsEndAndItsCallbackMayPlayTheNext) {
  Show(R"(
RollingMessage: {text: Text, bg: Frame, alphaSprite: Frame}
/Frame: {Sprite: {width: 300}}
/Text: {Label: {width: 400}}
)");
  int finished = 0;
  UILuaHelper::PlayRollingMessage(screen->GetTransform(), "Long", [&] {
    ++finished;
    // At 150 the label fits the frame of 300, so the second message ends at 0. It starts inside
    // the first one's callback, which must leave the new message running.
    At<Label>("Text").SetWidth(150);
    UILuaHelper::PlayRollingMessage(screen->GetTransform(), "Short", [&] { ++finished; });
  });
  StepSeconds(0.9f);
  EXPECT_EQ(PlaceOf("Text").x, 100);
  StepSeconds(3);
  EXPECT_NEAR(PlaceOf("Text").x, -100, 2.5f);
  StepSeconds(1.6f);
  EXPECT_NEAR(At<Sprite>("Frame").GetAlpha(), 0.5f, 0.07f);
  StepSeconds(0.7f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(At<Sprite>("Frame").GetAlpha(), 1);

  StepSeconds(10);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(PlaceOf("Text").x, 0);
}

TEST_F(MessagesTest, TheTypewriterNeverCutsACharacterAndStartsOverWhenShown) {
  step = 0.125f;
  screen = MakeScreen(R"(
/Even: {Label: {text: "a，😀b"}, ShowTextLiterally: {showInterval: 0.125}}
/Ranged: {Label: {text: abcd}, ShowTextLiterally: {useAdvancedMode: true, advanedShowInfos: [[1, 1, 0.5]]}}
)");
  std::vector<std::string> even, ranged;
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    even.push_back(At<Label>("Even").GetText());
    ranged.push_back(At<Label>("Ranged").GetText());
  }
  // The pace fits UTF-16 units: the wide comma takes one, the emoji two. The third frame would end
  // in half a pair, so it repeats the second frame's text.
  EXPECT_THAT(even, ElementsAre("a", "a，", "a，", "a，😀", "a，😀b"));
  EXPECT_THAT(ranged, ElementsAre("a", "ab", "ab", "abc", "abcd"));

  Step(12);
  EXPECT_FALSE(At("Even")->IsActiveSelf());
  At("Even")->SetActive(true);
  // Read without a step in between: activation itself empties the label.
  EXPECT_EQ(At<Label>("Even").GetText(), "");
}

TEST_F(MessagesTest, AnNPCTextIsAskedForAtEachShowingAndMayComeTooLate) {
  std::vector<UIDataManager::TextCallback> questions;
  UIDataManager::getNPCText = [&](std::string, UIDataManager::TextCallback answer) { questions.push_back(answer); };
  Show("/Text: {Label: {text: Old}, NPCTextLoader: {textID: smith}}");
  UIDataManager::OnNPCTextCallback(questions.at(0), "Welcome");
  EXPECT_EQ(At<Label>("Text").GetText(), "Welcome");

  ShowAgain("Text");
  EXPECT_EQ(At<Label>("Text").GetText(), "");
  DestroyImmediate(screen);
  UIDataManager::OnNPCTextCallback(questions.at(1), "Late");
  // The hook outlives the test, while its lambda refers to the local vector, so it is cleared
  // before that vector goes.
  UIDataManager::getNPCText = nullptr;
}

TEST_F(MessagesTest, ALiquidMaskFeedsItsShaderOrSaysWhatIsMissing) {
  Show(R"(
/A: {Label: , UISkillEffect: }
/B: {Sprite: {atlas: Test, spriteName: white}, UISkillEffect: }
/C: {Sprite: {atlas: Test, spriteName: white}, UISkillEffect: {shader: Unlit, hight: 0.25}}
/D: {RollingMessage: }
)");
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Have no sprite", "[B]'s shader is missing", "Text is not set for RollingMessage of D",
                          "Bg is not set for RollingMessage of D"));
  const Ref<Material> material = At<Sprite>("C").GetMaterial();
  EXPECT_EQ(material->GetFloat("_Hight"), 0.25f);
  DestroyImmediate(screen);
  // The reference turns false once its object is destroyed, so the effect's material must go with
  // the screen.
  EXPECT_FALSE(material);
}

TEST_F(MessagesTest, SpecialEffectsAreQueuedNextToTheirWidget) {
  Show(R"(
/Card: {Sprite: {atlas: Test, spriteName: white}}
/Front: {UISpecialEffect: {refUI: Card}, /Glow: {MeshRenderer: {mesh: quad, materials: {shader: Additive}}}}
/Back: {UISpecialEffect: {refUI: Card, depthMode: InBackOfUI}, MeshRenderer: {mesh: quad, materials: {shader: Additive}}}
)");
  // The queues below are read after a render, and are compared with the card's own queue instead
  // of a fixed number.
  camera->GetComponent<Camera>()->Render();
  const int queue = At<Sprite>("Card").GetDrawCall()->GetRenderQueue();
  EXPECT_EQ(At<Renderer>("Front/Glow").GetSharedMaterial()->GetRenderQueue(), queue + 1);
  EXPECT_EQ(At<Renderer>("Back").GetSharedMaterial()->GetRenderQueue(), queue - 1);
}

}  // namespace
}  // namespace quillmoor
