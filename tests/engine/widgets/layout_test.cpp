/*
 * Builds widget trees from YAML and checks where tables, grids and scroll views put their
 * contents. The tests then step frames, send touches or call the components, and read local or
 * screen positions back. The screen is 1280 by 720 with its centre at (640, 360) and y pointing
 * up, and the expected numbers rest on that.
 */
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/layout/center_on_child.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "support/near.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

using LayoutTest = WidgetTest;

TEST_F(LayoutTest, ATableSizesItsCellsByTheirWidgets) {
  Show(R"(
/Table:
  Table: {columns: 2, padding: [5, 1]}
  /A: {Widget: {width: 40, height: 20}}
  /Off: {active: false, Widget: {}}
  /B: {Widget: {width: 10, height: 60, pivot: TopLeft}}
  /C: {scale: 2, Widget: {width: 30, height: 10}}
)");
  // The inactive Off takes no cell. C counts with its scale, 60 by 20, so the first column is 60 +
  // 2 * 5 = 70 wide and B starts at 70 + 5. The first row is 60 + 2 * 1 = 62 high, which puts C's
  // centre at -(62 + 1 + 10) = -73.
  EXPECT_TRUE(Near(At<Transform>("Table/A").GetLocalPosition(), {25, -11, 0}));
  EXPECT_TRUE(Near(At<Transform>("Table/B").GetLocalPosition(), {75, -1, 0}));
  EXPECT_TRUE(Near(At<Transform>("Table/C").GetLocalPosition(), {35, -73, 0}));
}

TEST_F(LayoutTest, AGridRepositionsWhenAsked) {
  Show(R"(
/Grid:
  Grid: {arrangement: Vertical, maxPerLine: 2, cellWidth: 50, cellHeight: 20, sorting: Alphabetic, pivot: Center}
  /C: {}
  /B: {}
  /A: {}
)");
  // Sorted by name, A and B fill the first column and C starts the second. Centring then shifts
  // them all by (-25, 10).
  EXPECT_TRUE(Near(At<Transform>("Grid/B").GetLocalPosition(), {-25, -10, 0}));
  EXPECT_TRUE(Near(At<Transform>("Grid/C").GetLocalPosition(), {25, 10, 0}));

  int calls = 0;
  At<Grid>("Grid").onReposition = [&] { ++calls; };
  At("Grid/A")->SetActive(false);
  At<Grid>("Grid").RequestReposition();
  // The request waits for a later frame, and three frames still make one call.
  EXPECT_EQ(calls, 0);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Near(At<Transform>("Grid/C").GetLocalPosition(), {0, -10, 0}));
}

/// Ten rows of 100 in a view 300 high.
class ScrollTest : public WidgetTest {
 protected:
  // The view's top edge is at 360 + 150 = 510, so the first row's centre starts at 460. The rows
  // are 1000 high together, which leaves 700 to scroll.
  ScrollTest() {
    std::string yaml = R"(
/Bar: {position: [300, 0, 0], Widget: {width: 20, height: 300}, FlatCollider: {}, ScrollBar: {direction: TopToBottom}}
/View:
  Panel: {clipping: Soft, clipRegion: [0, 0, 200, 300]}
  ScrollView: {movement: Vertical, verticalScrollBar: Bar}
  /Rows:
    Grid: {arrangement: Vertical, cellHeight: 100}
)";
    for (int i = 0; i < 10; ++i) {
      yaml += Format("    /Row{0}: {{Widget: {{}}, FlatCollider: {{}}, Button: {{}}, ScrollDragArea: {{}}}}\n", i);
    }
    Show(yaml);
    view = At<ScrollView>("View");
  }

  /// How far the top row has left the top of the view.
  float Scrolled() { return ScreenPositionOf(*At("View/Rows/Row0")).y - 460; }

  Ref<ScrollView> view;
};

TEST_F(ScrollTest, ContentFollowsTheFingerInsideAWindowThatStaysPut) {
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  int clicks = 0;
  int clipMoves = 0;
  At<Button>("View/Rows/Row2").onClick += [&] { ++clicks; };
  At<Panel>("View").onClipMove = [&](Ref<Panel>) { ++clipMoves; };

  Press(At("View/Rows/Row2"));
  MoveBy({40, 140}, 4);
  // Holding still lets the momentum die, so that the release does not fling the rows past 140.
  StepSeconds(0.5f);
  Release();
  StepSeconds(1);
  EXPECT_NEAR(Scrolled(), 140, 0.01f);
  EXPECT_TRUE(Near(At<Panel>("View").GetWorldCorners()[0] * 360, {-100, -150, 0}, 0.01f));
  EXPECT_EQ(clipMoves, 4);
  EXPECT_EQ(clicks, 0);
  // 140 of the 700 that can scroll, and 300 visible of 1000.
  EXPECT_NEAR(At<ScrollBar>("Bar").GetValue(), 0.2f, 1e-4f);
  EXPECT_NEAR(At<ScrollBar>("Bar").GetBarSize(), 0.3f, 1e-4f);
}

TEST_F(ScrollTest, AFlingCoastsAndTheEndsSpringBack) {
  Time::SetScale(0);
  Vector2 momentum;
  view->onDragFinished = [&] { momentum = view->GetMomentum(); };
  Drag(At("View/Rows/Row2"), {0, 200}, 10);
  EXPECT_NEAR(momentum.y, 1000, 20);
  StepSeconds(3);
  EXPECT_NEAR(Scrolled(), 200 + 250, 15);

  Press({640, 300});
  MoveBy({0, 200}, 2);
  Release();
  StepSeconds(3);
  EXPECT_NEAR(Scrolled(), 700, 0.2f);

  view->ResetPosition();
  Press({640, 400});
  MoveBy({0, -100}, 10);
  // The first step of 10 counts in full, the nine beyond the end by half: 10 + 9 * 5 = 55.
  EXPECT_NEAR(Scrolled(), -55, 0.01f);
  Release();
  StepSeconds(3);
  EXPECT_NEAR(Scrolled(), 0, 0.2f);
}

TEST_F(ScrollTest, DragAmountBarAndWheelAllMoveIt) {
  view->SetDragAmount(1, 0.5f, false);
  EXPECT_NEAR(Scrolled(), 350, 0.01f);
  EXPECT_NEAR(At<ScrollBar>("Bar").GetValue(), 0, 1e-4f);

  Press({940, 500});  // On the handle, whose travel is 210.
  MoveBy({0, -21});
  Release();
  // 21 of 210 is a tenth, and a tenth of 700 is 70.
  EXPECT_NEAR(Scrolled(), 70, 0.1f);

  Input::SendMouseMove({640, 360});
  Input::SendMouseWheel(-2);
  StepSeconds(3);
  EXPECT_NEAR(Scrolled(), 70 + 120, 6);
}

TEST_F(ScrollTest, ItComesToRestOnAChildWhenAskedTo) {
  const auto centering = At("View/Rows")->AddComponent<CenterOnChild>();
  StepSeconds(2);
  int finishes = 0;
  centering->onFinished = [&] { ++finishes; };

  Press({640, 300});
  MoveBy({0, 170});
  StepSeconds(0.5f);
  Release();
  StepSeconds(2);
  // Row3 was left at 460 - 300 + 170 = 330, nearer to the middle at 360 than Row2 at 430.
  EXPECT_EQ(centering->GetCenteredObject(), At("View/Rows/Row3"));
  EXPECT_NEAR(ScreenPositionOf(*At("View/Rows/Row3")).y, 360, 0.01f);
  EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace engine
