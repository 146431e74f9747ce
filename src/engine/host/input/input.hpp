#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/host/input/key_code.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  ///< Since the last frame.
};

/// Keys, mouse and fingers as of this frame. Positions are in screen pixels from the bottom left corner.
class Input {
 public:
  static constexpr int kMouseButtonCount = 3;  ///< Left, right, middle.
  static constexpr int kFrameOrder = -100;     ///< Frame steps of the input phase that read input come after this.

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// The keys that went down this frame, in order, with the keyboard's auto-repeats.
  static std::span<const KeyCode> KeyPresses();
  /// The UTF-8 text typed this frame.
  static const std::string& TypedText();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  /// The fingers on the screen and those that left it this frame. The mouse is not among them.
  static std::span<const Touch> Touches();

  /// "Horizontal" and "Vertical" (-1, 0 or 1, from WASD and the arrows), "Mouse X" and "Mouse Y" (a tenth for each
  /// pixel moved) and "Mouse ScrollWheel" (a tenth for each notch). Any other axis reads 0.
  static float GetAxis(std::string_view name);

  static std::span<const std::string> GamePadNames();
  static bool HasFocus();

  // The window reports what happens through these, and so may tests and scenarios. An event shows from the next frame
  // on. A press and its release never show in the same frame, however quickly they follow each other.
  static void SendKey(KeyCode key, bool down);
  static void SendText(std::string text);
  static void SendMouseMove(Vector2 position);
  static void SendMouseButton(int button, bool down);
  static void SendMouseWheel(float notches);
  static void SendTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void SetGamePadNames(std::vector<std::string> names);
  /// Losing the focus releases every key and button and cancels every touch.
  static void SendFocus(bool focused);

  /// Makes the waiting events show. The frame calls this before anything else.
  static void BeginFrame();
  /// Forgets everything that is held or waiting.
  static void Reset();
};

}  // namespace engine
