/*
 * Tracks the picture size, the window size and the scale between them in one state. SetResolution
 * derives the scale from the heights, and WindowResized applies that scale to the new window: a
 * picture 360 high in a window 720 high has scale 0.5, so a resize to 1000 by 800 gives 500 by
 * 400.
 */
#include "engine/host/screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math/math.hpp"

namespace engine {
namespace {

constexpr double kLargestSide = 8192;

struct ScreenState {
  int width = 1280;
  int height = 720;
  int windowWidth = 1280;
  int windowHeight = 720;
  double scale = 1;  ///< Picture pixels for each window pixel.
  float dpi = 96.0f;
  bool resizedByUser = false;
};

ScreenState screen;

// The lower bound of 1 also keeps the window height from being zero where SetResolution divides by
// it.
int Side(double pixels) { return static_cast<int>(std::clamp(Math::Round(pixels), 1.0, kLargestSide)); }

}  // namespace

int Screen::Width() { return screen.width; }
int Screen::Height() { return screen.height; }
Vector2 Screen::Size() { return {static_cast<float>(screen.width), static_cast<float>(screen.height)}; }
float Screen::Dpi() { return screen.dpi; }
int Screen::WindowWidth() { return screen.windowWidth; }
int Screen::WindowHeight() { return screen.windowHeight; }

void Screen::SetResolution(int width, int height) {
  screen.height = Side(height);
  screen.scale = static_cast<double>(screen.height) / screen.windowHeight;
  // In a resized window of 1000 by 800, a height of 360 gives scale 0.45 and width 450, whatever
  // width was asked for.
  screen.width = Side(screen.resizedByUser ? screen.windowWidth * screen.scale : width);
}

void Screen::Reset(int windowWidth, int windowHeight, float dpi) {
  screen = {};
  screen.width = screen.windowWidth = Side(windowWidth);
  screen.height = screen.windowHeight = Side(windowHeight);
  screen.dpi = dpi;
}

void Screen::WindowResized(int width, int height) {
  if (width == screen.windowWidth && height == screen.windowHeight) return;
  screen.resizedByUser = true;
  screen.windowWidth = Side(width);
  screen.windowHeight = Side(height);
  screen.width = Side(width * screen.scale);
  screen.height = Side(height * screen.scale);
}

}  // namespace engine
