#pragma once

#include <cstddef>

namespace engine {

/// How often this thread has asked the heap for memory so far.
std::size_t AllocationCount();

template <class F>
std::size_t CountAllocations(F&& work) {
  const std::size_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

}  // namespace engine
