// The real program, in processes of its own.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/host/folders.hpp"
#include "engine/io/md5.hpp"
#include "support/source_folder.hpp"
#include "support/start_up_test.hpp"
#include "update/assets_list.hpp"

namespace quillmoor {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

// Runs the built client with a script that quits with 0, so that exit code means start-up got as
// far as the script.
class RealClientTest : public StartUpTest {
 protected:
  RealClientTest() {
    ReplaceFile(folder / "quit.lua", "Application.Quit(0)");
    server->SetAnswer("needConfirmDownload", false);
  }

  // Returns while the client is still running. The caller owes it a Wait, which reaps the process
  // and makes sure its error output is complete.
  pid_t Spawn(const std::string& fixedStep = "0.02") {
    std::vector<std::string> words = {BuildFolder() / "bin/quillmoor",
                                      "--headless",
                                      "--fixed-step=" + fixedStep,
                                      "--package=" + Folders::Package(),
                                      "--profile=" + Folders::Profile(),
                                      "--script=" + (folder / "quit.lua").string(),
                                      "--set=editions.Dornet.serverConfigUrls=" + server->ConfigUrl()};
    std::vector<char*> arguments;
    // The pointers lead into words, so words must be complete before this loop and stay unchanged
    // until the spawn.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     S_IRUSR | S_IWUSR);
    pid_t client = 0;
    const int failure = posix_spawn(&client, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw std::runtime_error("cannot start the client");
    return client;
  }

  /// The exit code, or minus the signal.
  static int Wait(pid_t client) {
    int status = 0;
    waitpid(client, &status, 0);
    // An exit with 1 gives 1 and a SIGKILL gives -9, so a crash cannot pass for an expected exit
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  std::string Errors() const { return ReadFile(folder / "stderr"); }
};

TEST_F(RealClientTest, HeadlessStartUpThatCannotGoOnSaysWhyAndExits) {
  Intercept("/version.xml", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  EXPECT_EQ(Wait(Spawn()), 1);
  EXPECT_THAT(Errors(), EndsWith("\nquillmoor: The list of new content cannot be read.\n"));

  server->SetAnswer("forceUpdate", true);
  EXPECT_EQ(Wait(Spawn()), 1);
  EXPECT_EQ(Errors(), "quillmoor: Please install the new version of the game.\n");

  server->SetAnswer("forceUpdate", false);
  server->SetAnswer("enableUpdate", false);
  for (const char* bundle : {"luapackage_lua64", "ui_uilauncher"}) {
    ReplaceFile(folder / "package/android" / Format("{0}.assetbundle", bundle), "damaged");
    EXPECT_EQ(Wait(Spawn()), 1);
    EXPECT_THAT(Errors(), HasSubstr("\nquillmoor: "));
  }
}

TEST_F(RealClientTest, RefusesAStepThatNoFrameCanTake) {
  // Code 2 sets a refused option apart from a failed start-up, which exits with 1. A nan compares
  // false with any bound, so a plain check for too small or too large would let it through.
  for (const char* step : {"0", "2", "inf", "nan"}) {
    EXPECT_EQ(Wait(Spawn(step)), 2) << step;
    EXPECT_THAT(Errors(), HasSubstr("--fixed-step")) << step;
  }
}

class KilledClientTest : public RealClientTest, public WithParamInterface<PackageSizeMode> {
 protected:
  /// Starts a first run, and returns when it has asked for the server's configuration.
  pid_t BeginUpdate() {
    std::filesystem::remove_all(Folders::Writable());
    // The server's handler can outlive this call, so it shares ownership of the flag instead of
    // referring to a local. The flag is atomic because it is set while this thread polls it.
    const auto asked = std::make_shared<std::atomic<bool>>(false);
    Intercept("/api/gameChannel/", [asked](const httplib::Request&, httplib::Response&) { *asked = true; });
    const pid_t client = Spawn();
    EXPECT_TRUE(WaitUntil([&] { return asked->load(); }));
    return client;
  }

  void ExpectEveryListedFileToMatch() {
    EXPECT_THAT(WrongFiles(), IsEmpty());
    AssetsList list;
    list.Read(ReadFile(Saved("filelist.txt")));
    for (const auto& [name, bytes] : content) {
      if (!name.starts_with("android/")) continue;
      // The assertion ends the function before the next line would use an entry that was not
      // found.
      ASSERT_TRUE(list.Find(name)) << name;
      EXPECT_EQ(list.Find(name)->checksum, Md5::Of(bytes)) << name;
    }
  }
};

// scripts/kill-test tries many more points.
TEST_P(KilledClientTest, NextStartEndsWithEveryFileRight) {
  AddFiles(20, 100 << 10, 1);
  Install(100, GetParam());
  AddFiles(60, 100 << 10, 2);
  SetScript("-- new");
  Publish(101);

  const pid_t undisturbed = BeginUpdate();
  const Clock::time_point start = Clock::now();
  // Times one whole update, from the configuration request until the saved version.xml contains
  // "False". The file may not exist yet, which counts as not finished.
  ASSERT_TRUE(
      WaitUntil([&] { return TryReadFile(Saved("version.xml")).value_or("").find("False") != std::string::npos; }));
  const Clock::duration wholeUpdate = Clock::now() - start;
  ASSERT_EQ(Wait(undisturbed), 0) << Errors();

  const char* wanted = std::getenv("QUILLMOOR_KILL_POINTS");
  const int points = wanted ? Parse<int>(wanted) : 6;
  int interrupted = 0;
  for (int point = 0; point < points && !HasFailure(); ++point) {
    SCOPED_TRACE(Format("killed at point {0} of {1}", point, points));
    const pid_t client = BeginUpdate();
    // Spreads the kills evenly from the start: with 6 points and an update of 3 seconds they come
    // at 0, 0.5 and so on up to 2.5 seconds.
    std::this_thread::sleep_for(wholeUpdate * point / points);
    kill(client, SIGKILL);
    // The process must be gone before its files are examined. Its result is ignored, as it may
    // have finished before the signal.
    Wait(client);
    interrupted += !WrongFiles().empty();

    // Uses Spawn and not BeginUpdate, which would delete the half-updated folder this start has to
    // repair.
    ASSERT_EQ(Wait(Spawn()), 0) << Errors();
    EXPECT_EQ(Errors(), "");
    ExpectEveryListedFileToMatch();
    EXPECT_THAT(pack::ReadFolder(Saved("android")), Each(Key(Not(HasSubstr(".tmp-")))));
  }
  std::cout << interrupted << " of " << points << " kills left files to fetch\n";
  // If each kill had missed the download, the loop would have shown nothing about recovery.
  EXPECT_GT(interrupted, 0);
}

// The text of each mode becomes part of a test name, so it must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, KilledClientTest, Values(PackageSizeMode::Full, PackageSizeMode::Minimal),
                         [](const auto& mode) { return ToText(mode.param); });

}  // namespace
}  // namespace quillmoor
