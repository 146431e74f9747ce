#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/color.hpp"
#include "engine/core/math/geometry.hpp"

namespace engine {

/// Immediate-mode controls for developer panels, over everything else. Call them from a component's debug GUI hook;
/// anywhere else, and when headless, they do nothing. Rectangles are in screen pixels from the top left corner.
class DebugGui {
 public:
  /// True in the frame in which it is clicked.
  static bool Button(Rect area, std::string_view text);
  /// Wraps at the area's width. A `fontSize` of 0 is the GUI's own.
  static void Label(Rect area, std::string_view text, Color color = Color::white, float fontSize = 0.0f);
  /// A dark backdrop with a title, which is bold when all of it is between <b> and </b>.
  static void Box(Rect area, std::string_view title = {});
  /// Gives the value, flipped when clicked.
  static bool Toggle(Rect area, std::string_view text, bool value);

  /// Whether the mouse was over a control or the log viewer in the last frame, and so is not meant for the game.
  static bool WantsMouse();
};

}  // namespace engine
