/*
 * Sends simulated fingers, mouse moves and wheel turns and checks which objects hear of them and
 * in what order. Listeners on the objects write each event into one string, which the tests
 * compare as a whole, so the order of events matters as much as their number. Other tests ask an
 * EventCamera directly what lies under a point, or read the state that WidgetInput keeps.
 */
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

class TouchTest : public WidgetTest {
 protected:
  /// Records the events of these objects as "name:event", the switches with + or -.
  void Listen(std::initializer_list<std::string_view> paths) {
    // The generic tail takes whatever else a handler is passed, so one function fits events with
    // different arguments. The name of the event is copied, since the handlers outlive this call.
    const auto plain = [this](std::string event) {
      return [this, event](Ref<SceneObject> object, auto...) { heard_ += object->GetName() + ":" + event + " "; };
    };
    const auto onOff = [plain](std::string event) {
      return [plain, event](Ref<SceneObject> object, bool on) { plain(event + (on ? "+" : "-"))(object); };
    };
    for (const std::string_view path : paths) {
      EventListener& listener = *EventListener::Get(*At(path));
      listener.onHover = onOff("hover");
      listener.onPress = onOff("press");
      listener.onTooltip = onOff("tooltip");
      listener.onClick = plain("click");
      listener.onDoubleClick = plain("double");
      listener.onDragStart = plain("start");
      listener.onDragEnd = plain("end");
      listener.onDragOver = plain("over");
      listener.onDragOut = plain("out");
      listener.onDrop = plain("drop");
      listener.onScroll = plain("scroll");
      listener.onDisable = plain("disable");
    }
  }

  // The listeners hear of their end, which must not come after that of the fixture.
  ~TouchTest() override { DestroyImmediate(screen); }

  // Empties the record too, so each check sees only what happened since the last.
  std::string Heard() { return std::exchange(heard_, {}); }

  // A is centred at (640, 360) and B at (840, 360), with a gap between them that a drag from one
  // to the other has to cross.
  void ShowPair() {
    Show("{/A: {Widget: {}, FlatCollider: {}}, /B: {position: [200, 0, 0], Widget: {}, FlatCollider: {}}}");
    Listen({"A", "B"});
  }

  // Asks the camera alone; no touch is sent and no listener hears of it. An empty name means that
  // nothing was hit.
  std::string NameAt(Vector2 position) {
    const auto hit = camera->GetComponent<EventCamera>()->Pick(position);
    return hit ? hit->object->GetName() : "";
  }

 private:
  std::string heard_;
};

TEST_F(TouchTest, TapsClickAndSelectAlsoWhileTimeStandsStill) {
  ShowPair();
  Time::SetScale(0);
  std::string global;
  WidgetInput::Clicked() += [&](Ref<SceneObject> object) { global += object->GetName(); };
  WidgetInput::SelectionChanged() += [&](Ref<SceneObject>, bool on) { global += on ? "+" : "-"; };

  Tap(At("A"));
  Tap(At("A"));
  // The second tap follows at once and makes a double click. B's taps are a second apart and do
  // not, although the time scale is 0, so real time decides.
  EXPECT_EQ(Heard(), "A:press+ A:press- A:click A:press+ A:press- A:click A:double ");
  Tap(At("B"));
  StepSeconds(1);
  Tap(At("B"));
  EXPECT_EQ(Heard(), "B:press+ B:press- B:click B:press+ B:press- B:click ");
  Tap({5, 5});
  // Selecting comes before the click, a second tap on the same object does not select it again,
  // and a tap on empty space clears the selection.
  EXPECT_EQ(global, "+AA-+BB-");
}

TEST_F(TouchTest, DragAndReleaseGoToWhatWasPressed) {
  ShowPair();
  Vector2 dragged;
  EventListener::Get(*At("A"))->onDrag = [&](Ref<SceneObject>, Vector2 delta) { dragged += delta; };
  Drag(At("A"), {200, 0}, 50);
  // B hears only over, out and drop. The end of the drag and the release still go to A, and there
  // is no click.
  EXPECT_EQ(Heard(), "A:press+ A:start A:over A:out B:over B:out B:drop A:end A:press- ");
  // All of the 200 arrive, so the distance that it takes to recognise a drag is not lost.
  EXPECT_NEAR(dragged.x, 200, 0.01f);

  Press(At("A"));
  // Losing the focus ends the press without a click.
  Input::SendFocus(false);
  Step(2);
  EXPECT_EQ(Heard(), "A:press+ A:press- ");
}

TEST_F(TouchTest, AHandlerMayDestroyWhatIsPressed) {
  ShowPair();
  EventListener::Get(*At("A"))->onPress = [](Ref<SceneObject> object, bool) { DestroyImmediate(object); };
  Drag(At("A"), {200, 0});
  // This onPress replaces the recording one, so the press itself is not heard. With A gone, the
  // rest of the drag reaches nobody, not even B.
  EXPECT_EQ(Heard(), "A:disable ");
}

TEST_F(TouchTest, OneFingerDragsWhileAnotherPresses) {
  Show(R"(
/Slider: {position: [-300, 0, 0], Widget: {width: 200}, FlatCollider: {}, Slider: {value: 0}}
/Attack: {position: [300, 0, 0], Widget: {}, FlatCollider: {}, Button: {}}
)");
  int clicks = 0;
  At<Button>("Attack").onClick += [&] { ++clicks; };

  Press(At("Slider"), 0);
  MoveBy({20, 0}, 2, 0);
  Press(At("Attack"), 1);
  // Going 90 up leaves the slider's collider, but the drag stays with the object it began on.
  MoveBy({30, 90}, 2, 0);
  EXPECT_TRUE(WidgetInput::IsPressed(*At("Slider")) && WidgetInput::IsPressed(*At("Attack")));
  // Touches count from 1 here, while the test's fingers count from 0. The slider spans 240 to 440,
  // so 390 is (390 - 240) / 200 = 0.75.
  EXPECT_NEAR(WidgetInput::GetTouch(1).position.x, 390, 0.01f);
  EXPECT_NEAR(At<Slider>("Slider").GetValue(), 0.75f, 1e-3f);

  Release(1);
  MoveBy({-100, 0}, 2, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(At<Slider>("Slider").GetValue(), 0.25f, 1e-3f);
}

TEST_F(TouchTest, TheMouseHoversScrollsAndActsAsAFinger) {
  ShowPair();
  Input::SendMouseMove({640, 360});
  StepSeconds(1.1f);
  Input::SendMouseWheel(1);
  Step();
  // The tooltip appears after about a second of rest, and the wheel hides it before the scroll is
  // reported.
  EXPECT_EQ(Heard(), "A:hover+ A:tooltip+ A:tooltip- A:scroll ");

  Input::SendMouseMove({840, 360});
  // Press and release arrive within one frame, and neither may be lost.
  Input::SendMouseButton(0, true);
  Input::SendMouseButton(0, false);
  Step(3);
  EXPECT_EQ(Heard(), "A:hover- B:hover+ B:press+ B:press- B:click ");
  EXPECT_EQ(WidgetInput::GetTouch(1).position, (Vector2{840, 360}));
}

TEST_F(TouchTest, AMovingMouseFindsWhatItIsOverWithoutAllocatingOnceWarm) {
  Show(
      "{/A: {Widget: {}, FlatCollider: {}}, /Group: {position: [200, 0, 0], Widget: {width: 250}, FlatCollider: {}, "
      "/B: {Widget: {}, FlatCollider: {}}}}");
  MakeObject("{position: [0, 0, -10], Camera: {depth: -1, cullingMask: Default}, EventCamera: {picking: World}}");
  const Ref<SceneObject> rock = MakeObject("{SphereCollider: {radius: 3}}");
  // Fixed arrays keep the sweep itself from allocating, which would spoil the count.
  std::array<Ref<SceneObject>, 4> over;
  const auto sweep = [&] {
    // In turn: A, B lying on top of Group, the rock below A's lower edge, and nothing at all.
    const std::array<Vector2, 4> positions{{{640, 360}, {840, 360}, {640, 250}, {100, 700}}};
    for (std::size_t i = 0; i < positions.size(); ++i) {
      Input::SendMouseMove(positions[i]);
      Step();
      over[i] = WidgetInput::HoveredObject();
    }
  };

  // The first sweep may allocate as buffers grow; only the second has to do without.
  sweep();
  EXPECT_THAT(over, ElementsAre(At("A"), At("Group/B"), rock, nullptr));
  EXPECT_EQ(CountAllocations(sweep), 0u);
  EXPECT_THAT(over, ElementsAre(At("A"), At("Group/B"), rock, nullptr));
}

TEST_F(TouchTest, ShuttingTheWorldDownForgetsTheMouseTheHoverAndTheHandlers) {
  ShowPair();
  // Gives Clicked a handler, so that finding it empty at the end proves something.
  WidgetInput::Clicked() += [](Ref<SceneObject>) {};
  Input::SendMouseMove({640, 360});
  Step();
  ASSERT_EQ(WidgetInput::CurrentScheme(), ControlScheme::Mouse);
  ASSERT_EQ(WidgetInput::HoveredObject(), At("A"));

  World::Shutdown();
  EXPECT_EQ(WidgetInput::CurrentScheme(), ControlScheme::Touch);
  EXPECT_EQ(WidgetInput::GetTouch(1).position, Vector2()) << "the mouse is no longer in use";
  EXPECT_FALSE(WidgetInput::Clicked());
}

TEST_F(TouchTest, OnlyTheForemostShownColliderIsHit) {
  for (const std::string collider : {"FlatCollider", "BoxCollider"}) {
    // Set before the screen is shown, so each kind of collider is tried with the picking mode that
    // goes with it.
    camera->GetComponent<EventCamera>()->picking = collider == "BoxCollider" ? Picking::Widgets3D : Picking::Widgets2D;
    Show(Format(R"(
/High: {{Widget: {{depth: 9, width: 300}}, {0}: {{}}}}
/Low: {{position: [0, 0, -50], Widget: {{depth: 1, width: 500}}, {0}: {{}}}}
/Clipped:
  Panel: {{depth: 1, clipping: Soft, clipRegion: [0, 0, 100, 100]}}
  /Popup: {{Widget: {{depth: -5, width: 600}}, {0}: {{}}}}
)",
                collider));
    // Popup wins by its panel's depth in spite of its own -5. High beats Low by widget depth,
    // although Low is moved along z.
    EXPECT_EQ(NameAt({640, 360}), "Popup");
    EXPECT_EQ(NameAt({740, 360}), "High");
    EXPECT_EQ(NameAt({840, 360}), "Low");
    // Popup's collider would reach to 940, but its panel clips it at 690, and Low ends at 890.
    EXPECT_EQ(NameAt({920, 360}), "");
    // A panel faded out completely no longer blocks what lies behind it.
    At<Panel>("Clipped").SetAlpha(0);
    EXPECT_EQ(NameAt({640, 360}), "High");
    DestroyImmediate(screen);
  }
}

TEST_F(TouchTest, TheReceiverMaskLetsTouchesThroughToTheWorld) {
  ShowPair();
  MakeObject("{position: [0, 0, -10], Camera: {depth: -1, cullingMask: Default}, EventCamera: {picking: World}}");
  const Ref<SceneObject> rock = MakeObject("{SphereCollider: {}}");

  Tap({640, 360});
  EXPECT_EQ(WidgetInput::LastHit().object, At("A"));
  Heard();
  // With an empty mask the widget camera passes over A, and the touch goes on to the camera that
  // looks at the world.
  camera->GetComponent<EventCamera>()->eventReceiverMask = 0;
  Tap({640, 360});
  EXPECT_EQ(WidgetInput::LastHit().object, rock);
  EXPECT_EQ(Heard(), "");
}

}  // namespace
}  // namespace engine
