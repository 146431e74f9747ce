#pragma once

#include "engine/core/types/enum.hpp"

namespace engine {

// clang-format off
/// Letters, digits and function keys each form an unbroken run.
enum class KeyCode {
  None, Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, KeypadEnter, BackQuote, Minus, Equals,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,

  /// Twenty buttons of any game pad, then twenty for each of eight pads. Those in between have no names.
  FirstPadButton = 330, LastPadButton = 509,
};
ENGINE_ENUM(KeyCode,
  None, Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, KeypadEnter, BackQuote, Minus, Equals,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, FirstPadButton, LastPadButton)
// clang-format on

}  // namespace engine
