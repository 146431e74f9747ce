/*
 * Tests how queued input events are spread over frames. Send calls only line events up, and each
 * Step takes as many as one frame can show, so that no press, touch or focus change is lost
 * between two frames. The tests send several events at once and then check the state step by step.
 * The last test covers the screen's resolution as the window changes.
 */
#include "engine/host/input/input.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/host/screen.hpp"
#include "support/world_test.hpp"

namespace engine {

class FocusWatcher : public Component {
 public:
  void FocusChanged(bool focused) override { changes.push_back(focused); }

  std::vector<int> changes;
};
ENGINE_TYPE(FocusWatcher, Component) {}

namespace {

using testing::ElementsAre;
using InputTest = WorldTest;

TEST_F(InputTest, ClickWithinOneFrameShowsAsAPressWhereItHappenedAndThenARelease) {
  Input::SendMouseMove({10, 10});
  Input::SendMouseButton(0, true);
  Input::SendMouseButton(0, false);
  Input::SendMouseMove({50, 10});
  Step();
  // The release cannot share a frame with its press, so it waits, and the move behind it waits as
  // well. That is why the position stays at 10 for two frames.
  EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition().x, 10);
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0) || Input::GetMouseButton(7));
  // The move of 40 pixels arrives only now, and the axis counts a tenth of each pixel.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4);
}

TEST_F(InputTest, AutoRepeatIsAPressButNoKeyDown) {
  Input::SendKey(KeyCode::Backspace, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  // A second press without a release is what a held key sends: KeyPresses lists it again, but
  // GetKeyDown does not.
  Input::SendKey(KeyCode::Backspace, true);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_THAT(Input::KeyPresses(), ElementsAre(KeyCode::Backspace));
}

TEST_F(InputTest, TouchGoesThroughEveryPhase) {
  Input::SendTouch(1, TouchPhase::Began, {0, 0});
  Input::SendTouch(1, TouchPhase::Moved, {3, 0});
  Input::SendTouch(1, TouchPhase::Moved, {5, 0});
  Step();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  Step();
  // Both moves fall into one frame, so the delta runs from 0 to 5 and not from 3 to 5.
  EXPECT_EQ(Input::Touches()[0].deltaPosition.x, 5);
  Step();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
  Input::SendTouch(1, TouchPhase::Ended, {5, 0});
  Step();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame, then leaves.
  Step();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, LosingFocusReleasesEverythingAndTellsTheComponents) {
  const auto watcher = Make<FocusWatcher>();
  Input::SendKey(KeyCode::D, true);
  Input::SendTouch(0, TouchPhase::Began, {});
  Input::SendFocus(false);
  Input::SendFocus(true);
  Step();
  // The loss of focus waits a frame, so the key still counts as held here before it is released
  // below.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
  Step();
  EXPECT_THAT(watcher->changes, ElementsAre(false, true));
}

TEST(ScreenTest, ResolutionIsExactUntilTheUserResizesAndThenKeepsTheWindowsShape) {
  Screen::Reset(1920, 1080);
  Screen::SetResolution(1344, 756);
  EXPECT_EQ(Screen::Size(), (Vector2{1344, 756}));
  Screen::WindowResized(1000, 1000);
  // 756 of 1080 is a scale of 0.7, which now applies to both sides of the window.
  EXPECT_EQ(Screen::Size(), (Vector2{700, 700}));
  Screen::SetResolution(1536, 864);
  // The requested height holds, and the width follows from the square window.
  EXPECT_EQ(Screen::Size(), (Vector2{864, 864}));
}

}  // namespace
}  // namespace engine
