#pragma once

#include "engine/core/math/vector.hpp"

namespace engine {

/// The picture that the cameras draw, in pixels. It is stretched over the window, and exists without one too.
class Screen {
 public:
  static int Width();
  static int Height();
  static Vector2 Size();
  static float Dpi();

  /// Draws at this size from now on; the window and the display mode stay as they are. Once the user has resized the
  /// window, the width follows the window's shape instead, so that the picture is never squeezed.
  static void SetResolution(int width, int height);

  static int WindowWidth();
  static int WindowHeight();

  /// Starts afresh with a picture that fills a window of this size pixel for pixel.
  static void Reset(int windowWidth = 1280, int windowHeight = 720, float dpi = 96.0f);
  /// The picture keeps its scale relative to the window.
  static void WindowResized(int width, int height);
};

}  // namespace engine
