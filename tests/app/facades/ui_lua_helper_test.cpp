/*
 * Calls UILuaHelper, mostly from Lua chunks as a script would, and checks what the calls do to
 * small scenes written inline as YAML. A typical test shows a scene, runs a chunk, lets time pass
 * or sends touches, and then reads the outcome from the objects, from Lua globals or from the log.
 * Callbacks leave labels in the Lua table `notes`, so one expected string fixes both their order
 * and their number. The last test needs a hero and a game camera, so it has a fixture of its own
 * and calls the helper from C++.
 */
#include "app/facades/ui_lua_helper.hpp"

#include "characters/player/player.hpp"
#include "engine/animation/animator.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/image.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/io/file.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "render/camera/game_main_camera.hpp"
#include "statemachine/animation/animation_listeners.hpp"
#include "support/hero_test.hpp"
#include "support/screen_test.hpp"
#include "ui/audio/ui_sound.hpp"
#include "ui/effects/ui_effect.hpp"
#include "ui/ui_global_settings.hpp"
#include "ui/widgets/markers.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

/// Scripts have `UI`, `node(path)`, and `note(label)`, which makes a callback that records its calls in `notes`.
class UILuaHelperTest : public ScreenTest {
 protected:
  // These names are Lua globals because later chunks run separately and could not see locals of
  // this one. Paths start below the object named Screen, so the scene entry /Bare is reached as
  // node("Bare").
  UILuaHelperTest() {
    RunLua(R"(
      UI, notes = UILuaHelper, {}
      function node(path) return SceneObject.Find("Screen").transform:Find(path) end
      function note(label) return function() notes[#notes + 1] = label end end)");
  }

  // Joins the labels without clearing them, so the string covers everything noted since the test
  // began. Numbers can be noted as well, since table.concat writes 0.5 as "0.5".
  std::string Notes() { return Eval<std::string>("table.concat(notes, ' ')"); }
};

// `check` makes the same calls for nil and for an object declared without components, which holds
// a missing node and a missing component to the same results. `never` raises an error, so a
// callback that runs inside a call breaks the chunk just as a failed assert does.
TEST_F(UILuaHelperTest, AMissingObjectOrComponentGivesTheNeutralValue) {
  Show("/Bare: {}");
  RunLua(R"(
    local never = function() error("called") end
    local function check(n)
      for _, name in ipairs{"GetExtraInfo", "GetParentScrollView", "GetCameraInChildren", "MoveFirstActiveChildToEnd"} do
        assert(UI[name](n) == nil, name)
      end
      assert(UI.GetMaxDepthInChildren(n) == 0)
      assert(UI.IsUICrossed(n, n) == false and UI.PlayAnimatorLoosely(n, "A") == false)
      assert(UI.PlayUIFadeAnimations(n, "A") == false)
      for _, name in ipairs{"ListenFinishOfTweener", "OnScrollViewDragFinished", "UIProgressBarOnChange"} do UI[name](n, never) end
      for _, name in ipairs{"SetGray", "SetFlow", "EnableAnimators", "EnableReminder"} do UI[name](n, true) end
      for _, name in ipairs{"SetPanelAlpha", "SetPanelClipHeight", "SetAnimationSpeed"} do UI[name](n, 1) end
      UI.FullAnchorToOwnerPanel(n); UI.SetAnchor(n, n, 0, 0, 0, 0); UI.EnsureVisibleInScrollView(n, n, n, 0)
      UI.PlayAnimation(n, "A", never); UI.ListenAnimationEventOnce(n, "A", never); UI.StopSound(n)
      UI.SetCharacterTexture(n, nil); UI.SetShaderTexture(n, "_MainTex", nil)
      local object = n and n.object
      UI.RepositionImmediately(object, never); UI.ToggleMaterialSwitcher(object, true); UI.SetAsBlackEquip(object)
    end
    check(nil)
    check(node("Bare"))

    for _, name in ipairs{"AddHUDChild", "MoveObjectAsLastChild", "AddTabComponentSafe", "AddButtonSoundSafe", "StopUIFX",
                          "ReleaseRenderTexture"} do
      assert(UI[name](nil) == nil, name)
    end
    assert(UI.GetLabelUrl(nil) == "" and UI.GetUIObjectLocalPosition(nil) == Vector3.zero)
    assert(UI.AddFunctionLock(nil, "Small") == nil and UI.PickPlayer() == nil and UI.IsGUIVisible() == false)
    assert(UI.BuildScreenShotImageBytes(nil, 64, true) == nil and UI.BuildScreenShotImagePath(nil, 64) == nil)
    assert(UI.PlaySound("") == nil)
    UI.OnTweenFinished(nil, never); UI.GetChildrenByNamePrefix(nil, "a", never); UI.RestartSimpleTimer(nil, 0, never)
    UI.StopSound(nil, "a", true); UI.StopAllSound(nil, true); UI.TakeScreenShot(nil, nil); UI.PlayAnimator(nil, "A")
    UI.SyncTransform(nil, nil); UI.SyncLayer(nil, nil); UI.AddFollower(nil, nil, Vector3.zero); UI.TranslateUICtrl(nil, 1, 1))");
  EXPECT_THAT(log.TakeErrors(), ElementsAre());

  // Here the object exists but lacks the component, and these calls, unlike the ones above, have
  // to say so. Six calls are made, hence the six messages expected below.
  RunLua(R"(
    local bare = node("Bare")
    UI.PlayAnimation(bare, "A"); UI.StopAnimation(bare, "A"); UI.PlayAnimator(bare, "A")
    UI.SetAnimatorInteger(bare, "a", 1); UI.SetAnimatorBoolParam(bare, "a", true); UI.PlayRollingMessage(bare, "Hi", nil))");
  EXPECT_EQ(log.Take(" is found in Bare"), 6);
}

// Tells one-time callbacks from lasting ones, and shows where a second registration takes the
// place of the first. Each label in the expected string stands for one call, so a callback that
// fires too often or too rarely changes the string.
TEST_F(UILuaHelperTest, CallbacksFireAsOftenAsPromised) {
  Show(R"(
/Bare: {}
/Once: {ScaleTween: {duration: 0.1}}
/Always: {ScaleTween: {duration: 0.2}}
/Bar: {Widget: , FlatCollider: , ProgressBar: }
/Input: {Label: , TextInput: }
)");
  // Bare has no tween, so its callback has nothing to wait for and runs without arguments, noted
  // as "bare0". The timer and the progress bar are each registered twice, and neither "dropped"
  // may ever turn up, although 0.3 seconds do pass.
  RunLua(R"(
    UI.OnTweenFinished(node("Bare"), function(...) note("bare" .. select("#", ...))() end)
    UI.OnTweenFinished(node("Once"), function(tween) note(tween.name)() end)
    UI.ListenFinishOfTweener(node("Always"), note("always"))
    UI.RestartSimpleTimer(node("Bare").object, 0.3, note("dropped"))
    UI.RestartSimpleTimer(node("Bare").object, 0.9, note("timer"))
    UI.UIProgressBarOnChange(node("Bar"), note("dropped"))
    UI.UIProgressBarOnChange(node("Bar"), note("bar"))
    UI.OnInputSubmit(node("Input"), note("submit"))
    EventListener.Get(node("Bar").object).onPress = UI.BoolDelegate(function(it, down) note(it.name .. tostring(down))() end))");
  StepSeconds(0.5f);
  // Both tweens are played again to tell the two ways of listening apart: OnTweenFinished has used
  // up its callback, while ListenFinishOfTweener reports the second finish too.
  RunLua(R"(
    for _, name in ipairs{"Once", "Always"} do node(name):GetComponent(Tween):PlayReverse() end
    node("Bar"):GetComponent(ProgressBar).value = 0.5
    node("Input"):GetComponent(TextInput):Submit())");
  StepSeconds(0.5f);
  Press(At("Bar"));
  // In the first half second come bare0, Once at 0.1 and always at 0.2. The bar and the input then
  // report at once, the reversed tween ends near 0.7, the timer follows at 0.9, and the press
  // comes last.
  EXPECT_EQ(Notes(), "bare0 Once always bar submit always timer Bartrue");

  // Method names are matched regardless of case. An unknown name raises an error that quotes it
  // and leaves the method as it was, which is why BounceOut is still expected after the failed
  // call.
  RunLua("tween = node('Once'):GetComponent(Tween); UI.SetTweenMethod(tween, 'bounceOUT')");
  EXPECT_THAT(ErrorOf("UI.SetTweenMethod(tween, 'Wobble')"), testing::HasSubstr("Wobble"));
  EXPECT_TRUE(Eval<bool>("tween.method == Easing.BounceOut"));
}

// Each kind of Lua callback is wrapped in the delegate type that fits its event, and the test
// checks that the arguments arrive with usable Lua values, the key code included.
TEST_F(UILuaHelperTest, ListenerCallbacksGetTheEventsOwnArguments) {
  Show("{/Card: {Widget: , FlatCollider: }, /Slot: {position: [300, 0, 0], Widget: , FlatCollider: }}");
  RunLua(R"(
    local card, slot = EventListener.Get(node("Card").object), EventListener.Get(node("Slot").object)
    dragged = Vector2.zero
    card.onDrag = UI.VectorDelegate(function(_, delta)
      dragged = dragged + delta
      touch, lastTouch = UI.GetUITouchPos(), UI.GetUITouchLastPos()
    end)
    slot.onDrop = UI.ObjectDelegate(function(it, other) note(other.name .. ">" .. it.name)() end)
    card.onScroll = UI.FloatDelegate(function(_, delta) note(delta)() end)
    card.onKey = UI.KeyCodeDelegate(function(_, key) note(tostring(key == KeyCode.Escape))() end))");
  // The card sits at the centre of the screen, (640, 360), and the drag ends 300 pixels to the
  // right, over the slot. `dragged` adds up the deltas of all moves, while `touch` and `lastTouch`
  // are overwritten by each move, so they hold the final one: from 880 to 940.
  Drag(At("Card"), {300, 0});
  // Scrolling and keys are raised on the listener directly, after the drag, so their labels follow
  // the one left by the drop.
  At<EventListener>("Card").onScroll(At("Card"), 0.5f);
  At<EventListener>("Card").onKey(At("Card"), KeyCode::Escape);

  EXPECT_EQ(Notes(), "Card>Slot 0.5 true");
  EXPECT_EQ(Eval<Vector2>("dragged"), Vector2(300, 0));
  EXPECT_EQ(Eval<Vector2>("touch"), Vector2(940, 360));
  EXPECT_EQ(Eval<Vector2>("lastTouch"), Vector2(880, 360));
}

TEST_F(UILuaHelperTest, NodesTakeOverPlaceLayerAndAnchorsFromOthers) {
  Show(R"(
/Frame: {position: [50, 20, 0], rotation: [0, 0, 30], scale: 2}
/Model: {layer: Default, /Part: {layer: Default}}
/Box: {Widget: {width: 200, height: 100}}
/Fill: {Widget: }
/View: {Panel: {clipping: Soft, clipRegion: [1, 2, 300, 200]}}
)");
  // The offsets of SetAnchor are added to the edges of Box. The first and third act on the width,
  // 200 - 10 - 20 = 170, and the second and fourth on the height, 100 - 5 - 15 = 80.
  RunLua(R"(
    UI.SyncTransform(node("Frame"), node("Model"))
    UI.SyncLayer(node("Frame"), node("Model"))
    UI.SetAnchor(node("Fill"), node("Box"), 10, 5, -20, -15)
    UI.SetPanelClipHeight(node("View"), 80)
    UI.SetPanelAlpha(node("View"), 0.25))");
  Step();
  EXPECT_TRUE(Near(PlaceOf("Model"), {50, 20, 0}));
  EXPECT_TRUE(Near(At<Transform>("Model").GetLocalScale(), {2, 2, 2}));
  // Part was put on the Default layer explicitly, so finding it on the screen's layer shows that
  // SyncLayer works on the children of its target as well.
  EXPECT_EQ(At("Model/Part")->GetLayer(), screen->GetLayer());
  EXPECT_EQ(std::pair(At<Widget>("Fill").GetWidth(), At<Widget>("Fill").GetHeight()), std::pair(170, 80));
  // Only the last component, the height, may change; centre and width keep the values from the
  // scene.
  EXPECT_EQ(At<Panel>("View").GetBaseClipRegion(), Vector4(1, 2, 300, 80));
  EXPECT_EQ(At<Panel>("View").GetAlpha(), 0.25f);

  // Model took over the scale 2 above. Below Frame, which has scale 2 itself, its local scale has
  // to be exactly one, so the comparison has no tolerance.
  RunLua("UI.AttachToParent(node('Model'), node('Frame'), 0)");
  EXPECT_EQ(At<Transform>("Frame/Model").GetLocalScale(), Vector3::one);
}

TEST_F(UILuaHelperTest, MarkersAreAddedOnceAndAButtonGetsNoSecondSound) {
  Show("{/Plain: {}, /Button: {Widget: , FlatCollider: , Button: }}");
  // Plain is listed twice so that the second round meets the markers left by the first and must
  // not add more. Button already has a Button component, and that alone must keep the extra sound
  // away.
  RunLua(R"(
    for _, name in ipairs{"Plain", "Plain", "Button"} do
      UI.AddTabComponentSafe(node(name))
      UI.AddButtonSoundSafe(node(name))
    end)");
  EXPECT_EQ(At("Plain")->GetComponents<Tab>().size(), 1u);
  EXPECT_EQ(At("Plain")->GetComponents<ButtonSound>().size(), 1u);
  EXPECT_FALSE(At("Button")->GetComponent<ButtonSound>());
}

// While `target` is lent, a request for the same size has to give another texture. Once it is
// released, the next request gets it back, although it was made with 4 samples and the request
// asks for 1. The camera's targetTexture must be nil after the shot, or it would go on drawing
// into the texture.
TEST_F(UILuaHelperTest, ARenderTargetIsLentAndTheCameraReturnsToTheScreen) {
  SetGlobal("lens", camera->GetComponent<Camera>());
  RunLua(R"(
    target = UI.CreateRenderTexture(64, 32, 4)
    UI.TakeScreenShot(lens, target)
    assert(lens.targetTexture == nil and UI.CreateRenderTexture(64, 32, 1) ~= target))");
  const auto target = Eval<Ref<RenderTexture>>("target");
  EXPECT_EQ(std::tuple(target->Width(), target->Height(), target->antiAliasing), std::tuple(64, 32, 4));
  EXPECT_TRUE(target->HasDepth());
  RunLua("UI.ReleaseRenderTexture(target); assert(UI.CreateRenderTexture(64, 32, 1) == target)");
}

// The switch affects Info only: "trouble" is expected once in either round, while "chatter"
// disappears in the second.
TEST_F(UILuaHelperTest, SwitchingTheLogOffKeepsErrors) {
  for (const bool enabled : {true, false}) {
    RunLua(enabled ? "UI.EnableLog(true)" : "UI.EnableLog(false)");
    Log::Info("chatter");
    Log::Error("trouble");
    EXPECT_EQ(log.Take("chatter"), enabled ? 1 : 0);
    EXPECT_EQ(log.Take("trouble"), 1);
  }
}

TEST_F(UILuaHelperTest, HierarchiesAreSearchedAndReordered) {
  Show(R"(
/List:
  /SlotA: {active: false, Widget: {depth: 9}}
  /SlotB: {Widget: {depth: -5}, /SlotInner: {}}
  /Group: {position: [100, 0, 0], Widget: {depth: -2}, /SlotC: {}}
)");
  // The prefix search passes over the inactive SlotA, does not report SlotInner inside the
  // matching SlotB, and still finds SlotC inside Group, whose own name does not match. The
  // greatest depth is 0 because the inactive 9 is ignored and the active -5 and -2 do not bring
  // the result below zero. A third argument of 1 is enough for SlotB and Group to count as apart.
  // SlotB is the first active child, so the order becomes SlotA, Group, SlotB.
  RunLua(R"(
    UI.GetChildrenByNamePrefix(node("List"), "Slot", function(found) note(found.name)() end)
    assert(UI.GetMaxDepthInChildren(node("List")) == 0)
    assert(UI.IsUICrossed(node("List/SlotB"), node("List/Group")) and not UI.IsUICrossed(node("List/SlotB"), node("List/Group"), 1))
    assert(UI.MoveFirstActiveChildToEnd(node("List")).siblingIndex == 2 and node("List"):GetChild(2).name == "SlotB")
    local info = {}
    UI.AttachExtraInfo(node("List"), info)
    assert(UI.GetExtraInfo(node("List")) == info))");
  EXPECT_EQ(Notes(), "SlotB SlotC");
}

// The position (7, 8, 9) must leave no trace in either result. Forward, turned by 90 degrees about
// the y axis, points right and is doubled to (2, 0, 0); the inverse turns right back to forward
// and halves it.
TEST_F(UILuaHelperTest, AMatrixTurnsAndScalesAVectorButDoesNotMoveIt) {
  MakeObject("{position: [7, 8, 9], rotation: [0, 90, 0], scale: [2, 2, 2]}")->SetName("Turned");
  RunLua("matrix = SceneObject.Find('Turned').transform.localToWorld");
  EXPECT_TRUE(Near(Eval<Vector3>("UI.MatrixMultiplyVector(matrix, Vector3.forward)"), {2, 0, 0}));
  EXPECT_TRUE(Near(Eval<Vector3>("UI.MatrixMultiplyVector(matrix:Inverse(), Vector3.right)"), {0, 0, 0.5f}));
}

TEST_F(UILuaHelperTest, BlackEquipmentReplacesAllMaterialsOfWhatIsShown) {
  const auto black = MakeAsset<Material>(Shader::Find("Unlit"));
  Make<UIGlobalSettings>()->uiOptions.blackEquipMaterials = {black};
  Show(R"(
/Sword:
  /Blade: {MeshRenderer: {materials: [{shader: Lit}, {shader: Lit}]}}
  /Gem: {active: false, MeshRenderer: {materials: {shader: Lit}}}
)");
  RunLua("UI.SetAsBlackEquip(node('Sword').object)");
  // Blade goes from two materials to one: the list from the settings replaces the renderer's list
  // as a whole instead of being filled in slot by slot. Gem is inactive and keeps its own
  // material.
  EXPECT_THAT(At<Renderer>("Sword/Blade").sharedMaterials, ElementsAre(black));
  EXPECT_THAT(At<Renderer>("Sword/Gem").sharedMaterials, ElementsAre(testing::Ne(black)));
}

TEST_F(UILuaHelperTest, ScrollingToAChildSnapsNearTheEnds) {
  Show(R"(
/View:
  Panel: {clipping: Soft, clipRegion: [0, 0, 200, 200]}
  ScrollView:
  /Map: {Widget: {width: 1000, height: 200}, FlatCollider: , ScrollDragArea: , /Pin: {}}
)");
  // The map spans -500 to 500, so the pin's place is (x + 500) / 1000: 0.5 for 0 and 0.7 for 200.
  // Anything within 0.1 of an end snaps to it, so -420, at 0.08, gives 0, and 450, at 0.95, gives
  // 1.
  for (const auto [x, amount] : {std::pair(0.0f, 0.5f), {-420.0f, 0.0f}, {200.0f, 0.7f}, {450.0f, 1.0f}}) {
    At<Transform>("View/Map/Pin").SetLocalPosition({x, 0, 0});
    RunLua("UI.EnsureVisibleInScrollView(node('View'), node('View/Map'), node('View/Map/Pin'), 0.1)");
    EXPECT_NEAR(At<ScrollView>("View").GetDragAmount().x, amount, 1e-4f);
  }

  // Nothing in this view snaps, so the callback gets the momentum and has already run when the
  // drag returns. The drag is purely horizontal, hence the exact zero for y.
  RunLua("UI.OnScrollViewDragFinished(node('View'), function(x, y) momentum = {x, y} end)");
  Drag(screen, {80, 0});
  EXPECT_TRUE(Eval<bool>("momentum[1] > 0 and momentum[2] == 0"));
}

TEST_F(UILuaHelperTest, AViewThatSnapsReportsItsBarsOnceItRests) {
  Show(R"(
/Bar: {position: [0, -300, 0], Widget: , ScrollBar: }
/View:
  Panel: {clipping: Soft, clipRegion: [0, 0, 200, 200]}
  ScrollView: {horizontalScrollBar: /Bar}
  /Pages:
    CenterOnChild:
    /A: {Widget: {width: 200, height: 200}, FlatCollider: , ScrollDragArea: }
    /B: {position: [200, 0, 0], Widget: {width: 200, height: 200}}
)");
  // Time passes before the callback is registered, so movement from the opening of the view cannot
  // be mistaken for the end of the drag.
  StepSeconds(2);
  RunLua("UI.OnScrollViewDragFinished(node('View'), function(x, y) bars = {x, y} end)");
  // Moved 150 to the left, B is 50 from the centre and A is 150, so the view settles on B. That is
  // the far end of the pages, which puts the horizontal bar at 1; no vertical bar is assigned, and
  // its value is reported as 0.
  Drag(screen, {-150, 0});
  EXPECT_TRUE(Eval<bool>("bars == nil"));
  StepSeconds(3);
  EXPECT_NEAR(Eval<float>("bars[1]"), 1, 1e-3f);
  EXPECT_EQ(Eval<float>("bars[2]"), 0);
}

TEST_F(UILuaHelperTest, ALockThatCannotBeMadeSaysWhy) {
  Show("/Shop: {}");
  // Runs before any UIGlobalSettings exist, so the second call fails on the missing root folder
  // and not on the name of the lock.
  RunLua("assert(not UI.AddFunctionLock(node('Shop'), nil) and not UI.AddFunctionLock(node('Shop'), 'Small'))");
  MakeObject("UIGlobalSettings: {functionOptions: {functionLockRoot: locks}}", {{"shared/locks.yaml", "/Small: {}"}});
  // A missing panel is reported but does not prevent the lock: the last call logs its message and
  // still returns the new object.
  RunLua(R"(
    assert(not UI.AddFunctionLock(node("Shop"), "Huge"))
    assert(UI.AddFunctionLock(SceneObject.New("Loose").transform, "Small").name == UI.FunctionLockName))");
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Cannot add function lock with empty lockName",
                          "FunctionLockRoot is not been set in UIGlobalSettings", "Cannot find function lock: Huge",
                          "Cannot find panel in any parent of : Loose"));
}

TEST_F(UILuaHelperTest, AnimationsReportOnceAndFadeOnlyWhenOneTagDecides) {
  Show(R"(
/Clip: {ClipPlayer: {clips: [pop]}, AnimationPlayListener: }
/Shy:
  Animator: &states {layers: [{states: {Idle: pop, Out: pop}}]}
  AnimationEventListener:
  UIFadeAnimationTag: {indecisive: true}
/Bold: {Animator: *states, UIFadeAnimationTag: }
)",
       {{"ui/pop.clip.yaml", "length: 0.2"}});
  RunLua(
      "UI.ListenAnimationEventOnce(node('Shy'), 'E', note('event')); UI.PlayAnimation(node('Clip'), 'pop', "
      "note('clip'))");
  // "other" does not match and the first E uses the callback up, so the second E adds nothing to
  // the notes. The clip lasts 0.2 seconds and reports during the step that follows.
  for (const char* name : {"other", "E", "E"}) At<AnimationEventListener>("Shy").OnEvent(name);
  StepSeconds(0.5f);
  EXPECT_EQ(Notes(), "event clip");

  // An indecisive tag starts nothing by itself, so Shy stays in Idle. The wider search below also
  // meets Bold's tag, which decides for all of them, and Shy then plays Out too.
  EXPECT_FALSE(Eval<bool>("UI.PlayUIFadeAnimations(node('Shy'), 'Out')"));
  EXPECT_EQ(At<Animator>("Shy").GetCurrentState().name, "Idle");
  EXPECT_TRUE(Eval<bool>("UI.PlayUIFadeAnimations(node(''), 'Out')"));
  EXPECT_EQ(At<Animator>("Shy").GetCurrentState().name, "Out");
}

TEST_F(UILuaHelperTest, LooksGoByShaderSuffixAndSpareReleaseMasks) {
  std::vector<AssetRef<Shader>> shaders;
  // There is deliberately no shader that ends in " Gray" alone, so gray has a partner only once
  // Flow is on.
  for (const char* suffix : {" Flow", " Flow Gray"}) {
    shaders.push_back(MakeAsset<Shader>(Format("name: Unlit/Transparent Colored{0}\n---\n#fragment\n", suffix)));
  }
  Show("{/Photo: {TextureWidget: }, /ReleaseMask2: {Sprite: {atlas: Test, spriteName: white}}}");
  const auto after = [&](std::string_view call) {
    RunLua(call);
    return At<Widget>("Photo").GetShader()->GetName().substr(std::size("Unlit/Transparent Colored") - 1);
  };
  // SetGray reaches Photo from the node above it, but finds no partner shader. SetFlow given that
  // same node leaves Photo alone even though the " Flow" shader exists.
  EXPECT_EQ(after("UI.SetGray(node(''), true); UI.SetFlow(node(''), true)"), "") << "there is no such partner";
  EXPECT_EQ(after("UI.SetFlow(node('Photo'), true)"), " Flow");
  // Gray is switched on twice to show that the suffix is not appended a second time. Switching it
  // off then removes that suffix only and keeps " Flow".
  EXPECT_EQ(after("UI.SetGray(node(''), true); UI.SetGray(node(''), true)"), " Flow Gray");
  EXPECT_EQ(after("UI.SetGray(node(''), false)"), " Flow");

  // The gray calls above covered this sprite too and had to spare it. Naming it directly in
  // SetFlow does give it an effect.
  EXPECT_FALSE(At("ReleaseMask2")->GetComponent<UIEffect>());
  RunLua("UI.SetFlow(node('ReleaseMask2'), true)");
  EXPECT_TRUE(At<UIEffect>("ReleaseMask2").isFlow);
}

TEST_F(UILuaHelperTest, LoadsCallBackOnceWhetherOrNotTheResourceExists) {
  InstallPackage({{"ui/skin.yaml", "TextureWidget: {texture: dot}"}, {"effect/glint.yaml", "{}"}});
  Show("/Model: {MeshRenderer: {mesh: cube, materials: {shader: Unlit}}}");
  RunLua(R"(
    for _, name in ipairs{"skin", "nothing"} do UI.SetShaderTexture(node("Model"), "_MainTex", name, note(name)) end
    for _, name in ipairs{"glint", "none"} do UI.LoadFX(name, function(copy) note(copy and copy.name or "nil")() end) end
    UI.PlayUIFX("", 1, nil, false, function(instance) note("empty:" .. tostring(instance))() end))");
  StepSeconds(1);
  // Loads may finish in any order, so the labels are sorted first. table.sort returns nothing,
  // which makes `or` go on to the joined string.
  EXPECT_EQ(Eval<std::string>("table.sort(notes) or table.concat(notes, ' ')"),
            "empty:nil glint(Clone) nil nothing skin");
  EXPECT_GT(Eval<int>("node('Model'):GetComponent(Renderer).material.mainTexture.width"), 1);
  log.Take("nothing");
  log.Take("none");
}

TEST_F(UILuaHelperTest, AScreenshotHasTheCamerasShapeAndReplacesTheLast) {
  const Ref<Camera> lens = camera->GetComponent<Camera>();
  // The 32 by 32 picture comes first, so the size read from the file shows that the later shot is
  // the one kept. Only a width is given for that one; the height follows from the 1280 by 720
  // view: 640 * 720 / 1280 = 360.
  UILuaHelper::BuildScreenShotImageBytes(lens, 32, 32, true);
  EXPECT_EQ(UILuaHelper::BuildScreenShotImagePath(lens, 640), Folders::Writable() + "/ScreenShot.jpg");
  const Image saved = Image::Decode(ReadFile(Folders::Writable() + "/ScreenShot.jpg")).value();
  EXPECT_EQ(std::pair(saved.Width(), saved.Height()), std::pair(640, 360));
  EXPECT_FALSE(lens->targetTexture);
}

TEST_F(UILuaHelperTest, TheBatteryLevelNeverFails) {
  struct Phone : PhoneHost {
    std::string CallStatic(std::string_view, std::string_view, const std::vector<std::string>&) override { return {}; }
    BatteryReport ReadBattery() override { return report; }
    BatteryReport report;
  };
  // Has to come before Install: with no host the level is 0 and the failure is logged.
  EXPECT_EQ(Eval<float>("UI.GetBatteryLevel()"), 0);
  EXPECT_EQ(log.Take("Failed to read android battery power; "), 1);

  const auto phone = std::make_shared<Phone>();
  PhoneHost::Install(phone);
  phone->report = {37, 100};
  EXPECT_EQ(UILuaHelper::GetBatteryLevel(), 0.37f);
  // `phone` still points to the installed host, so changing its report is enough. A scale of -1
  // cannot be divided by sensibly, and the answer is then 0.5 instead of -37.
  phone->report.scale = -1;
  EXPECT_EQ(UILuaHelper::GetBatteryLevel(), 0.5f);
}

using UILuaHelperPickingTest = WithTouches<HeroTest>;

TEST_F(UILuaHelperPickingTest, TheTouchedHeroIsPickedThroughScenery) {
  const Ref<Player> hero = MakeSelf();
  const auto lens = MakeObject("{position: [0, 1, -10], Camera: }")->GetComponent<Camera>();
  GameMainCamera::Instance().SetCamera(lens, nullptr);
  // Lies on the camera's line of sight, 7 units ahead, so a pick that stopped at the first
  // collider would return nothing.
  MakeObject("{position: [0, 1, -3], BoxCollider: }");

  // This touch is near the left edge and misses the hero; the next one is at the centre of the
  // screen. The pick depends on the latest touch, and asking again without a new one gives the
  // same hero.
  Tap(Vector2{100, 360});
  EXPECT_FALSE(UILuaHelper::PickPlayer());
  Tap(Vector2{640, 360});
  ASSERT_TRUE(UILuaHelper::PickPlayer());
  EXPECT_EQ(UILuaHelper::PickPlayer(), hero->playerData.luaData);
}

}  // namespace
}  // namespace quillmoor
