/*
 * Starts the game client from its command line and turns the outcome into an exit code. The
 * arguments are parsed into one `Options` record, which `Run` first spreads over the engine's
 * global settings and then uses to open a window, load the first scene and run the world. Errors
 * travel as exceptions up to `main`, which prints them on one path: wrong usage ends with 2, a
 * failure to start with 1.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/host/application.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/screen.hpp"
#include "engine/host/settings.hpp"
#include "engine/host/window.hpp"
#include "engine/scene/world.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/util/text_util.hpp"
#include "framework/application_helper.hpp"

namespace {

using namespace engine;

constexpr int kCannotStart = 1;
constexpr int kWrongUsage = 2;

struct Options {
  std::string package;
  std::string profile;
  std::vector<std::string> settings;
  std::pair<int, int> window{1280, 720};
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::optional<float> fixedStep;
  std::optional<std::string> logLevel;
  std::string script;
};

/// A range check lets NaN through, because it is neither below nor above.
std::string RefuseNaN(const std::string& text) {
  // CLI11 takes an empty string as consent and other text as the complaint. Text that holds no
  // number reads as 0 here and is left to the other check.
  return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : "";
}

void DescribeOptions(CLI::App& line, Options& options) {
  line.add_option("--package", options.package, "The read-only folder that quillmoor-pack wrote")
      ->required()
      ->check(CLI::ExistingDirectory);
  line.add_option("--profile", options.profile, "The folder for preferences and downloads")->type_name("DIR");
  // An option that fills a vector would otherwise swallow several arguments in a row. With that
  // off, each `--set` takes one assignment, and the option is repeated for more.
  line.add_option("--set", options.settings, "Overrides one setting of the package")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
  // The delimiter splits "1280x720" into the two halves of the pair. The range applies to each
  // half, so "1280x8" is refused.
  line.add_option("--window", options.window, "The size of the window")
      ->type_name("WxH")
      ->delimiter('x')
      ->check(CLI::Range(16, 16384));
  line.add_flag("--headless", options.headless, "Runs with no window, graphics or sound");
  line.add_option("--seed", options.seed, "Seeds the random numbers");
  line.add_option("--fixed-step", options.fixedStep, "Counts every frame as this long and waits for none")
      ->type_name("SECONDS")
      ->check(RefuseNaN)
      ->check(CLI::Range(0.0001, 1.0));
  // The transform rewrites "warning" as "Warning", so `Configure` gets one of these exact
  // spellings. It dereferences the parsed level without a check, so a name added here must also
  // exist in `LogLevel`.
  line.add_option("--log-level", options.logLevel, "The least important kind of message to log")
      ->transform(CLI::IsMember({"Error", "Assert", "Warning", "Log"}, CLI::ignore_case));
  line.add_option("--script", options.script, "A Lua file to run after every start-up")->check(CLI::ExistingFile);
}

// The order matters: the settings file is looked up in the package folder, so that folder is set
// first. The overrides follow the file, in the order given, and `Apply` comes after both.
void Configure(const Options& options) {
  Folders::SetPackage(options.package);
  Settings::Load(std::filesystem::path(Folders::Package()) / Settings::kFileName);
  for (const std::string& assignment : options.settings) Settings::Override(assignment);
  Settings::Apply();
  Folders::SetProfile(options.profile.empty() ? Folders::DefaultProfile() : options.profile);

  Application::SetHeadless(options.headless);
  Application::SetStartupScript(options.script);
  Application::HandleSignals();
  Loading::SetLockstep(options.fixedStep.has_value());
  if (options.seed) Random::Seed(*options.seed);
  // Without `--log-level` the constant keeps the value it has, and the filter is set from it
  // either way.
  if (options.logLevel) quillmoor::Const::LogType = *ParseEnum<LogLevel>(*options.logLevel);
  Log::SetFilter(quillmoor::Const::LogType);
}

/// scripts/play numbers the clients that it starts together.
int EnvironmentNumber(const char* variable, int fallback) {
  const char* value = std::getenv(variable);
  if (!value) return fallback;
  int number = 0;
  const auto [end, error] = std::from_chars(value, value + std::strlen(value), number);
  // The whole value must be a number of at least 1. "3" gives 3, while "3a", "0", "+3", an empty
  // value and one too large for an int all give the fallback. Reading `*end` is within bounds
  // because the value ends with a NUL, where parsing stops at the latest.
  return error == std::errc() && *end == '\0' && number >= 1 ? number : fallback;
}

// Hands the exit code back so that a caller can report and leave in one expression.
int Fail(std::string_view why, int exitCode) {
  std::cerr << "quillmoor: " << why << '\n';
  return exitCode;
}

/// With nobody there to read the launcher's message or press its button, waiting would be for ever.
void EndWhenStartUpHalts() {
  // Newlines become spaces so that the reason stays on one line of the error output.
  quillmoor::ApplicationHelper::startUpHalted +=
      [](const std::string& why) { Application::Quit(Fail(quillmoor::ReplaceAll(why, "\n", " "), kCannotStart)); };
}

int Run(const Options& options) {
  Configure(options);
  if (options.headless || !options.script.empty()) EndWhenStartUpHalts();
  BuiltInResources::Require();
  const auto [width, height] = options.window;
  Screen::Reset(width, height);
  // Declared out here so that the window outlives the block that opens it: it is still there
  // during `World::Run` and `World::Shutdown`, and goes when this function returns. In a headless
  // run it stays empty.
  std::optional<Window> window;
  if (!options.headless) {
    // Players are numbered from 1 but places from 0, so player 2 of 3 gets place 1 of 3. With
    // neither variable set, the window has place 0 of 1.
    window.emplace(WindowOptions{.title = "Quillmoor",
                                 .width = width,
                                 .height = height,
                                 .place = EnvironmentNumber("QUILLMOOR_PLAYER", 1) - 1,
                                 .places = EnvironmentNumber("QUILLMOOR_PLAYER_COUNT", 1)});
    AudioSystem::Get().SetOutput(AudioOutput::Speakers);
  }

  // A scene that does not load skips the main loop but not the shutdown, and the exit code is then
  // 1 whatever the application holds.
  const bool started = static_cast<bool>(SceneLoader::Load(SceneLoader::FirstSceneName()));
  if (started) World::Run(options.fixedStep);
  World::Shutdown();
  return started ? Application::ExitCode() : kCannotStart;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App line("The Quillmoor game client.", "quillmoor");
  DescribeOptions(line, options);
  try {
    line.parse(argc, argv);
    return Run(options);
  } catch (const CLI::Success& help) {
    // Help arrives as an exception too. `CLI::Success` is itself a `ParseError`, so its handler
    // must stand first, or `--help` would end as wrong usage.
    return line.exit(help);
  } catch (const CLI::ParseError& error) {
    return Fail(error.what(), kWrongUsage);
  } catch (const std::exception& error) {
    return Fail(error.what(), kCannotStart);
  }
}
