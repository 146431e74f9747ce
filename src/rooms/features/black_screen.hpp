#pragma once

#include "framework/lua_function_helper.hpp"

namespace quillmoor {

/// Runs the step once the scripts have faded to black, or at once when they have no fade.
inline void BehindBlackScreen(Delegate<void()> step) {
  if (const auto fadeIn = LuaFunctionHelper::FadeInBlackScreen) {
    fadeIn(std::move(step));
  } else {
    step();
  }
}

}  // namespace quillmoor
