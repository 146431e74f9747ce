#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/time.hpp"

namespace quillmoor::wire {

/// Milliseconds on the monotonic clock. Any thread.
inline int64_t TickCount() { return std::llrint(engine::Time::Monotonic() * 1000.0); }

}  // namespace quillmoor::wire
