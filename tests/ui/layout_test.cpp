/*
 * Checks how lists, screen edges, texts and the avatar stage are laid out, and how objects are
 * looked up by path. The WrapContentTest tests build a scrolling list of a few reused items and
 * follow which real index each one stands for. The AutoFitTest tests set a screen size and an
 * answer from the phone, then read the anchors of a frame and the width of the root. The rest lay
 * out texts and the avatar stage and pass links and actions between C++ and Lua.
 */
#include "engine/host/phone_host.hpp"
#include "engine/host/screen.hpp"
#include "engine/host/settings.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "engine/widgets/text/rich_text.hpp"
#include "framework/lua_function_helper.hpp"
#include "support/screen_test.hpp"
#include "ui/layout/ui_auto_fit.hpp"
#include "ui/layout/ui_wrap_content.hpp"
#include "ui/ui_utils.hpp"
#include "ui/widgets/html_manager.hpp"
#include "ui/widgets/ui_avatar.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Five items of 100 units in a view of 300, which starts on the first three.
class WrapContentTest : public ScreenTest {
 protected:
  // The list starts 100 units above the middle, or left of it, so that the first item fills the
  // first place of the view. The callback is set before any test steps a frame, so it can hear of
  // the first layout too.
  void MakeList(const std::string& fields, const std::string& movement = "Vertical") {
    std::string yaml =
        "/View:\n  Panel: {clipping: Soft, clipRegion: [0, 0, 300, 300]}\n  ScrollView: {movement: " + movement +
        "}\n  /List:\n    position: " + (movement == "Vertical" ? "[0, 100, 0]" : "[-100, 0, 0]") +
        "\n    UIWrapContent: {" + fields + "}\n";
    for (const char* name : {"a", "b", "c", "d", "e"}) yaml += Format("    /{0}: {{Widget: , FlatCollider: }}\n", name);
    screen = MakeScreen(yaml);
    list = At("View/List")->GetComponent<UIWrapContent>();
    list->onInitializeItem = [this](Ref<SceneObject> item, int wrapIndex, int realIndex) {
      rows[item->GetName()] = realIndex;
      last = {wrapIndex, realIndex};
    };
  }

  void ScrollDown(int units) {
    // Moves by a fifth of an item at a time, and rounds up when the distance isn't a multiple of
    // 20.
    for (int moved = 0; moved < units; moved += 20) At<ScrollView>("View").MoveRelative({0, 20});
  }

  /// The real indices of the active items whose middles are inside the view, from the top, with their heights there.
  std::vector<std::pair<int, int>> InView() const {
    // The map sorts by real index. An item that was switched off keeps its entry in rows, so its
    // active state has to be checked as well as its height.
    std::map<int, int> heights;
    for (const auto& [name, realIndex] : rows) {
      const Ref<SceneObject> item = At("View/List/" + name);
      const int y = Math::RoundToInt(ScreenPositionOf(*item).y) - 360;
      if (item->IsActiveSelf() && std::abs(y) < 150) heights[realIndex] = y;
    }
    return {heights.begin(), heights.end()};
  }

  Ref<UIWrapContent> list;
  // The last real index reported for each item, by its name at that time. Entries are overwritten
  // but not removed.
  std::map<std::string, int> rows;
  std::pair<int, int> last;
};

TEST_F(WrapContentTest, ItemsThatFallBehindComeRoundUntilTheRangeEnds) {
  MakeList("maxIndex: 9");
  Step();
  EXPECT_THAT(InView(), ElementsAre(Pair(0, 100), Pair(1, 0), Pair(2, -100)));
  ScrollDown(160);
  // Five items cover 500 units. Item a began at 100 and is now at 260, past the half of 250, so it
  // moves to the far end as index 0 + 5.
  EXPECT_THAT(last, Pair(0, 5));
  // Neither end of the range is in sight, so the view may scroll on freely. At index 9 it is held
  // within the panel again.
  EXPECT_FALSE(At<ScrollView>("View").restrictWithinPanel);

  ScrollDown(540);
  // After 700 units index 8 is in the middle. Index 5 is at 300 and would come round as 10, but
  // the range ends at 9.
  EXPECT_THAT(InView(), ElementsAre(Pair(7, 100), Pair(8, 0), Pair(9, -100)));
  EXPECT_THAT(last, Pair(4, 9));
  EXPECT_TRUE(At<ScrollView>("View").restrictWithinPanel);
}

TEST_F(WrapContentTest, SortingByNameLaysTheItemsOutAnew) {
  MakeList("maxIndex: 9");
  At("View/List/a")->SetName("z");
  Step();
  // The first layout goes by the order of the children, whatever their names. Only the call below
  // sorts them, and then z is fifth, at -4 * 100.
  EXPECT_EQ(rows["z"], 0);
  list->SortAlphabetically();
  EXPECT_THAT(rows, ElementsAre(Pair("b", 0), Pair("c", 1), Pair("d", 2), Pair("e", 3), Pair("z", 4)));
  EXPECT_EQ(PlaceOf("View/List/z").y, -400);
}

TEST_F(WrapContentTest, AParallaxLayerMovesByItsShareOfTheScroll) {
  Show(R"(
/View: {Panel: , ScrollView: }
/Hills: {position: [10, 0, 0], UIFollowScrollView: {scrollview: /View, strength: 0.5}}
)");
  At<Transform>("View").SetLocalPosition({-200, 0, 0});
  Step();
  // The scroll of -200 times the strength 0.5 is -100, added to the starting place of 10.
  EXPECT_EQ(PlaceOf("Hills").x, -90);
}

TEST_F(WrapContentTest, FocusingCentresAnItemButShowsNothingBeyondTheEnds) {
  MakeList("maxIndex: 999");
  list->FocusByRealIndex(3);
  // Focusing twice before the first frame leaves the last one in force.
  list->FocusByRealIndex(500);
  Step();
  EXPECT_THAT(InView(), ElementsAre(Pair(499, 100), Pair(500, 0), Pair(501, -100)));
  list->FocusByRealIndex(999);
  // In the middle, 999 would leave an empty place below it, so it stops in the last place. Index 0
  // likewise stays in the first.
  EXPECT_THAT(InView(), ElementsAre(Pair(997, 100), Pair(998, 0), Pair(999, -100)));
  list->FocusByRealIndex(0);
  const auto top = ElementsAre(Pair(0, 100), Pair(1, 0), Pair(2, -100));
  EXPECT_THAT(InView(), top);

  // An index past the range and an item size of 0 are both refused: the view stays at the top. The
  // log below has only the message for -1, so these two are refused silently.
  list->FocusByRealIndex(1000);
  list->itemSize = 0;
  list->FocusByRealIndex(40);
  EXPECT_THAT(InView(), top);
  EXPECT_EQ(list->GetFocusedLocalPosition(-1), Vector3::zero);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("UIWrapContent.GetFocusMovePosition error realIndex: -1"));
}

TEST_F(WrapContentTest, AReversedListCountsTheOtherWayAndLeavesItsHeaderAlone) {
  MakeList("reverseDirection: true, childStartIndex: 1", "Horizontal");
  Step();
  // With childStartIndex at 1, the first child is a header that gets no index and is not reported.
  EXPECT_FALSE(rows.contains("a"));
  EXPECT_EQ(PlaceOf("View/List/d").x, 200);
  EXPECT_EQ(rows.at("d"), -2);
  // Index i lies at -100 * i. Item d, the third after the header, is at 200 and therefore has
  // index -2, and index 3 would be at -300.
  EXPECT_EQ(list->GetLocalPositionByRealIndex(3).x, -300);
}

TEST_F(WrapContentTest, APressedItemIsNeverCulled) {
  MakeList("maxIndex: 4");
  Step();
  Press(At("View/List/a"));
  ScrollDown(1000);
  // Both items are far out of view after 1000 units, but only b is switched off. Doing the same to
  // a would take the pressed object from under the finger.
  EXPECT_TRUE(At("View/List/a")->IsActiveSelf());
  EXPECT_FALSE(At("View/List/b")->IsActiveSelf());
}

class AutoFitTest : public ScreenTest {
 protected:
  // Gives the same answer whatever is called, so a test decides the insets by the string alone.
  struct Phone : PhoneHost {
    explicit Phone(std::string answer) : answer(std::move(answer)) {}
    std::string CallStatic(std::string_view, std::string_view, const std::vector<std::string>&) override {
      return answer;
    }
    std::string answer;
  };

  AutoFitTest() {
    // The insets are kept from one showing to the next, so those of an earlier test have to be
    // forgotten first.
    UIAutoFit::ForgetFrameConfig();
    Screen::Reset(2400, 1080, 480);
  }

  void UseRows(const std::string& rows) {
    // The rows are matched against this model name, so it is set before the table is loaded.
    Settings::Set("device.model", "Acme Notch 7");
    InstallPackage({{"config/uiFrameFit.csv",
                     "matchRegex,minAspectRatio,fitMode,leftOffset,rightOffset,topOffset,bottomOffset\n" + rows}});
    LoadConfiguration();
  }

  /// Left, right, top and bottom.
  std::vector<float> FitFrame() {
    Show(
        "{UIAutoFit: , /Frame: {Widget: {leftAnchor: [/, 0], rightAnchor: [/, 1], topAnchor: [/, 1], bottomAnchor: [/, "
        "0]}}}");
    // Shown a second time before reading, so that insets added on top of the last ones would show
    // up in the numbers.
    ShowAgain("");
    const Widget& frame = At<Widget>("Frame");
    return {frame.leftAnchor.relative, frame.rightAnchor.relative, frame.topAnchor.relative,
            frame.bottomAnchor.relative};
  }

  static auto Are(std::vector<float> places) { return testing::Pointwise(testing::FloatNear(1e-5f), places); }
};

TEST_F(AutoFitTest, TheHostsLargerSideInsetPullsInBothSidesOfAWidenedDesign) {
  PhoneHost::Install(std::make_shared<Phone>(R"({"left": 0, "right": 80, "top": 0, "bottom": 54})"));
  // The right inset is 80 / 2400 = 1/30 and is used on both sides, although the left one is 0. The
  // bottom is 54 / 1080 = 0.05.
  EXPECT_THAT(FitFrame(), Are({1 / 30.0f, 29 / 30.0f, 1, 0.05f}));
  // The design stays 720 high and widens with the screen: 720 * 2400 / 1080 = 1600. On the 4:3
  // screen below it doesn't go under 1280.
  EXPECT_EQ(At<WidgetRoot>("").manualWidth, 1600);

  Screen::Reset(1024, 768);
  FitFrame();
  EXPECT_EQ(At<WidgetRoot>("").manualWidth, 1280);
}

TEST_F(AutoFitTest, TheInsetsAreAskedForOnceUntilForgotten) {
  const auto answer = [](int right) {
    PhoneHost::Install(std::make_shared<Phone>(Format(R"({{"left": 0, "right": {0}, "top": 0, "bottom": 0}})", right)));
  };
  answer(80);
  EXPECT_THAT(FitFrame(), Are({1 / 30.0f, 29 / 30.0f, 1, 0}));
  answer(0);
  // The host now says 0, but the kept insets still count until ForgetFrameConfig is called.
  EXPECT_THAT(FitFrame(), Are({1 / 30.0f, 29 / 30.0f, 1, 0}));
  UIAutoFit::ForgetFrameConfig();
  EXPECT_THAT(FitFrame(), Are({0, 1, 1, 0}));
}

TEST_F(AutoFitTest, AWidenedDesignFollowsTheWindowThatNarrowsAgain) {
  Show("{UIAutoFit: }");
  const WidgetRoot& root = At<WidgetRoot>("");
  EXPECT_EQ(root.manualWidth, 1600);

  // 1280 by 720 fits a window of 16:9 exactly; one of 1000 by 860 shows the whole width, 1280 * 860 / 1000 high.
  for (const auto [width, height, activeHeight] : {std::tuple{1280, 720, 720}, {1000, 860, 1101}, {2560, 1080, 720}}) {
    Screen::WindowResized(width, height);
    Step();
    EXPECT_EQ(root.GetActiveHeight(), activeHeight) << width << "x" << height;
  }
  // The last window was 2560 by 1080, and 720 * 2560 / 1080 is 1706.7, rounded to 1707.
  EXPECT_EQ(root.manualWidth, 1707);
}

TEST_F(AutoFitTest, AnIncompleteAnswerFallsBackToTheFirstRowThatMatchesTheModel) {
  // Only one of the four sides is given, so the whole answer is dropped, left inset included.
  PhoneHost::Install(std::make_shared<Phone>(R"({"left": 10})"));
  UseRows("Other,0,0,0.2,0,0,0\nNotch [0-9],2,1,40,0,-30,0\nAcme,0,0,0.3,0,0,0\n");
  // The second row is the first to match. Its 40 comes out as 120 of 2400 pixels, 0.05, and its
  // -30 as 90 of 1080, 1/12 off the top, which is three pixels to a unit on this screen.
  EXPECT_THAT(FitFrame(), Are({0.05f, 1, 11 / 12.0f, 0}));
  EXPECT_EQ(log.Take(" use device screen area failed: \n"), 1);

  Screen::Reset(1920, 1080);
  // 1920 / 1080 is 1.78, under the row's 2. The Acme row would match too but isn't tried: the
  // first match by name settles it.
  EXPECT_THAT(FitFrame(), Are({0, 1, 1, 0})) << "narrower than the row's least aspect";
}

using LayoutTest = ScreenTest;

TEST_F(LayoutTest, RichTextsSizeAndPlaceTheirFramesAndSendLinksToTheScripts) {
  SetGlobal("html", facade->AddManager<HTMLManager>(ManagerName::HTMLManager));
  Show(R"(
/Tip: {position: [10, 20, 0]}
/Text: {RichText: , AutoPositionByHTML: {html: /Text, anchorTarget: /Tip, anchorX: Center, anchorY: Bottom}}
/Back: {Widget: {height: 7}, AutoSizeByHTML: {html: /Text, ignoreHeight: true}}
)");
  At<RichText>("Text").SetText("<a href='item:7'>A fine sword</a>");
  const Vector2 size = At<RichText>("Text").GetTextSize();
  // The text is placed by its top left corner. To centre it on the tip it moves left by half its
  // width, and to rest on it with its bottom edge it moves up by its height.
  EXPECT_TRUE(Near(PlaceOf("Text"), {10 - size.x / 2, 20 + size.y, 0}));
  // The width is the text's, rounded down, plus 20. The height stays at 7 because of ignoreHeight.
  EXPECT_EQ(At<Widget>("Back").GetLocalArea().Size(), (Vector2{20 + std::floor(size.x), 7}));

  // The second listener has to replace the first, which would raise an error when the link is
  // tapped.
  RunLua("html:SetLinkListener(error); html:SetLinkListener(function(link) clicked = link end)");
  Step();
  Tap(At("Text"));
  EXPECT_EQ(Eval<std::string>("clicked"), "item:7");
}

TEST_F(LayoutTest, ObjectsAreFoundInTheScriptsScreensOrElseUnderAnyRoot) {
  Show("/Bag: {/Slot: {}}");
  screen->SetName("Inventory(Clone)");
  // The screen is found although its name ends in (Clone).
  EXPECT_EQ(UIUtils::FindUIObject("Inventory", "Bag/Slot", true, true), At("Bag/Slot"));
  EXPECT_FALSE(UIUtils::FindUIObject("Shop", "Bag/Slot", true, false));
  EXPECT_FALSE(UIUtils::FindUIObject("", "", true, true));

  SetGlobal("bag", At("Bag"));
  // The list holds a string besides the object, and the search has to pass over it.
  RunLua("LuaFunctionHelper.GetLoadedUIObjects = function() return {'junk', bag} end");
  At("Bag")->SetActive(false);
  // With the third argument false, the search includes inactive objects. The same path with true
  // finds nothing.
  EXPECT_EQ(UIUtils::FindUIObject("", "Slot", false, true), At("Bag/Slot"));
  EXPECT_FALSE(UIUtils::FindUIObject("", "Slot", true, false));
  // The path starts below the loaded object, so Bag isn't found inside itself. The fourth argument
  // asks for the error, the only one logged: an empty path fails without a word.
  EXPECT_FALSE(UIUtils::FindUIObject("", "Bag/Slot", false, true));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[UI] Cannot find ui: Bag/Slot"));
}

TEST_F(LayoutTest, TheAvatarStageTakesTheNearestAspectsPlaceAndGlidesBetweenPoses) {
  Screen::Reset(2340, 1080);
  screen = MakeObject(R"(
scale: 0.5
/Stage:
  UIAvatarTransform:
    configs: [{resolution: [16, 9], position: [1, 0, 0]}, {resolution: [2, 1], position: [2, 0, 0]}, {resolution: [13, 0]}]
  UIAvatarBehavior:
    actions:
      - {name: Far, camera: {position: [0, 1, -5]}, avatar: {rotationY: 20}}
      - {name: Face, camera: {smoothTime: 0.2, position: [0, 2, -1]}, avatar: {smoothTime: 0.2, rotationY: 340}}
  /CameraRoot: {/Eye: {Camera: }}
  /AvatarRoot: {}
)");
  // The screen's aspect is 2.17, nearest to 2:1. The entry with a height of 0 must not win. The
  // place is meant in world terms, and the scale of 2 undoes the parent's 0.5.
  EXPECT_TRUE(Near(At<Transform>("Stage").GetPosition(), {2, 0, 0}));
  EXPECT_TRUE(Near(At<Transform>("Stage").GetLocalScale(), {2, 2, 2}));

  SetGlobal("stage", At("Stage")->GetComponent<UIAvatarBehavior>());
  const auto yaw = [&] { return Math::DeltaAngle(0, At<Transform>("Stage/AvatarRoot").GetLocalEulerAngles().y); };
  // The script counts actions from 1, so this is Far. With true the pose is there at once, before
  // any frame.
  RunLua("stage:ExecuteAction(stage.actions[1].name, true)");
  EXPECT_TRUE(Near(PlaceOf("Stage/CameraRoot/Eye"), {0, 1, -5}));
  RunLua("stage:ExecuteAction('Face', false)");
  Step(5);
  // The yaw is minus rotationY, so the turn goes from -20 to 20, as 340 is the same as -20. That
  // is 40 degrees through 0, not 320 the other way.
  EXPECT_NEAR(yaw(), 9.4f, 0.3f) << "the short way, through 0";
  StepSeconds(2);
  EXPECT_TRUE(Near(PlaceOf("Stage/CameraRoot/Eye"), {0, 2, -1}));

  RunLua("stage:ExecuteAction('Far', false); stage:ExecuteAction('Bow', false)");
  Step(5);
  // An unknown name is only logged and doesn't disturb the action before it. Far has no smoothTime
  // and has arrived after five frames.
  EXPECT_NEAR(yaw(), -20, 0.01f);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No action match with name: Bow"));
}

}  // namespace
}  // namespace quillmoor
