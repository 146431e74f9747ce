#include "engine/host/platform.hpp"

#include <algorithm>
#include <array>
#include <atomic>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kNames = {"Linux", "Windows",       "MacOS",      "Android",
                                                    "IOS",   "WindowsEditor", "MacOSEditor"};

std::atomic<PlatformKind> currentKind = PlatformKind::Linux;

}  // namespace

PlatformKind Platform::Kind() { return currentKind; }

void Platform::SetKind(PlatformKind kind) { currentKind = kind; }

bool Platform::SetKind(std::string_view name) {
  const auto found = std::ranges::find(kNames, name);
  if (found == kNames.end()) return false;
  SetKind(static_cast<PlatformKind>(found - kNames.begin()));
  return true;
}

std::string_view Platform::Name() { return kNames[static_cast<size_t>(Kind())]; }

}  // namespace engine
