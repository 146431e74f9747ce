#pragma once

// Shared by `Bytes` and `MemoryPool` alone.

#include <atomic>
#include <vector>

#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

struct Bytes::Block {
  static constexpr uint64_t kNeverUsed = 0;

  static bool IsInUse(uint64_t lease) { return lease % 2 == 1; }

  std::vector<uint8_t> items;
  size_t size = 0;
  /// Counts up with every allocation and every release, so it is odd while the buffer is in use.
  std::atomic<uint64_t> lease = kNeverUsed;
  bool pooled = false;
  std::string allocStack;  ///< The two stacks are recorded only while the pool's `debug` is on.
  std::string freeStack;
};

}  // namespace quillmoor::wire
