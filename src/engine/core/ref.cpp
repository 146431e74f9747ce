/*
 * Backs weak references with a growing table of slots. Tracking a target claims a slot and stamps
 * it with a fresh id. Expiring it zeroes that id, so older handles stop matching, and chains the
 * slot for reuse.
 */
#include "engine/core/ref.hpp"

#include <algorithm>

namespace engine {
namespace {

// The table is plain data that is never torn down, so references stay safe in static constructors and destructors.
constexpr std::uint32_t kFirstCapacity = 1024;
constinit detail::Slot firstSlots[kFirstCapacity] = {};
constinit std::uint32_t capacity = kFirstCapacity;
constinit std::uint32_t used = 1;
constinit std::uint32_t firstFree = 0;
constinit std::uint32_t lastId = 0;

void Grow() {
  auto* larger = new detail::Slot[capacity * 2]();
  std::copy_n(detail::slots, capacity, larger);
  if (detail::slots != firstSlots) delete[] detail::slots;
  detail::slots = larger;
  capacity *= 2;
}

std::uint32_t ClaimSlot() {
  if (const std::uint32_t slot = firstFree) {
    // If slot 5 and then slot 9 expire, 9 is claimed first and its holds leads to 5; 0 ends the
    // chain.
    firstFree = detail::slots[slot].holds;
    return slot;
  }
  if (used == capacity) Grow();
  return used++;
}

}  // namespace

constinit detail::Slot* detail::slots = firstSlots;

void ThrowNullReference() { throw NullReference(); }

void Tracked::Track() const {
  handle_ = {.slot = ClaimSlot(), .id = ++lastId};
  detail::slots[handle_.slot] = {.target = const_cast<Tracked*>(this), .id = handle_.id, .holds = 0};
}

void Tracked::ExpireReferences() {
  // handle_ keeps its old id, so GetHandle won't track the object anew.
  if (handle_.id == 0 || !handle_.Target()) return;
  detail::slots[handle_.slot] = {.target = nullptr, .id = 0, .holds = firstFree};
  firstFree = handle_.slot;
}

}  // namespace engine
