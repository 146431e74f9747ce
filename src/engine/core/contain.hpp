#pragma once

#include <exception>

#include "engine/core/log.hpp"

namespace engine {

/// Runs one callback of game code. An exception is logged and goes no further, so the frame goes on.
template <class F>
void Contain(F&& callback) {
  try {
    callback();
  } catch (const std::exception& exception) {
    Log::Exception(exception);
  }
}

}  // namespace engine
