/*
 * Copies, moves, compares and destroys a stored callable through its table of operations. A null
 * entry means that copying the bytes is enough or, for equality, that the serial number decides.
 * Moving leaves the source empty.
 */
#include "engine/core/delegate.hpp"

#include <atomic>
#include <cstring>

namespace engine::detail {

DelegateBase::DelegateBase(const DelegateBase& other)
    : ops_(other.ops_), invoke_(other.invoke_), serial_(other.serial_) {
  if (!ops_) return;
  if (ops_->copy) {
    ops_->copy(storage_, other.storage_);
  } else {
    std::memcpy(storage_, other.storage_, kInlineSize);
  }
}

DelegateBase::DelegateBase(DelegateBase&& other) noexcept { TakeFrom(other); }

// The copy is made first, so if it throws, this delegate keeps its old callable.
DelegateBase& DelegateBase::operator=(const DelegateBase& other) { return *this = DelegateBase(other); }

DelegateBase& DelegateBase::operator=(DelegateBase&& other) noexcept {
  if (this == &other) return *this;
  // The old callable may own `other`, so it is destroyed last.
  const DelegateBase old(std::move(*this));
  TakeFrom(other);
  return *this;
}

DelegateBase::~DelegateBase() {
  if (ops_ && ops_->destroy) ops_->destroy(storage_);
}

bool DelegateBase::Equals(const DelegateBase& other) const {
  if (ops_ != other.ops_) return false;
  if (!ops_) return true;
  // Copies carry the serial along, so a lambda's delegate equals its copies but not a second one
  // made from the same lambda.
  return ops_->equal ? ops_->equal(storage_, other.storage_) : serial_ == other.serial_;
}

std::uint64_t DelegateBase::NextSerial() {
  static constinit std::atomic<std::uint64_t> last = 0;
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void DelegateBase::TakeFrom(DelegateBase& other) noexcept {
  ops_ = std::exchange(other.ops_, nullptr);
  invoke_ = other.invoke_;
  serial_ = other.serial_;
  if (!ops_) return;
  if (ops_->relocate) {
    ops_->relocate(storage_, other.storage_);
  } else {
    // A callable on the heap takes this path too: only its pointer moves, and the emptied source
    // no longer deletes it.
    std::memcpy(storage_, other.storage_, kInlineSize);
  }
}

}  // namespace engine::detail
