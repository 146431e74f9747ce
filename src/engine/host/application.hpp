#pragma once

#include <string>

namespace engine {

/// The running program as a whole.
class Application {
 public:
  /// The setting "app.version".
  static std::string Version();
  /// The setting "app.id".
  static std::string Identifier();

  /// Asks the frame loop to stop after this frame. The first request decides the exit code.
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested();
  static int ExitCode();

  /// Makes SIGINT and SIGTERM ask for a quit (a second one ends the process), and a closed socket raise no signal.
  static void HandleSignals();

  /// Hands a URL to the desktop's opener (the setting "app.urlOpener", else xdg-open), as its one argument.
  /// Returns false, after a warning, for a text that is no URL or names a local file, and when there is no opener.
  static bool OpenUrl(const std::string& url);

  /// True when the program runs with no window, graphics context or sound device, as tests do.
  static bool IsHeadless();
  static void SetHeadless(bool headless);

  /// The Lua file that runs after every completed start-up; empty for none.
  static const std::string& StartupScript();
  static void SetStartupScript(std::string path);
};

}  // namespace engine
