#pragma once

#include <cstdint>

#include "engine/core/time.hpp"

namespace quillmoor::wire {

/// Milliseconds on the monotonic clock. Any thread.
inline int64_t TickCount() { return static_cast<int64_t>(engine::Time::Monotonic() * 1000.0 + 0.5); }

}  // namespace quillmoor::wire
