/*
 * Plays the tweening widgets on small YAML screens and checks where they come to rest, when their
 * events and close actions happen, and when input is given back. The fixture provides the
 * dispatcher and a GameManager, and the camera shows whether input is on. Showing an object starts
 * its entrance, so tests replay one by showing the object again.
 */
#include <array>
#include <utility>

#include "app/game_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/event_camera.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "support/screen_test.hpp"
#include "ui/tweens/ui_play_tween_ex.hpp"
#include "ui/tweens/ui_tweener_ex.hpp"
#include "ui/widgets/ui_animated_slides.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class TweenTest : public ScreenTest {
 protected:
  TweenTest() {
    Make<DispatcherEx>();  // Delivers the timers.
    // On an inactive object the manager starts nothing.
    const auto idle = SceneObject::Create();
    idle->SetActive(false);
    camera->SetName("GUI");
    GameManager::Instance = idle->AddComponent<GameManager>();
    GameManager::Instance->InitGui();
    for (auto& [name, listener] : listeners) Messenger::AddListener(name, listener);
  }
  // The bus outlives the fixture, and a listener left on it would write into a freed fixture in a later test.
  ~TweenTest() override {
    for (auto& [name, listener] : listeners) Messenger::RemoveListener(name, listener);
  }

  // Input is switched as a whole: what disableCollidersInTweening does is read from the camera's
  // event mask, which is 0 while input is held back, and not from the colliders.
  bool TakesInput() const { return camera->GetComponent<EventCamera>()->eventReceiverMask != 0; }

  std::vector<std::string> events;
  const std::array<std::pair<const char*, Callback<>>, 2> listeners{{
      {"A", [this] { events.push_back("A"); }},
      {"B", [this] { events.push_back("B"); }},
  }};
};

TEST_F(TweenTest, ARelativeEntranceEndsWhereThePanelRestsEveryTime) {
  Show(R"(
/Box:
  position: [20, 30, 0]
  scale: [1, 1, 5]
  Widget:
  UITweenerEx:
    method: Linear
    disableCollidersInTweening: true
    position: {enable: true, relative: true, x: 100, duration: 1}
    rotation: {enable: true, relative: true, z: 90, duration: 0.5}
    scaling: {enable: true, y: 2, duration: 0.5}
    alpha: {enable: true, from: 0, to: 0.8, duration: 0.5}
    widgetSize: {enable: true, w: 300, h: 40, duration: 0.5, delay: 1}
)");
  for (int showing = 0; showing < 2; ++showing) {
    // The first run and the replay both start at 20 - 100 = -80, so the rest position must not be
    // taken from a box that has already been moved. The tolerances leave room for one frame of
    // 0.02 seconds: 2 units and 3.6 degrees.
    EXPECT_NEAR(PlaceOf("Box").x, -80, 2.1f);
    EXPECT_NEAR(At<Transform>("Box").GetLocalEulerAngles().z, 270, 3.7f);
    // The size tween waits 1 second and runs for 0.5, so it is still going at 1.2 and done at 1.6.
    StepSeconds(1.2f);
    EXPECT_TRUE(Near(PlaceOf("Box"), {20, 30, 0}));
    EXPECT_FALSE(TakesInput()) << "the size is still changing";
    StepSeconds(0.4f);
    EXPECT_TRUE(TakesInput());
    EXPECT_TRUE(Near(At<Transform>("Box").Right(), Vector3::right));
    EXPECT_TRUE(Near(At<Transform>("Box").GetLocalScale(), {1, 2, 1}));
    EXPECT_EQ(At<Widget>("Box").GetLocalArea().Size(), (Vector2{300, 40}));
    EXPECT_EQ(At<Widget>("Box").GetAlpha(), 0.8f);
    ShowAgain("Box");
    Step();
  }

  // Entrances run on game time, so at scale 0 two seconds of frames leave the box at its start.
  Time::SetScale(0);
  StepSeconds(2);
  EXPECT_NEAR(PlaceOf("Box").x, -80, 2.1f);
}

TEST_F(TweenTest, InputComesBackWhenARunIsCutShortOrHasNothingToPlay) {
  for (const char* component :
       {"UITweenerEx: {disableCollidersInTweening: true, alpha: {enable: true, duration: 9}}",
        "UITweenerSequence: {disableCollidersInTweening: true, tweens: [{alpha: {enable: true, duration: 9}}]}"}) {
    Show(Format("/Box: {{Widget: , {0}}}", component));
    EXPECT_FALSE(TakesInput());
    At("Box")->SetActive(false);
    EXPECT_TRUE(TakesInput());
  }

  // Neither object has anything to animate, NoSides because its widgetSize gives no width or
  // height, so input must not wait for a tween to end.
  Show(R"(
/Empty: {UITweenerEx: {disableCollidersInTweening: true}}
/NoSides: {Widget: , UITweenerEx: {disableCollidersInTweening: true, widgetSize: {enable: true}}}
)");
  EXPECT_TRUE(TakesInput());

  // A tweener may give back only the input it took itself, so hiding the screen must not undo this
  // switch.
  GameManager::Instance->EnableUIEvent(false);
  screen->SetActive(false);
  EXPECT_FALSE(TakesInput()) << "someone else has switched it off";
}

TEST_F(TweenTest, ASequenceRunsEachWholeStepInTurn) {
  Show(R"(
/Hint: {}
/Box:
  UITweenerSequence:
    disableCollidersInTweening: true
    tweens:
      - {close: {enable: true, target: /Hint}, eventAction: {enable: true, eventName: A}}
      - {position: {enable: true, x: 50, duration: 0.2}, eventAction: {enable: true, eventName: B}}
      - {}
      - {close: {enable: true, delay: 0.5}}
)");
  EXPECT_FALSE(At("Hint")->IsActiveSelf());
  // The first step is over before Show returns. B is sent as the second step begins, so one frame
  // is enough although its tween takes 0.2 seconds.
  EXPECT_THAT(events, ElementsAre("A"));
  Step();
  EXPECT_THAT(events, ElementsAre("A", "B"));

  StepSeconds(0.3f);
  EXPECT_EQ(PlaceOf("Box").x, 50);
  EXPECT_FALSE(TakesInput());
  // The empty third step is passed over. The last one names no target and closes Box itself after
  // its delay, and input stays off until then.
  EXPECT_TRUE(WaitUntil([&] { return !At("Box")->IsActiveSelf(); }));
  EXPECT_TRUE(TakesInput());
}

TEST_F(TweenTest, ACloseTimerMayOutliveItsComponent) {
  Show("{/Hint: {}, /Box: {UITweenerEx: {closeAction: {enable: true, target: /Hint, delay: 0.1}}}}");
  DestroyImmediate(At("Box"));
  EXPECT_TRUE(WaitUntil([&] { return !At("Hint")->IsActiveSelf(); }));
}

TEST_F(TweenTest, ATimerLeftFromAnEarlierShowingDoesNotEndThisOne) {
  Show(R"(
/Hint: {}
/Box: {UITweenerEx: {disableCollidersInTweening: true, closeAction: {enable: true, target: /Hint, delay: 0.5}}}
)");
  // The first showing's timer of 0.5 seconds is still pending. It may close Hint, but the second
  // showing waits for its own timer of 600 seconds, so input must stay off.
  At<UITweenerEx>("Box").closeAction.delay = 600;
  ShowAgain("Box");
  Step();
  ASSERT_TRUE(WaitUntil([&] { return !At("Hint")->IsActiveSelf(); }));
  EXPECT_FALSE(TakesInput());
}

TEST_F(TweenTest, TweensReplayAtTheChosenMomentAndDriveBars) {
  Show(R"(
/Bar: {Widget: , Slider: , TweenSlider: {from: 0.2, to: 1, enabled: false}, UIPlayTweenEx: {direction: Reverse}}
/Idle: {TweenSlider: {enabled: false}, UIPlayTweenEx: {startCondition: None}}
)");
  // In reverse the slider falls from 1 to 0.2, and 0.6 is the halfway value.
  Step(24);
  EXPECT_NEAR(At<Slider>("Bar").GetValue(), 0.6f, 1e-3f);
  StepSeconds(1);
  EXPECT_EQ(At<Slider>("Bar").GetValue(), 0.2f);
  ShowAgain("Bar");
  EXPECT_EQ(At<Slider>("Bar").GetValue(), 1);

  At<UIPlayTweenEx>("Idle").Check(UIPlayTweenEx::Conditon::None);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No Target founded by TweenValue"));
}

TEST_F(TweenTest, SlidesAdvanceOneAtATimeAndStartOver) {
  Show(R"(
/Slides:
  PositionTween: {duration: 0.1}
  Table:
  UIAnimatedSlides:
  /1: &slide {Widget: {width: 400}}
  /2: *slide
  /3: *slide
)");
  UIAnimatedSlides& slides = At<UIAnimatedSlides>("Slides");
  int finished = 0;
  slides.onFinished = [&](Ref<SceneObject>) { ++finished; };
  const auto play = [&] {
    slides.tweener->PlayForward();
    StepSeconds(0.2f);
    return std::pair(PlaceOf("Slides").x, finished);
  };
  using P = std::pair<float, int>;
  // Braces evaluate the calls from left to right. Slides of 400 rest at 0, -400 and -800; the play
  // after the last one returns to 0 and counts as finished.
  EXPECT_THAT((std::vector{play(), play(), play(), play()}), ElementsAre(P(-400, 0), P(-800, 0), P(0, 1), P(-400, 1)));
  // Without the loop the row stays at -800, and each further play counts as finished again.
  slides.loop = false;
  EXPECT_THAT((std::vector{play(), play(), play()}), ElementsAre(P(-800, 1), P(-800, 2), P(-800, 3)));
}

TEST_F(TweenTest, AnAccordionShowsAsClosedOnlyOnceItsTweenHasRunBack) {
  Show(R"(
/Header: {Widget: , FlatCollider: , UIAccordion: {collapse: Plus, expand: Minus, panel: /Section}, /Plus: {}, /Minus: {}}
/Section: {ScaleTween: {duration: 0.2, enabled: false}, Panel: {alpha: 0.3}, ResetPanelAlpha: }
)");
  const auto icons = [&] { return std::pair(At("Header/Plus")->IsActiveSelf(), At("Header/Minus")->IsActiveSelf()); };
  EXPECT_EQ(At<Panel>("Section").GetAlpha(), 1);
  EXPECT_EQ(icons(), std::pair(true, false));

  Tap(At("Header"));
  EXPECT_EQ(icons(), std::pair(false, true));
  // The test runs the tween by hand. Opening swaps the icons on the tap, but closing leaves them
  // until the reverse run has ended, about 0.2 seconds later.
  At<ScaleTween>("Section").PlayForward();
  StepSeconds(0.5f);
  Tap(At("Header"));
  At<ScaleTween>("Section").PlayReverse();
  Step();
  EXPECT_EQ(icons(), std::pair(false, true));
  StepSeconds(0.3f);
  EXPECT_EQ(icons(), std::pair(true, false));
}

}  // namespace
}  // namespace quillmoor
