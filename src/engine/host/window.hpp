#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool offscreen = false;  ///< Draw without showing anything, as also happens when there is no display.
  /// The windows of several clients that start together spread across the display, in the order of their places.
  int place = 0;
  int places = 1;
};

/// There is no window or no graphics driver to be had. The message is one line for the user.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The one window and its graphics context. While it exists, every frame of the world takes its input from it and
/// is drawn into it; closing it asks the application to quit.
class Window {
 public:
  /// Throws WindowError.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// None when running headless.
  static Window* Current();

  /// Keeps the display from dimming while the window is open.
  void KeepScreenAwake();

  /// Passes what the user did on to Input and Screen.
  void PumpEvents();
  /// Shows the screen's picture.
  void Present();

 private:
  struct Native;

  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void OpenGamePads();
  void HandlePadButton(const SDL_Event& event);

  std::unique_ptr<Native> native_;
  std::vector<std::optional<std::int64_t>> fingers_;  ///< The system's id of each finger; the index is ours.
};

}  // namespace engine
