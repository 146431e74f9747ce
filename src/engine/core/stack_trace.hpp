#pragma once

#include <string>

namespace engine {

/// The calling thread's native stack, innermost call first, one call a line. Slow; meant for diagnostics.
std::string CurrentStackTrace();

}  // namespace engine
