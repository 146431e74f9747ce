/*
 * Turns the calling thread's return addresses into text, looking at no more than 32 frames.
 */
#include "engine/core/stack_trace.hpp"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace engine {

std::string CurrentStackTrace() {
  std::array<void*, 32> frames;
  const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
  // One free releases all the strings; a null result yields empty text.
  const std::unique_ptr<char*[], decltype(&std::free)> lines(backtrace_symbols(frames.data(), count), &std::free);

  std::string text;
  for (int i = 1; lines && i < count; ++i) {
    if (!text.empty()) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace engine
