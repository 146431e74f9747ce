/*
 * Checks how touches and the mouse become battle keys, joystick axes, rotation, clicks, forwarded
 * events and drops. The joystick tests send touches to a widget, whose callbacks feed the shared
 * InputManager, and then read its key table and axis. The order of events matters throughout: keys
 * that come in frozen time wait in a queue, and HandlePendingList takes them out once time runs
 * again. The remaining tests use the plain screen fixture with one small helper component or a
 * few, and mostly record what they hear in a list of strings.
 */
#include <numeric>

#include "engine/core/time.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/flat_collider.hpp"
#include "foundation/events/messenger.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "support/screen_test.hpp"
#include "ui/input/control_helpers.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/input/ui_custom_drag_drop_item.hpp"
#include "ui/input/ui_joystick.hpp"
#include "ui/input/ui_rotator.hpp"
#include "ui/input/world_taps.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using enum BattleKeyType;
using enum BattleKeyState;

// The middle of the screen, where a widget at position (0, 0) lies, so offsets from it in pixels
// can be compared with widget positions.
constexpr Vector2 kMiddle{640, 360};

TEST(InputManagerTest, ClearingMayKeepTheMoveKeyButNeverTheQueue) {
  Time::SetScale(1);  // Without a world of its own, it starts from what an earlier test in the process left.
  InputManager input;
  input.OnBattleKey(Move, KeyDown);
  input.OnBattleKey(Skill5, KeyDown);
  // With time stopped, the release of the move key is put in the queue instead of the key table.
  Time::SetScale(0);
  input.OnBattleKey(Move, KeyUp);

  input.ClearBattleKeys(true);
  Time::SetScale(1);
  input.HandlePendingList();
  // The key is still down although its release was sent: clearing threw the queued release away,
  // so running the queue afterwards changes nothing. Skill5 gets no such exemption.
  EXPECT_TRUE(input.IsDirectionArrowDown());
  EXPECT_TRUE(input.IsBattkeKeyInState(Skill5, KeyUp));

  input.ClearBattleKeys(false);
  EXPECT_FALSE(input.IsDirectionArrowDown());
}

/// A joystick of 36 pixels' radius in the middle, and an attack button, both feeding the key table as in a battle.
class JoystickTest : public ScreenTest {
 protected:
  // The fields go straight into the joystick's YAML. The area reaches 400 pixels right of the
  // middle, so the attack button, centred at 500, can be pressed without starting the joystick.
  UIJoystick& ShowJoystick(const std::string& fields) {
    Show("/Area: {Widget: {width: 800, height: 700}, FlatCollider: , UIJoystick: {joystick: Base, thumb: Base/Thumb, " +
         fields +
         "}, /Base: {/Thumb: {}}, /Rest: {position: [-100, 0, 0]}}\n"
         "/Attack: {position: [500, 0, 0], Widget: , FlatCollider: }");
    UIJoystick& stick = At<UIJoystick>("Area");
    stick.onMoveStart = [this] { Report("start", KeyDown); };
    stick.onMove = [this](Vector2 axis) { input.moveAxis = axis; };
    stick.onMoveEnd = [this] { Report("end", KeyUp); };
    EventListener::Get(*At("Attack"))->onPress = [this](Ref<SceneObject>, bool pressed) {
      input.OnBattleKey(Attack, InputManager::GetBattleKeyState(pressed));
    };
    return stick;
  }

  // Each start or end is both noted in the list and passed on as the move key, so that a test can
  // check the order of callbacks and the key table together.
  void Report(const char* what, BattleKeyState state) {
    events.push_back(what);
    input.OnBattleKey(Move, state);
  }

  Vector3 Axis() const { return Vector3::FromXY(input.moveAxis); }

  InputManager& input = InputManager::Instance();
  std::vector<std::string> events;
};

TEST_F(JoystickTest, FixedSteersFromThePressItselfNotFromTheLastDrag) {
  ShowJoystick("fixedCenter: Rest");
  EXPECT_TRUE(Near(PlaceOf("Area/Base"), {-100, 0, 0}));

  Press(kMiddle + Vector2{-82, 0});
  // The press is 18 pixels right of the resting base at -100, and 18 / 36 gives 0.5 before any
  // drag.
  EXPECT_TRUE(Near(Axis(), {0.5f, 0, 0}));
  MoveBy({200, 0});
  // The finger is now 218 pixels from the base. The axis is capped at length 1 and the thumb at
  // the radius of 36.
  EXPECT_TRUE(Near(Axis(), {1, 0, 0}));
  EXPECT_TRUE(Near(PlaceOf("Area/Base/Thumb"), {36, 0, 0}));
  EXPECT_TRUE(input.IsDirectionArrowDown());
  Release();
  EXPECT_FALSE(input.IsDirectionArrowDown());
  EXPECT_TRUE(Near(PlaceOf("Area/Base/Thumb"), {}));

  Press(kMiddle + Vector2{-100, -90});
  // Straight below the base at (-100, 0), so the axis points down at once. A value left from the
  // last drag would still point right.
  EXPECT_TRUE(Near(Axis(), {0, -1, 0}));
  EXPECT_THAT(events, ElementsAre("start", "end", "start"));
}

TEST_F(JoystickTest, PinnedAppearsUnderTheFingerAndStaysThere) {
  UIJoystick& stick = ShowJoystick("mode: Pinned");
  Tap(kMiddle + Vector2{50, 50});
  // A mere tap doesn't start a move in this mode, and the base is hidden again or still hidden
  // afterwards.
  EXPECT_THAT(events, ElementsAre());
  EXPECT_FALSE(At("Area/Base")->IsActiveSelf());

  Press(kMiddle + Vector2{50, 50});
  MoveBy({90, 120});
  EXPECT_TRUE(At("Area/Base")->IsActiveSelf());
  EXPECT_TRUE(Near(PlaceOf("Area/Base"), {50, 50, 0}, 0.01f));
  // The drag of (90, 120) is 150 long, which gives the direction (0.6, 0.8), cut to length 1. The
  // base stays where the finger went down.
  EXPECT_TRUE(Near(Axis(), {0.6f, 0.8f, 0}));

  // Stop ends the move while the finger is still down. What that finger does afterwards must bring
  // neither a new start nor a second end.
  stick.Stop();
  MoveBy({10, 0});
  Release();
  EXPECT_THAT(events, ElementsAre("start", "end"));
}

TEST_F(JoystickTest, FollowRunsAfterTheFingerFasterTheFurtherItIs) {
  ShowJoystick("mode: Follow");
  Press(kMiddle);
  MoveBy({252, 0}, 1);
  // 216 pixels behind is three times the follow distance, and a frame at the base speed is 7.2 pixels.
  EXPECT_NEAR(PlaceOf("Area/Base").x, 21.6f, 0.01f);
  StepSeconds(1);
  // The base comes to rest when the finger is on its rim: 252 - 36 = 216. The axis is then still
  // full.
  EXPECT_NEAR(PlaceOf("Area/Base").x, 216, 0.01f);
  EXPECT_TRUE(Near(Axis(), {1, 0, 0}));
}

TEST_F(JoystickTest, ASecondFingerEndsTheMoveOfTheFirst) {
  ShowJoystick("mode: Pinned");
  Press(kMiddle);
  MoveBy({90, 0});
  // Touch 1 lands inside the same area while the first finger is dragging. The move has to end
  // with it, or the move key would stay down.
  Input::SendTouch(1, TouchPhase::Began, kMiddle + Vector2{-200, 0});
  Step();
  EXPECT_THAT(events, ElementsAre("start", "end"));
  EXPECT_FALSE(input.IsDirectionArrowDown());
}

TEST_F(JoystickTest, WithoutARadiusItNeverReacts) {
  // A radius of 0 can't turn a distance into an axis, so the joystick counts as invalid and
  // ignores the drag.
  EXPECT_FALSE(ShowJoystick("joystickRadius: 0").isValid());
  Drag(At("Area"), {100, 0});
  EXPECT_THAT(events, ElementsAre());
}

TEST_F(JoystickTest, TouchesInFrozenTimeArriveInOrderOneForEachUpdate) {
  ShowJoystick("mode: Fixed");
  Time::SetScale(0);
  // One tap puts two entries in the queue, the press and the release. Running the queue in frozen
  // time must leave both there.
  Tap(At("Attack"), 1);
  input.HandlePendingList();
  EXPECT_TRUE(input.IsBattleKeyUp(Attack));

  Time::SetScale(1);
  Press(kMiddle + Vector2{20, 0});
  // Time runs again, but the queue isn't empty yet. Applied at once, this press would overtake the
  // older tap.
  EXPECT_FALSE(input.IsDirectionArrowDown()) << "it must wait behind the tap";

  std::vector<std::pair<bool, bool>> seen;
  for (int update = 0; update < 3; ++update) {
    input.HandlePendingList();
    seen.emplace_back(input.IsBattleKeyDown(Attack), input.IsDirectionArrowDown());
  }
  // One entry for each update: attack down, attack up, then move down. Taking out the whole queue
  // at once would hide the tap from anyone who looks once per update.
  EXPECT_THAT(seen, ElementsAre(std::pair(true, false), std::pair(false, false), std::pair(false, true)));

  Press(At("Attack"), 1);
  // With the queue empty and time running, a press takes effect without waiting for an update.
  EXPECT_TRUE(input.IsBattleKeyDown(Attack));
}

using TouchHelperTest = ScreenTest;

TEST_F(TouchHelperTest, ARotationDragEasesOutAndAddsUpUnlessStopped) {
  Show("/Area: {Widget: {width: 800, height: 700}, FlatCollider: , UIRotator: }");
  std::vector<Vector2> steps;
  At<UIRotator>("Area").onRotate = [&](Vector2 delta) { steps.push_back(delta); };

  Drag(At("Area"), {100, 50}, 1);
  StepSeconds(2);
  EXPECT_TRUE(Near(Vector3::FromXY(steps.at(0)), {8, 1, 0}));
  EXPECT_TRUE(Near(Vector3::FromXY(steps.at(1)), {6.4f, 0.8f, 0}));
  // Each step is 0.8 of the one before, so the sum tends to the first step divided by 0.2: 8 / 0.2
  // = 40 and 1 / 0.2 = 5.
  EXPECT_TRUE(Near(Vector3::FromXY(std::accumulate(steps.begin(), steps.end(), Vector2{})), {40, 5, 0}));
  // Shrinking by a factor never reaches zero, so the easing has to cut off its tail at some point.
  EXPECT_LT(steps.size(), 35u);

  Drag(At("Area"), {100, 50}, 1);
  At<UIRotator>("Area").Stop();
  // Cleared after Stop, so only steps that come later than it can fail the test.
  steps.clear();
  Step(3);
  EXPECT_TRUE(steps.empty());
}

TEST_F(TouchHelperTest, A3DTapMustBeginAndEndOnTheColliderWithNoWidgetInTheWay) {
  GameMainCamera::Instance().SetCamera(MakeGameCamera()->GetComponent<Camera>(), nullptr);
  const auto chest = MakeObject("{BoxCollider: {size: [4, 4, 1]}, UIClickableCollider: }");
  chest->SetName("Chest");
  Show("/Cover: {Widget: , FlatCollider: }");
  std::vector<std::string> taps;
  chest->GetComponent<UIClickableCollider>()->onClick += [&] { taps.push_back("callback"); };
  Messenger::AddListener("On3DColliderClicked", Callback<std::string>([&](std::string name) { taps.push_back(name); }));

  // Cover lies over the chest and takes this tap, so it is no click on the chest.
  Tap(kMiddle);
  // A widget of this name doesn't block the chest, as the last tap shows. The drag between them
  // starts on the chest but ends 300 pixels away, and so isn't a click either.
  At("Cover")->SetName("JoystickArea");
  Drag(At("JoystickArea"), {300, 0});
  EXPECT_THAT(taps, ElementsAre());

  Tap(kMiddle);
  // The component's own callback comes before the message, which carries the object's name.
  EXPECT_THAT(taps, ElementsAre("callback", "Chest"));
}

TEST_F(TouchHelperTest, AModelIsYellowWhileTheMouseHoldsIt) {
  MakeGameCamera();
  const auto model = MakeObject(
      "{BoxCollider: , ClickModel: , MeshRenderer: {mesh: cube, materials: {shader: Unlit, _Color: '#0000FF'}}}");
  const Ref<Material> paint = model->GetComponent<Renderer>()->GetMaterial();
  Ref<SceneObject> clicked;
  Messenger::AddListener("On3DObjectClicked", Callback<Ref<SceneObject>>([&](Ref<SceneObject> it) { clicked = it; }));

  // The mouse has to be over the model before the button goes down, since the press itself names
  // no place.
  Input::SendMouseMove(kMiddle);
  Input::SendMouseButton(0, true);
  Step();
  EXPECT_EQ(paint->GetMainColor(), Color::yellow);
  Input::SendMouseButton(0, false);
  Step();
  // The colour goes back to the model's own blue, not to a fixed one, and the click is announced
  // with the model itself.
  EXPECT_EQ(paint->GetMainColor(), Color::blue);
  EXPECT_EQ(clicked, model);
}

TEST_F(TouchHelperTest, ForwardedEventsReachTheTargetOnceEvenInARing) {
  Show(R"(
/Proxy: {Widget: , FlatCollider: , UIForwardAllEvents: {targetRoot: Screen, targetName: Real}, active: false}
/Real: {position: [300, 0, 0], Widget: , UIForwardAllEvents: {target: /Proxy}}
)");
  std::vector<std::string> heard;
  const auto listener = EventListener::Get(*At("Real"));
  listener->onPress = [&](Ref<SceneObject>, bool down) { heard.push_back(down ? "down" : "up"); };
  listener->onClick = [&](Ref<SceneObject>) { heard.push_back("click"); };
  listener->onDisable = [&](Ref<SceneObject>) { heard.push_back("disable"); };

  At("Proxy")->SetActive(true);
  Tap(At("Proxy"));
  At("Proxy")->SetActive(false);
  // Proxy's disabling is passed on as an event only: Real hears it but stays active itself.
  EXPECT_THAT(heard, ElementsAre("down", "up", "click", "disable"));
  EXPECT_TRUE(listener->IsActiveAndEnabled());
  DestroyImmediate(screen);  // While `heard` is still there.
}

TEST_F(TouchHelperTest, DroppingSwapsBetweenSlotsAndCopiesFromOtherItems) {
  Show(R"(
/Bag: {position: [-200, 0, 0], Widget: , FlatCollider: , UICustomDragDropItem: }
/Left: {Widget: , FlatCollider: , UICustomDragDropItem: {isSlot: true}}
/Right: {position: [200, 0, 0], Widget: , FlatCollider: , UICustomDragDropItem: {isSlot: true}}
)");
  const auto contents = [this] {
    std::string all;
    for (const char* name : {"Bag", "Left", "Right"}) all += At<UICustomDragDropItem>(name).itemData().ToString();
    return all;
  };
  At<UICustomDragDropItem>("Bag").SetItemData("a");
  At<UICustomDragDropItem>("Left").SetItemData("b");
  At<UICustomDragDropItem>("Right").SetItemData("c");

  Drag(At("Left"), {200, 0});
  // Left and Right are both slots, so b and c change places.
  EXPECT_EQ(contents(), "acb");
  Drag(At("Bag"), {200, 0});
  // Bag isn't a slot. Its a is copied over the c in Left, and Bag keeps its own.
  EXPECT_EQ(contents(), "aab");
  Drag(At("Right"), {-400, 0});
  // The drag ends on Bag, 400 pixels to the left, which takes nothing from a slot.
  EXPECT_EQ(contents(), "aab");
}

TEST_F(TouchHelperTest, ClicksSwitchCollidersOpenRulesAndSendTheHeroOnce) {
  Show(R"(
/Toggle: {Widget: , FlatCollider: , Toggle: , UIToggledCollider: {deactivate: [/Go:FlatCollider]}}
/Go:
  position: [200, 0, 0]
  Widget:
  FlatCollider:
  Button:
  UIMoveToNpc: {npcName: Smith, enableUIName: Forge}
  LoadRuleUIOnClick: {ruleID: forging}
)");
  std::vector<std::string> asked;
  LuaFunctionHelper::OpenRuleUI = [&](std::string_view rule) { asked.emplace_back(rule); };
  // The message carries the screen first and the character second, the other way round from the
  // component's fields.
  Messenger::AddListener("OnMoveToNpc", Callback<std::string, std::string>([&](std::string ui, std::string npc) {
                           asked.push_back(ui + " at " + npc);
                         }));

  Press(At("Go"));
  // Run comes between the press and the release that completes the click. The two together must
  // send the hero just once.
  At<UIMoveToNpc>("Go").Run();
  Release();
  EXPECT_THAT(asked, ElementsAre("forging", "Forge at Smith"));

  Tap(At("Toggle"));
  EXPECT_FALSE(At<FlatCollider>("Go").IsEnabled());
}

}  // namespace
}  // namespace quillmoor
