/*
 * Runs the built client and the run scripts through the shell and judges them by exit status and
 * printed text. Each test works in a temporary folder, where standard output and standard error go
 * into one file that is read back afterwards. A time limit on each command makes a hang show up as
 * a wrong exit status.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "engine/core/format.hpp"
#include "support/source_folder.hpp"
#include "support/temp_folder.hpp"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(CommandLine, AClientThatCannotStartSaysWhyInOneLineAndFails) {
  const TempFolder folder;
  const std::string sample = "--package '" + (BuildFolder() / "sample").string() + "'";
  folder.Write("bare/settings.yaml", "{}");
  folder.Write("garbled/settings.yaml", "layers: [");

  // Exit code 2 marks a command line that is refused, for a missing or unknown option; 1 marks a
  // start that fails later, on the package or the graphics.
  const struct {
    std::string options;
    int exitCode;
    const char* why;
  } cases[] = {
      {"--headless", 2, "--package"},
      {"--headless --fly " + sample, 2, "--fly"},
      {"--headless --package garbled", 1, "settings.yaml"},
      {"--headless --package bare", 1, "built"},
      {sample, 1, "No graphics driver"},
  };
  for (const auto& [options, exitCode, why] : cases) {
    // The EGL vendor path doesn't exist, so the last case, the only one without --headless, finds
    // no graphics driver even on a machine that has one. The relative profile path lands in the
    // temporary folder because of the `cd`.
    const std::string line = Format(
        "cd '{0}' && SDL_VIDEODRIVER=offscreen __EGL_VENDOR_LIBRARY_FILENAMES=/nowhere timeout 120 '{1}' "
        "--profile profile {2} >said 2>&1",
        folder.Path(), (BuildFolder() / "bin/quillmoor").string(), options);
    const int status = std::system(line.c_str());
    const std::string said = ReadFile(folder / "said");
    // std::system returns a wait status, whose exit code is meaningful only if the process ended
    // by itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitCode) << options << ": " << status;
    EXPECT_THAT(said, HasSubstr(why));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
  }
}

TEST(CommandLine, TheHelpOfTheRunScriptHasEveryOptionOfTheReadmeAndPromisesOnlyWhatTheProfileHolds) {
  const TempFolder folder;
  const std::string line = Format("cd '{0}' && timeout 60 '{1}' '{2}' --help >said 2>&1", folder.Path(),
                                  (SourceFolder() / "scripts/play").string(), BuildFolder().string());
  const int status = std::system(line.c_str());
  const std::string said = ReadFile(folder / "said");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string readme = ReadFile(SourceFolder() / "README.md");
  // Captures the long option from usages such as "./run --players 2", here "--players".
  const std::regex option(R"(\./run (--[a-z-]+))");
  int options = 0;
  for (auto match = std::sregex_iterator(readme.begin(), readme.end(), option); match != std::sregex_iterator();
       ++match, ++options) {
    // As an option is listed: "  --players N", "-h,--help  ".
    EXPECT_TRUE(std::regex_search(said, std::regex("[ ,]" + (*match)[1].str() + " "))) << (*match)[1] << '\n' << said;
  }
  // Without a lower bound, a README whose wording no longer fits the pattern would give no matches
  // and the loop would pass without checking anything.
  EXPECT_GE(options, 3);
  EXPECT_THAT(said, HasSubstr("--log-level")) << "the client's own options follow";
  // The script gives the client its package.
  EXPECT_THAT(said, HasSubstr("(default: the packed sample)"));
  EXPECT_THAT(said, testing::Not(HasSubstr("REQUIRED"))) << said;
  // Logs go to standard error and to the in-game viewer, never into the profile.
  EXPECT_THAT(said, testing::Not(HasSubstr("logs")));
  // Each option once, the client's included.
  const std::regex listed(R"(^  (-h,)?(--[a-z-]+))", std::regex::multiline);
  std::map<std::string, int> times;
  for (auto match = std::sregex_iterator(said.begin(), said.end(), listed); match != std::sregex_iterator(); ++match) {
    ++times[(*match)[2].str()];
  }
  // Guards the loop below in the same way against a help text that the pattern no longer fits.
  EXPECT_GE(times.size(), 9u) << said;
  for (const auto& [name, count] : times) EXPECT_EQ(count, 1) << name << '\n' << said;
}

TEST(CommandLine, TheRunScriptHelpsAtOnceWithoutInstallingOrBuilding) {
  const TempFolder folder;
  // Every tool that installing or building would call leaves a mark and fails.
  for (const char* tool : {"apt-get", "sudo", "dpkg-query", "cmake", "ninja"}) {
    folder.Write(Format("tools/{0}", tool), "#!/bin/sh\necho \"$0\" >>\"$(dirname \"$0\")/called\"\nexit 1\n");
    // The shell passes over files that aren't executable, so without this it would go on to the
    // real tools further down PATH.
    std::filesystem::permissions(folder / Format("tools/{0}", tool), std::filesystem::perms::owner_all);
  }
  for (const char* help : {"--help", "-h"}) {
    const std::string line =
        Format("cd '{0}' && PATH='{0}/tools':\"$PATH\" timeout 10 '{1}' --players 2 {2} >said 2>&1", folder.Path(),
               (SourceFolder() / "run").string(), help);
    const int status = std::system(line.c_str());
    const std::string said = ReadFile(folder / "said");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << help << ": " << status << '\n' << said;
    EXPECT_FALSE(std::filesystem::exists(folder / "tools/called")) << ReadFile(folder / "tools/called");
    EXPECT_THAT(said, HasSubstr("--players N")) << help;
    EXPECT_THAT(said, HasSubstr("--script")) << "the client's options, built or not";
    EXPECT_THAT(said, testing::Not(HasSubstr("Installing")));
  }
}

TEST(CommandLine, TheHelpNamesTheClientsOptionsBeforeTheClientIsBuilt) {
  const TempFolder folder;
  // The build folder named here is never created, so the options can't have come from a client in
  // it.
  const std::string line = Format("cd '{0}' && timeout 10 '{1}' '{0}/unbuilt' --help >said 2>&1", folder.Path(),
                                  (SourceFolder() / "scripts/play").string());
  const int status = std::system(line.c_str());
  const std::string said = ReadFile(folder / "said");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << '\n' << said;
  for (const char* option : {"--players N", "--profile DIR", "--set", "--window", "--headless", "--log-level"}) {
    EXPECT_THAT(said, HasSubstr(option));
  }
}

}  // namespace
}  // namespace engine
