#pragma once

#include <cstddef>

namespace engine {

/// How often this thread has asked the heap for memory so far.
std::size_t AllocationCount();
/// The bytes that this thread has taken from the heap, less those that it gave back, so far.
std::ptrdiff_t HeapBytesHeld();
/// The same, of all the threads of the process together: for code that allocates on threads of its own.
std::ptrdiff_t ProcessHeapBytesHeld();

template <class F>
std::size_t CountAllocations(F&& work) {
  const std::size_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

}  // namespace engine
