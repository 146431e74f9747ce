/*
 * Opens real windows on a virtual display and drives them from outside with mouse, resize and
 * close requests. Such requests take effect some time later, so the button test polls with
 * WaitUntil before it relies on a result.
 */
#include "engine/host/window.hpp"

#include "engine/graphics/graphics.hpp"
#include "engine/host/application.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/controls/button.hpp"
#include "support/graphics_test.hpp"
#include "support/virtual_display.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

class RealWindowTest : public WidgetTest {
 protected:
  /// From the window's top left corner.
  void ClickAt(int x, int y) { display.Drive("Widgets", Format("mousemove --window %1 {0} {1} click 1", x, y)); }

  // Members are built in order of declaration and destroyed in reverse, so the display is there
  // before the window opens and outlasts it.
  VirtualDisplay display;
  Window window{{.title = "Widgets", .width = 640, .height = 360}};
};

TEST_F(RealWindowTest, TheMousePressesAButtonBeforeAndAfterAResizeAndClosingQuits) {
  Show(R"(
/Corner:
  Sprite: {atlas: Test, spriteName: frame, width: 120, height: 80, rightAnchor: [/, 1], topAnchor: [/, 1]}
  FlatCollider:
  Button: {hoverTint: "#FFFFFF"}
)");
  int clicks = 0;
  At<Button>("Corner").onClick += [&] { ++clicks; };

  // The 120 by 80 sprite covers 60 by 40 pixels in this window, so its centre is 30 from the right
  // and 20 from the top.
  ClickAt(610, 20);
  ASSERT_TRUE(WaitUntil([&] { return clicks == 1; }));

  display.Drive("Widgets", "windowsize %1 960 720");
  ASSERT_TRUE(WaitUntil([] { return Screen::Width() == 960 && Screen::Height() == 720; }));
  Step();
  const Image picture = Graphics::CaptureScreen();
  // The scale follows the width: 960 / 640 * 60 makes the sprite 90 pixels wide and 60 high. Hence
  // 88 from the right edge is inside and 92 outside. Pixel rows count from the bottom, unlike
  // click positions.
  EXPECT_THAT(picture.GetPixel(960 - 88, 720 - 58), IsColor(Color::red));
  EXPECT_THAT(picture.GetPixel(960 - 92, 720 - 58), IsColor(Color::black));
  ClickAt(915, 30);
  ASSERT_TRUE(WaitUntil([&] { return clicks == 2; }));

  display.AskToClose("Widgets");
  EXPECT_TRUE(WaitUntil([] { return Application::IsQuitRequested(); }));
}

TEST(RealWindow, WindowsThatStartTogetherSpreadAcrossTheDisplay) {
  const VirtualDisplay display;  // 1600 wide
  // The spare width is shared out by place: 1600 - 640 leaves 960, so place 1 of 3 starts at 480.
  // A lone window is centred, a place beyond the last is clamped to it, and a window as wide as
  // the display still shifts by 48.
  const struct {
    int width, place, places, left;
  } cases[] = {
      {640, 0, 1, 480}, {640, 0, 2, 0},    {640, 1, 2, 960}, {640, 2, 3, 960},
      {640, 1, 3, 480}, {1280, 1, 2, 320}, {1600, 1, 3, 48}, {640, 5, 2, 960},
  };
  for (const auto& [width, place, places, left] : cases) {
    const Window window{{.title = "Places", .width = width, .height = 360, .place = place, .places = places}};
    EXPECT_EQ(display.Drive("Places", "getwindowgeometry --shell %1 | grep '^X='"), Format("X={0}", left))
        << place << " of " << places << ", " << width << " wide";
  }
}

}  // namespace
}  // namespace engine
