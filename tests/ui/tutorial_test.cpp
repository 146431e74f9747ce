/*
 * Exercises UITutorial by Lua calls on a YAML screen and, in the StageTutorial tests, by direct
 * C++ calls on a stage. For the Lua tests SetUp shows the screen, publishes its objects as globals
 * and defines a show helper, so a test passes only the options it cares about. Presses on the
 * targets and ids sent over TutorialEvent land in one list, which makes their order checkable;
 * taking the list empties it for the next expectation.
 */
#include "engine/core/time.hpp"
#include "engine/graphics/material.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/screen_test.hpp"
#include "support/stage_test.hpp"
#include "ui/tutorial/tutorial_mask.hpp"
#include "ui/tutorial/ui_tutorial.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kScreen[] = R"(
UITutorial:
/Go:
  Sprite: {atlas: Test, spriteName: frame, imageType: Sliced, width: 100, height: 50}
  FlatCollider:
/Other: {position: [-300, 0, 0], Widget: {}, FlatCollider: {}}
/Bare: {position: [0, -200, 0]}
/Tutorials:
  /Finger: {}
  /Mask:
    TutorialMask:
    /Block: {TextureWidget: {material: {shader: Unlit}, width: 1000, height: 600, depth: 5}, FlatCollider: {}}
    /Trigger: {Widget: {depth: 6}, FlatCollider: {}, TutorialMaskTrigger: {}}
    /Tip:
      Label: {pivot: TopLeft, width: 200, height: 40}
      /Box:
        Sprite: {leftAnchor: [.., 0, -10], bottomAnchor: [.., 0, -10], rightAnchor: [.., 1, 10], topAnchor: [.., 1, 10]}
)";

class Tutorial : public ScreenTest {
 protected:
  void SetUp() override {
    Messenger::AddListener("TutorialEvent", hearEvent);
    Show(kScreen);
    SetGlobal("guide", screen->GetComponent<UITutorial>());
    for (const char* name : {"Go", "Other", "Bare"}) SetGlobal(name, At(name));
    for (const char* name : {"Go", "Other"}) {
      EventListener::Get(*At(name))->onPress = [this](Ref<SceneObject> object, bool down) {
        heard.push_back(object->GetName() + (down ? " down" : " up"));
      };
    }
    RunLua(R"(function show(target, o)
                guide:ShowMask(target, o.shape, nil, 'Finger', o.on or 'OnClick', o.event or '', o.tap or '',
                               o.closes or false, o.pause or false, o.anywhere or false)
              end)");
  }

  // The bus outlives the fixture, and a listener left on it would write into a freed fixture in a later test.
  void TearDown() override { Messenger::RemoveListener("TutorialEvent", hearEvent); }

  std::vector<std::string> Take() { return std::exchange(heard, {}); }
  bool IsMaskShown() const { return At("Tutorials/Mask")->IsActiveSelf(); }
  Material& Block() const { return *At<Widget>("Tutorials/Mask/Block").GetMaterial(); }

  std::vector<std::string> heard;
  // Kept as a member so that RemoveListener gets the very callback AddListener was given.
  const Callback<std::string> hearEvent{[this](std::string id) { heard.push_back(id); }};
};

TEST_F(Tutorial, TheHoleFollowsItsWidgetAndTakesItsShape) {
  RunLua("show(Go, {})");
  // Block is 1000 by 600 with Go, 100 by 50, at its centre: left is (500 - 50) / 1000 = 0.45 and
  // top is (300 - 25) / 600 = 0.4583.
  EXPECT_NEAR(Block().GetFloat("_left"), 0.45, 1e-4);
  EXPECT_NEAR(Block().GetFloat("_right"), 0.55, 1e-4);
  EXPECT_NEAR(Block().GetFloat("_top"), 0.4583, 1e-4);
  EXPECT_NEAR(Block().GetFloat("_bottom"), 0.5417, 1e-4);
  EXPECT_EQ(Block().GetVector("_BorderSourceRate"), Vector4(0.25f, 0.25f, 0.25f, 0.25f));
  // Both rates describe one border of 4 units: 4 / 100 across the width and 4 / 50 along the
  // height.
  EXPECT_EQ(Block().GetVector("_BorderTargetRate"), Vector4(0.04f, 0.04f, 0.08f, 0.08f));
  EXPECT_TRUE(Block().GetInt("_IsSprite") && Block().GetInt("_HaveImageMask"));

  At<Transform>("Go").SetLocalPosition({100, 0, 0});
  Step();
  EXPECT_NEAR(Block().GetFloat("_left"), 0.55, 1e-4);

  // While the sprite cannot be found the hole stays put; following Go to 200 would have given
  // 0.65.
  At<Sprite>("Go").SetSpriteName("none");
  At<Transform>("Go").SetLocalPosition({200, 0, 0});
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Mask sprite not be found，please check if it exists"));
  EXPECT_NEAR(Block().GetFloat("_left"), 0.55, 1e-4);

  // The shape decides the hole, not the target: Go is at 200, but Other's left edge at -350 gives
  // (500 - 350) / 1000 = 0.15.
  RunLua("show(Go, {shape = Other})");
  EXPECT_NEAR(Block().GetFloat("_left"), 0.15, 1e-4);
  EXPECT_FALSE(Block().GetInt("_IsSprite") || Block().GetInt("_HaveImageMask"));
}

TEST_F(Tutorial, TheTipTakesTheSideWithRoom) {
  RunLua("show(Go, {})");
  const auto tipFor = [&](Vector3 hole) {
    At<Transform>("Go").SetLocalPosition(hole);
    Step();
    return PlaceOf("Tutorials/Mask/Tip");
  };
  // The label hangs from its top left corner, and Box makes it 220 by 60. At (60, 75) Box's lower
  // left corner is (50, 25), the upper right corner of the hole.
  EXPECT_TRUE(Near(tipFor({0, 0, 0}), {60, 75, 0}, 0.01f));
  // The hole now spans 350 to 450 and 175 to 225, and the tip has moved to its lower left: the
  // label ends at 150 + 200 = 350 and Box's top is at 165 + 10 = 175.
  EXPECT_TRUE(Near(tipFor({400, 200, 0}), {150, 165, 0}, 0.01f));
  // No side of Block has room for Box beside a hole this large, for example 500 - 310 = 190 on the
  // right, so the tip goes to the hole's centre.
  At<Widget>("Go").SetSize(600, 500);
  EXPECT_TRUE(Near(tipFor({10, 5, 0}), {10, 5, 0}, 0.01f));
}

TEST_F(Tutorial, OnlyTheHolePassesTouchesAndAClosingMaskStillPassesTheRelease) {
  RunLua("show(Go, {on = 'OnPress', event = 'pressed', tap = 'tapped'})");
  Step();
  Tap(At("Other"));
  EXPECT_THAT(Take(), IsEmpty());
  Tap(At("Go"));
  EXPECT_THAT(Take(), ElementsAre("Go down", "pressed", "Go up", "tapped"));

  // A close in mid-press takes away Block and the finger but keeps the mask itself active until
  // the release, so that Go, which saw the press, also gets its "Go up".
  Press(At("Go"));
  RunLua("guide:CloseMask()");
  Step(3);
  EXPECT_TRUE(IsMaskShown());
  EXPECT_FALSE(At("Tutorials/Mask/Block")->IsActiveSelf() || At("Tutorials/Finger")->IsActiveSelf());
  Release();
  Step();
  EXPECT_THAT(Take(), testing::Contains("Go up"));
  EXPECT_FALSE(IsMaskShown());
  Tap(At("Go"));
  EXPECT_THAT(Take(), ElementsAre("Go down", "Go up"));

  RunLua("show(Go, {tap = 'tapped', anywhere = true})");
  Step();
  Tap(At("Other"));
  EXPECT_THAT(Take(), ElementsAre("tapped"));
}

TEST_F(Tutorial, APauseLastsUntilTheFirstClose) {
  // The second mask asks for no pause, yet time stays stopped: a pause lasts until a close, and
  // the speed to return to must survive another show.
  RunLua("show(Go, {pause = true}) show(Other, {closes = true})");
  EXPECT_EQ(Time::Scale(), 0);
  DestroyImmediate(At("Other"));
  Step();
  EXPECT_FALSE(IsMaskShown());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(At("Tutorials/Finger")->IsActiveSelf());

  // This close has no pause left to end; restoring the speed again would overwrite the 0.5 set in
  // between.
  Time::SetScale(0.5f);
  RunLua("guide:CloseMask()");
  EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(Tutorial, AMaskThatGoesWithItsScreenWhilePausingLetsTimeRunAgain) {
  RunLua("show(Go, {pause = true})");
  EXPECT_EQ(Time::Scale(), 0);
  // Nothing calls CloseMask here, so the destruction itself has to undo the pause, or the scale of
  // 0 would freeze the next screen's tween.
  DestroyImmediate(screen);

  Show("/Box: {UITweenerEx: {position: {enable: true, x: 50, duration: 0.2}}}");
  StepSeconds(0.3f);
  EXPECT_EQ(PlaceOf("Box").x, 50) << "an entrance on game time has run";
}

TEST_F(Tutorial, ATargetWithoutAWidgetStillGetsFingerAndEvent) {
  RunLua("show(Bare, {event = 'clicked'})");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find Widget from Bare when show tutorial mask."));
  EXPECT_FALSE(IsMaskShown());
  EXPECT_TRUE(Near(PlaceOf("Tutorials/Finger"), {0, -200, 0}, 0.01f));
  At("Bare")->SendMessage("OnClick");
  // Closing unbinds the event even though no mask was shown, hence one "clicked" for two messages.
  RunLua("guide:CloseMask()");
  At("Bare")->SendMessage("OnClick");
  EXPECT_THAT(Take(), ElementsAre("clicked"));
}

TEST_F(Tutorial, AMaskThatLacksAPartSaysSoAndTheGuideCarriesOn) {
  Show(R"(
UITutorial:
/Go: {Widget: }
/Tutorials: {/Finger: {}, /Mask: {TutorialMask: , /Block: {TextureWidget: }}}
)");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("The tutorial mask Mask has no widget \"Trigger\""));
  EXPECT_FALSE(At("Tutorials/Finger")->IsActiveSelf());

  SetGlobal("guide", screen->GetComponent<UITutorial>());
  SetGlobal("Go", At("Go"));
  // A pause with no visible mask would give the player nothing to end it with, so the scale has to
  // stay 1.
  RunLua("show(Go, {pause = true})");
  EXPECT_FALSE(IsMaskShown());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(At("Tutorials/Finger")->IsActiveSelf());
  RunLua("guide:CloseMask()");
}

TEST_F(Tutorial, EventsAreBoundByNameAndTheLastIDWins) {
  // Bare keeps one id per event name, so "second" replaces "first" and DisableUI raises it.
  // OnEnable is unbound before EnableUI runs, so "shown" is not heard.
  RunLua(R"(for _, id in ipairs{'first', 'second', ''} do guide:AddEvent('', 'Bare', 'OnDisable', id) end
            guide:AddEvent('', 'Bare', 'OnEnable', 'shown')
            guide:DisableUI('', 'Bare', true)
            guide:RemoveEvent('', 'Bare', 'OnEnable')
            guide:EnableUI('', 'Bare', '', 'Other', true, true)
            guide:AddEvent('', 'Nothing', 'OnClick', 'x'))");
  EXPECT_THAT(Take(), ElementsAre("second"));
  EXPECT_TRUE(Near(PlaceOf("Bare"), {-300, 0, 0}, 0.01f));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[UI] Cannot find ui: Nothing"));
  EXPECT_THAT(ErrorOf("guide:AddEvent('', 'Bare', 'OnWink', 'x')"), HasSubstr("OnWink"));
  RunLua("guide:RemoveEvent('', 'Bare', 'OnDisable')");
}

TEST_F(Tutorial, AListScrollsToTheItem) {
  std::string yaml =
      "/View:\n  Panel: {clipping: Soft, clipRegion: [0, 0, 100, 100]}\n"
      "  ScrollView: {movement: Unrestricted}\n  /List:\n    Table: {columns: 4}\n";
  for (int index = 0; index < 9; ++index)
    yaml += Format("    /Item{0}: {{Sprite: {{atlas: Test, spriteName: white}}}}\n", index);
  Show(yaml);
  const auto amountFor = [&](int index) {
    RunLua(Format("guide:FocusItemOfScrollView('', 'View/List/Item{0}')", index));
    const Vector2 amount = At<ScrollView>("View").GetDragAmount();
    return Vector3(amount.x, amount.y, 0);
  };
  // Nine items in four columns make rows of 4, 4 and 1. Item 4 opens the middle row, hence (0,
  // 0.5); item 3 ends the first row, hence (1, 0).
  EXPECT_TRUE(Near(amountFor(4), {0, 0.5f, 0}, 0.001f));
  EXPECT_TRUE(Near(amountFor(3), {1, 0, 0}, 0.001f));

  RunLua("guide:SetScrollViewDrag('', 'View', 0.25, 1)");
  EXPECT_TRUE(Near(Vector3::FromXY(At<ScrollView>("View").GetDragAmount()), {0.25f, 1, 0}, 0.001f));
}

class StageTutorial : public StageTest {
 protected:
  StageTutorial() : StageTest({{"effect/Spark.yaml", "{tag: Spark}"}}) {}

  Ref<UITutorial> guide = Make<UITutorial>("Guide");
};

TEST_F(StageTutorial, ACharactersEventsAreReportedOnce) {
  Begin("");
  NoteEvents({"TutorialEvent"});
  // The semicolon separates states that share one report: Relive uses it up, so the later Win
  // stays silent.
  guide->ListenCharacterStateEventOnce(hero->GetName(), "Win;Relive", "posed");
  guide->ListenCharacterArmorBrokenOnce(hero->GetName(), "broken");
  guide->ListenCharacterArmorBrokenOnce("Nobody", "never");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot find fightable character : Nobody"));

  hero->ChangeStateByName("Idle");
  EXPECT_THAT(TakeNotes(), IsEmpty());
  for (const char* state : {"Relive", "Win"}) {
    hero->ChangeStateByName(state);
    hero->onArmoreBroken();
  }
  EXPECT_THAT(TakeNotes(), ElementsAre("TutorialEvent posed", "TutorialEvent broken"));
}

TEST_F(StageTutorial, AKeyNeverKeepsMoreThanOneEffect) {
  GameSettings::playFX = true;
  const auto playing = [this] {
    Step(2);
    return SceneObject::FindAllWithTag("Spark").size();
  };
  // These calls come before Load supplies the effect. The repeated request under Guide must still
  // yield one object, and the stopped one under Elsewhere none.
  guide->PlayUIFX("Spark", "Guide");
  guide->PlayUIFX("Spark", "Guide");
  guide->PlayUIFX("Spark", "Elsewhere");
  guide->StopUIFX("Spark", "Elsewhere");
  Load("Spark", ResourceType::Effect);
  EXPECT_EQ(playing(), 1u);
  guide->PlayUIFX("Spark", "Guide");
  EXPECT_EQ(playing(), 1u);
  guide->StopUIFX("Spark", "Guide");
  EXPECT_EQ(playing(), 0u);
}

}  // namespace
}  // namespace quillmoor
