#include "support/allocations.hpp"

#include <cstdlib>
#include <new>

namespace {
constinit thread_local std::size_t allocations = 0;
}

std::size_t engine::AllocationCount() { return allocations; }

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// The sanitizers own the heap, and report each allocation to this hook.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) { ++allocations; }

#else

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif
