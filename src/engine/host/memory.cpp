/*
 * Answers each query afresh from the C library's heap statistics and the kernel's usage record.
 */
#include "engine/host/memory.hpp"

#include <malloc.h>
#include <sys/resource.h>

namespace engine {

bool Memory::IsMeasured() { return Reserved() > 0; }

std::int64_t Memory::Allocated() {
  // Blocks mapped directly from the system are counted apart from the arena, so both sums add
  // hblkhd.
  const auto heap = mallinfo2();
  return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

std::int64_t Memory::Reserved() {
  const auto heap = mallinfo2();
  return static_cast<std::int64_t>(heap.arena + heap.hblkhd);
}

std::int64_t Memory::PeakResident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in units of 1024 bytes.
  return std::int64_t{usage.ru_maxrss} * 1024;
}

void Memory::Trim() { malloc_trim(0); }

Event<>& Memory::RunningLow() {
  static Event<> event;
  return event;
}

}  // namespace engine
