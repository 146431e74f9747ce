#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

/// A real X server without a screen or a window manager. DISPLAY names it for as long as it lives.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// Waits for the window with this title and runs xdotool commands, in which "%1" is that window:
  /// "mousemove --window %1 10 20 click 1". Gives what they print. Throws when they fail.
  std::string Drive(const std::string& title, const std::string& commands) const;

  /// What the window shows at a point from its top left corner, as 0xRRGGBB.
  unsigned long PixelAt(const std::string& title, int x, int y) const;

  /// Does what a window manager does when the window's close button is pressed.
  void AskToClose(const std::string& title) const;

 private:
  pid_t server_ = 0;
};

}  // namespace engine
