/*
 * Exercises the log viewer, memory figures, on-screen error list and server console, first by
 * their state and then by the pixels they draw. Most are components that react to log messages,
 * keys or typed lines, and they need a frame step before the effect shows. Log output raised on
 * purpose is taken from the capture and compared, so that only the expected lines appear.
 */
#include <unistd.h>

#include <thread>

#include "engine/graphics/debug/log_viewer.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/memory.hpp"
#include "foundation/diagnostics/log_manager.hpp"
#include "foundation/diagnostics/profiler_manager.hpp"
#include "foundation/diagnostics/screen_debug.hpp"
#include "foundation/diagnostics/server_console.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "support/content.hpp"
#include "support/graphics_test.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

class Diagnostics : public ScriptTest {
 protected:
  // Includes inactive objects, because the viewer exists while switched off and would otherwise
  // look as if it had not been made.
  static Ref<LogViewer> Viewer() { return SceneObject::GetComponentInScenes<LogViewer>(Inactive::Include); }

  void Press(KeyCode key) {
    Input::SendKey(key, true);
    Input::SendKey(key, false);
    Step(2);
  }
};

TEST_F(Diagnostics, LogViewerIsMadeOnceAndShownOnlyAtTheLogLevel) {
  InstallPackage({{"resources/Prefabs/LogViewer.yaml", "{LogViewer: {startOpen: true}, LogReceiver: {}}"}});
  // Level 2 is Warning, which sets the filter but does not yet create a viewer.
  RunLua("LogManager.Instance:EnableDebugLog(2)");
  EXPECT_EQ(Log::Filter(), LogLevel::Warning);
  EXPECT_FALSE(Viewer());

  // Passing false still creates the viewer from the installed prefab, then leaves both the
  // component and its object off. Setting the Log level afterwards wakes this same instance.
  LogManager::Instance().EnableLogViewer(false);
  const Ref<LogViewer> viewer = Viewer();
  EXPECT_TRUE(viewer->startOpen);
  EXPECT_FALSE(viewer->IsEnabled() || viewer->GetObject().IsActiveSelf());

  LogManager::Instance().EnableDebugLog(LogLevel::Log);
  EXPECT_TRUE(viewer->IsActiveAndEnabled() && viewer->GetComponent<LogReceiver>()->IsActiveAndEnabled());
}

TEST_F(Diagnostics, LowMemoryIsLoggedWithTheFigures) {
  // The manager must exist before the event is raised, since it is what answers with the figures.
  // Anything it logged while starting is then cleared away.
  LogManager::Instance();
  log.TakeAll();
  // The first pair of brackets fetches the event and the second raises it.
  Memory::RunningLow()();
  EXPECT_THAT(log.TakeAll(),
              ElementsAre("======= LOW MEMORY =======",
                          MatchesRegex(R"(\[Profiler\] current Memory \[Total: [0-9]+MB\]  \[Used: [0-9]+MB\])")));

  RunLua("ProfilerManager.LogCurrentMemory()");
  EXPECT_EQ(log.Take("[Profiler] current Memory"), 1);
}

TEST_F(Diagnostics, ScreenListStacksErrorsFromAnyThreadUntilDisabled) {
  Make<DispatcherEx>();
  const auto list = Make<ScreenDebug>();
  Step();
  Log::Warning("warning");
  Log::Error("first");
  // Joining at once fixes the order, so this error is always the later entry in the list.
  std::thread([] { Log::Exception(std::runtime_error("second")); }).join();
  Step();
  list->SetEnabled(false);
  Log::Error("unheard");
  // The log has three errors but the list only two, because a disabled list no longer listens. The
  // warning is left out of the list as well.
  EXPECT_EQ(log.TakeErrors().size(), 3u);

  ASSERT_EQ(list->logList().size(), 2u);
  const LogElement &first = list->logList()[0], &second = list->logList()[1];
  EXPECT_THAT(first.content, StartsWith("first\n"));
  EXPECT_EQ(first.style.fontSize, 18);
  EXPECT_EQ(second.style.color, Color::magenta);
  // Entries are stacked: the second begins where the first one ends, and the scroll position
  // leaves the last 360 units in view.
  EXPECT_EQ(second.rect.y, first.rect.height);
  EXPECT_EQ(list->scrollview().y, second.rect.Max().y - 360.0f);
}

TEST_F(Diagnostics, ConsoleOpensByKeyOrFlagAndHandsLinesToTheScripts) {
  int keyboard[2];
  ASSERT_EQ(pipe(keyboard), 0);
  // Standard input now reads from the pipe, so the test can type to the console through the other
  // end.
  dup2(keyboard[0], STDIN_FILENO);
  const auto type = [&](std::string_view text) { ASSERT_GT(write(keyboard[1], text.data(), text.size()), 0); };
  RunLua("heard = '' GameManager = {OnInput = function(line) heard = heard .. '<' .. line .. '>' end}");

  const auto console = Make<ServerConsole>();
  Press(KeyCode::Tab);
  EXPECT_TRUE(console->IsOpen());
  Press(KeyCode::BackQuote);
  EXPECT_FALSE(console->IsOpen());

  RunLua("ServerConsole.SetIshowWindow(true)");
  // The blank line is not handed on, and the unfinished "he" is kept until the next write
  // completes it as "heal".
  type("god on\n\nhe");
  Step();
  type("al\n");
  Step();
  EXPECT_EQ(Eval<std::string>("heard"), "<god on><heal>");
  EXPECT_EQ(Eval<std::string>("ServerConsole.inst.inputStr"), "heal");

  console->CloseConsoleWindow();
  Step();
  EXPECT_FALSE(console->IsOpen());
}

class DebugPanels : public GraphicsTest {
 protected:
  DebugPanels() : GraphicsTest(1280, 720) {}
};

TEST_F(DebugPanels, MemoryPanelAndErrorListAreDrawn) {
  // Draws a new frame on each call, so a count reflects the panels enabled at that moment.
  const auto count = [&](auto matches) {
    const Image picture = DrawFrame();
    int pixels = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) pixels += matches(picture.GetPixel(x, y));
    }
    return pixels;
  };
  const auto isRed = [](Color pixel) { return pixel.r > 0.4f && pixel.g < 0.2f; };
  const auto isWhite = [](Color pixel) { return pixel.r > 0.6f && pixel.g > 0.6f; };
  MakeCamera();
  // With nothing white in the empty scene, the white pixels counted later must come from the
  // panel.
  ASSERT_EQ(count(isWhite), 0);

  const auto panel = Make<ProfilerManager>();
  EXPECT_GT(count(isWhite), 1000);

  panel->SetEnabled(false);
  const auto list = Make<ScreenDebug>();
  Step();
  list->HandleLog("The gate has no platform", "Gate::Open\nRoom::Begin", LogLevel::Error);
  EXPECT_GT(count(isRed), 100);
}

}  // namespace
}  // namespace quillmoor
