/*
 * Keeps tallies of heap use that a test can read before and after some work. Under a sanitizer the
 * allocator's hooks feed the counters, otherwise replaced global new and delete do, and both
 * update the thread's balance and the process's together.
 */
#include "support/allocations.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
constinit thread_local std::size_t allocations = 0;
// Goes below zero on a thread that frees blocks which another thread allocated.
constinit thread_local std::ptrdiff_t heldBytes = 0;
constinit std::atomic<std::ptrdiff_t> processHeldBytes = 0;

void Hold(std::ptrdiff_t bytes) {
  heldBytes += bytes;
  processHeldBytes.fetch_add(bytes, std::memory_order_relaxed);
}
}  // namespace

std::size_t engine::AllocationCount() { return allocations; }
std::ptrdiff_t engine::HeapBytesHeld() { return heldBytes; }
std::ptrdiff_t engine::ProcessHeapBytesHeld() { return processHeldBytes.load(std::memory_order_relaxed); }

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

#include <sanitizer/allocator_interface.h>

// The sanitizers own the heap, and report each allocation to these hooks.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t size) {
  ++allocations;
  Hold(static_cast<std::ptrdiff_t>(size));
}

extern "C" void __sanitizer_free_hook(const volatile void* block) {
  Hold(-static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(const_cast<const void*>(block))));
}

#else

void* operator new(std::size_t size) {
  ++allocations;
  // malloc may return null for zero bytes, which would look like exhaustion here.
  if (void* block = std::malloc(size ? size : 1)) {
    // The usable size may exceed the requested one; delete subtracts the same measure, so the two
    // entries cancel out.
    Hold(static_cast<std::ptrdiff_t>(malloc_usable_size(block)));
    return block;
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  if (block) Hold(-static_cast<std::ptrdiff_t>(malloc_usable_size(block)));
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

#endif
