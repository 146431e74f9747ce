#include "engine/host/application.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <vector>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/host/settings.hpp"

namespace engine {
namespace {

std::atomic<bool> quitRequested = false;
std::atomic<int> requestedExitCode = 0;
bool runsHeadless = true;

std::string& StartupScriptPath() {
  static std::string path;
  return path;
}

/// An opener would run or reveal a local path, and take a leading '-' for an option.
bool IsRemoteUrl(const std::string& url) {
  const size_t schemeEnd = url.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  const char first = url.empty() ? '\0' : url[0];
  const bool startsWithLetter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
  return schemeEnd != url.npos && url[schemeEnd] == ':' && startsWithLetter && !StartsWithIgnoringCase(url, "file:");
}

}  // namespace

std::string Application::Version() { return Settings::GetText("app.version", "1.0.0"); }

std::string Application::Identifier() { return Settings::GetText("app.id", "com.quillmoor.client"); }

void Application::Quit(int exitCode) {
  if (!quitRequested.exchange(true)) requestedExitCode = exitCode;
}

bool Application::IsQuitRequested() { return quitRequested; }

int Application::ExitCode() { return requestedExitCode; }

void Application::HandleSignals() {
  struct sigaction action{};
  action.sa_handler = [](int) { Quit(); };
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool Application::OpenUrl(const std::string& url) {
  if (!IsRemoteUrl(url)) {
    Log::Warning("Not opening '{0}': it is not the URL of a page or an application", url);
    return false;
  }

  // An opener may live as long as the browser, so earlier ones are collected here instead of waited for.
  static std::vector<pid_t> openers;
  std::erase_if(openers, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });

  std::string program = Settings::GetText("app.urlOpener", "xdg-open");
  std::string argument = url;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t opener = 0;
  if (posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    Log::Warning("Cannot open '{0}': {1} did not start", url, program);
    return false;
  }
  openers.push_back(opener);
  return true;
}

bool Application::IsHeadless() { return runsHeadless; }

void Application::SetHeadless(bool headless) { runsHeadless = headless; }

const std::string& Application::StartupScript() { return StartupScriptPath(); }

void Application::SetStartupScript(std::string path) { StartupScriptPath() = std::move(path); }

}  // namespace engine
