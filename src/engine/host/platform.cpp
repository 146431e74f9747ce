/*
 * Keeps the believed platform in one atomic value, Linux until the settings or a caller change it,
 * and translates between kinds and their names by position in a table.
 */
#include "engine/host/platform.hpp"

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/host/settings.hpp"

namespace engine {
namespace {

// Must keep the order of PlatformKind, since an index is cast to a kind and back: "Android" at 3
// is PlatformKind::Android.
constexpr std::array<std::string_view, 7> kNames = {"Linux", "Windows",       "MacOS",      "Android",
                                                    "IOS",   "WindowsEditor", "MacOSEditor"};

std::atomic<PlatformKind> currentKind = PlatformKind::Linux;

const SettingsStep kindFromSettings([] {
  const DataNode& name = Settings::Get("platform");
  // Without the setting the kind stays as it was.
  if (!name.IsNone() && !Platform::SetKind(name.AsText())) name.Fail("unknown platform '" + name.AsText() + "'");
});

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
