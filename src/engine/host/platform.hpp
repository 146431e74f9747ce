#pragma once

#include <string_view>

namespace engine {

enum class PlatformKind { Linux, Windows, MacOS, Android, IOS, WindowsEditor, MacOSEditor };

/// The kind of platform that the game believes it runs on. It can be set (by the setting "platform", or by a test),
/// so that the phone branches run on a desktop.
class Platform {
 public:
  static PlatformKind Kind();
  static void SetKind(PlatformKind kind);

  /// Sets the kind by its member name; false for an unknown one.
  static bool SetKind(std::string_view name);
  static std::string_view Name();

  static bool IsAndroid() { return Kind() == PlatformKind::Android; }
  static bool IsIOS() { return Kind() == PlatformKind::IOS; }
  static bool IsMobile() { return IsAndroid() || IsIOS(); }
  static bool IsEditor() { return Kind() == PlatformKind::WindowsEditor || Kind() == PlatformKind::MacOSEditor; }
  static bool IsWindows() { return Kind() == PlatformKind::Windows || Kind() == PlatformKind::WindowsEditor; }
  static bool IsMacOS() { return Kind() == PlatformKind::MacOS || Kind() == PlatformKind::MacOSEditor; }
};

}  // namespace engine
