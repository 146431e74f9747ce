/*
 * Tests the window and what reaches a program through it: clicks, keys, fingers, resizing,
 * minimising and closing. RealWindow drives a window on a virtual display from outside, so its
 * effects arrive late and are awaited with WaitUntil. Offscreen feeds events in directly and then
 * steps a fixed number of frames. DebugPanel serves both by recording what its controls and the
 * pause hook report. Two further tests check that a missing driver or display makes the window's
 * constructor throw.
 */
#include <SDL.h>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/graphics/debug/log_viewer.hpp"
#include "engine/host/application.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/screen.hpp"
#include "support/graphics_test.hpp"
#include "support/virtual_display.hpp"

namespace engine {

class DebugPanel : public Component {
 public:
  void DebugGui() override {
    DebugGui::Box({200, 100, 150, 60}, "Panel 据点");
    DebugGui::Label({204, 124, 140, 30}, "Clicks: " + std::to_string(clicks), Color::yellow);
    // Button's answer is added as 0 or 1, so a click that were reported in two frames would be
    // counted twice.
    clicks += DebugGui::Button({10, 10, 80, 40}, "Press");
    flag = DebugGui::Toggle({10, 60, 80, 20}, "Flag", flag);
  }

  void PauseChanged(bool paused) override { pauses.push_back(paused); }

  std::vector<int> pauses;
  int clicks = 0;
  bool flag = false;
};
ENGINE_TYPE(DebugPanel, Component) {}

namespace {

class RealWindow : public WorldTest {
 protected:
  void Drive(const std::string& commands) { display.Drive("Under test", commands); }

  // Must be declared before the window: members are built in order and destroyed in reverse, so
  // the display is there for the window's whole life.
  VirtualDisplay display;
  Window window{{.title = "Under test", .width = 400, .height = 300}};
};

TEST_F(RealWindow, TakesClicksAndKeysFollowsAResizeAndQuitsWhenClosed) {
  const auto panel = Make<DebugPanel>();
  const auto corner = Make<Camera>();
  corner->rect = {0.5f, 0, 0.5f, 0.25f};
  corner->backgroundColor = {1, 0.4f, 0};
  // Half the window's 400 by 300, so window and screen positions differ by a factor of two.
  Screen::SetResolution(200, 150);
  Step(2);
  Drive("mousemove --window %1 100 60 click 1");
  ASSERT_TRUE(WaitUntil([&] { return panel->clicks == 1; }));
  // Window position (100, 60) is (50, 30) on the screen, inside the button. Input counts y from
  // the bottom, hence 150 - 30 = 120.
  EXPECT_LT(Distance(Input::MousePosition(), {50, 120}), 1.0f);

  Drive("windowfocus --sync %1 keydown --window 0 w");
  ASSERT_TRUE(WaitUntil([] { return Input::GetKey(KeyCode::W); }));
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  Drive("keyup --window 0 w windowsize %1 800 400");
  ASSERT_TRUE(WaitUntil([] { return Screen::WindowWidth() == 800; }));
  Step();
  // The scale of one half outlives the resize: 800 by 400 becomes 400 by 200.
  EXPECT_EQ(Graphics::CaptureScreen().Width(), 400);
  EXPECT_EQ(Graphics::CaptureScreen().Height(), 200);
  // The camera fills the right half of the lowest quarter, rows 300 to 399 from the top. Its 0.4
  // green is 102, or 0x66; the place above it is covered by no camera and stays black.
  EXPECT_TRUE(WaitUntil([&] { return display.PixelAt("Under test", 790, 390) == 0xFF6600; }));
  EXPECT_EQ(display.PixelAt("Under test", 790, 10), 0u);

  display.AskToClose("Under test");
  EXPECT_TRUE(WaitUntil(Application::IsQuitRequested));
  EXPECT_EQ(Application::ExitCode(), 0);
}

TEST(MissingDriver, IsOneClearLine) {
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nowhere", 1);
  EXPECT_THAT([] { Window window({.offscreen = true}); },
              testing::ThrowsMessage<WindowError>(
                  testing::AllOf(testing::StartsWith("No graphics driver"), testing::Not(testing::HasSubstr("\n")))));
  EXPECT_FALSE(Graphics::IsAvailable());
}

class Offscreen : public GraphicsTest {
 protected:
  Offscreen() : GraphicsTest(640, 360) {}

  /// From the top left corner, as the debug GUI counts.
  void Click(float x, float y) {
    // Input counts y from the bottom, so the height is turned round here.
    Input::SendMouseMove({x, Screen::Size().y - y});
    Input::SendMouseButton(0, true);
    Input::SendMouseButton(0, false);
    // Press and release were sent together but show in successive frames, so one step would not be
    // enough.
    Step(3);
  }

  static void PushFinger(SDL_EventType type, SDL_FingerID id, float x, float y) {
    // SDL gives finger positions as fractions of the window from its top left corner.
    // SDL_PushEvent copies the event, so a local one will do.
    SDL_Event event{.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}};
    SDL_PushEvent(&event);
  }
};

TEST_F(Offscreen, FingersGetSmallIdsAndScreenPositions) {
  PushFinger(SDL_FINGERDOWN, 900, 0.25f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 901, 0.5f, 1);
  Step();
  ASSERT_EQ(Input::Touches().size(), 2u);
  // 0.25 * 640 = 160, and 0.25 from the top is (1 - 0.25) * 360 = 270 from the bottom.
  EXPECT_EQ(Input::Touches()[0].position, (Vector2{160, 270}));
  EXPECT_EQ(Input::Touches()[1].fingerId, 1);

  PushFinger(SDL_FINGERUP, 900, 0.25f, 0.25f);
  // Finger 902 takes over id 0, which 900 gave up. It begins in the second step, once the ended
  // touch has gone, and stands behind 901 in the list.
  PushFinger(SDL_FINGERDOWN, 902, 0, 0);
  Step(2);
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[1].fingerId, 0);
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Began);
}

TEST_F(Offscreen, MinimisingPausesAndOnlyComingBackResumes) {
  const auto panel = Make<DebugPanel>();
  // The first event finds nothing paused and must report nothing. Maximising after minimising
  // counts as coming back.
  for (const Uint8 change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}) {
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = change}};
    SDL_PushEvent(&event);
  }
  Step();
  EXPECT_THAT(panel->pauses, testing::ElementsAre(true, false));
}

TEST(UnreachableDisplay, IsRefusedRatherThanDrawnOffscreen) {
  unsetenv("SDL_VIDEODRIVER");
  setenv("WAYLAND_DISPLAY", "/nowhere", 1);
  setenv("DISPLAY", "/nowhere", 1);
  EXPECT_THROW(Window window({}), WindowError);
}

TEST_F(Offscreen, DebugControlsAnswerClicksOnlyInsideTheirAreas) {
  const auto panel = Make<DebugPanel>();
  // Called outside the DebugGui hook, a control only answers false.
  EXPECT_FALSE(DebugGui::Button({10, 10, 80, 40}, "Outside the hook"));
  Step(2);
  // Misses the button, the toggle and the box, which ends at y = 160.
  Click(300, 300);
  EXPECT_FALSE(DebugGui::WantsMouse());
  Click(50, 30);
  EXPECT_TRUE(DebugGui::WantsMouse());
  Click(18, 68);
  EXPECT_EQ(panel->clicks, 1);
  EXPECT_TRUE(panel->flag);
  // A point just inside the button's corner; the picture's rows count from the bottom.
  EXPECT_GT(DrawFrame().GetPixel(14, 360 - 14).b, 0.3f);
}

TEST_F(Offscreen, LogViewerShowsTheLatestMessagesWhileItIsOn) {
  const auto viewer = Make<LogViewer>();
  viewer->startOpen = true;
  const auto receiver = viewer->GetObject().AddComponent<LogReceiver>();
  // Switched off while the capacity is set, so the receiver starts listening with room for two
  // entries.
  receiver->SetEnabled(false);
  receiver->capacity = 2;
  receiver->SetEnabled(true);
  Log::Info("Dropped for want of room");
  Log::Info("100%s plain");
  Log::Warning("Twice");
  Log::Warning("Twice");
  ASSERT_EQ(receiver->Entries().size(), 2u);
  // The repeated warning joins the entry before it, so the two places hold "100%s plain" and
  // "Twice", and the first message is dropped.
  EXPECT_EQ(receiver->Entries().back().repeats, 2);

  const auto showsAWarning = [&] {
    Step(2);
    const Image picture = DrawFrame();
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        // Strong red with little blue picks out the warning's colour; white text fails on its
        // blue.
        if (const Color pixel = picture.GetPixel(x, y); pixel.r > 0.9f && pixel.b < 0.4f) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(showsAWarning());
  viewer->showWarnings = false;
  EXPECT_FALSE(showsAWarning());
  viewer->GetObject().SetActive(false);
  Log::Info("Unheard");
  EXPECT_EQ(receiver->Entries().back().text, "Twice");
}

}  // namespace
}  // namespace engine
