/*
 * Implements the handle to a network buffer, which either shares a counted block or views a
 * caller's array. Access to the bytes goes through `Buffer`, which checks the state first, while
 * the private accessors skip that check for internal use. Each handle carries the lease number it
 * was given, and comparing it with the block's current one tells whether the allocation is still
 * the same.
 */
#include "net/buffers/bytes.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/stack_trace.hpp"
#include "net/buffers/bytes_block.hpp"
#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {

// Constant initialization makes this usable even from the initializers of other globals.
constinit const Bytes Bytes::Empty;

// The bytes start as zeros. The block's lease stays 0, equal to the handle's, which reads as
// `Init` until the pool leases it.
Bytes::Bytes(size_t size) : block_(std::make_shared<Block>()) {
  block_->items.resize(size);
  block_->size = size;
  if (MemoryPool::Instance().debug) block_->allocStack = CurrentStackTrace();
}

Bytes Bytes::Attach(std::span<uint8_t> data, int length) {
  Bytes bytes;
  bytes.view_ = data;
  bytes.viewState_ = State::InUse;
  bytes.Resize(length < 0 ? data.size() : static_cast<size_t>(length));
  return bytes;
}

std::span<uint8_t> Bytes::Items() const { return block_ ? std::span(block_->items) : view_; }

size_t Bytes::Size() const { return block_ ? block_->size : viewLength_; }

std::span<uint8_t> Bytes::Buffer() const {
  CheckState();
  return Items();
}

size_t Bytes::Length() const {
  CheckState();
  return Size();
}

std::span<uint8_t> Bytes::Span() const { return Buffer().first(Size()); }

// The bound is the capacity, not the length, which lets `Add` write one past the current end. With
// 5 bytes in an array of 32, `Add` writes index 5 and then sets the length to 6; in a full array
// it throws before changing anything.
uint8_t& Bytes::operator[](size_t index) const {
  const auto items = Buffer();
  if (index >= items.size()) throw std::out_of_range("Index beyond the buffer");
  return items[index];
}

void Bytes::Add(uint8_t byte) {
  (*this)[Size()] = byte;
  Resize(Size() + 1);
}

void Bytes::Resize(size_t length) {
  if (length > Items().size()) throw std::out_of_range("Length beyond the buffer");
  (block_ ? block_->size : viewLength_) = length;
}

bool Bytes::valid() const { return !Items().empty(); }

Bytes::State Bytes::state() const {
  if (!block_) return viewState_;
  // The acquire pairs with the release in `SetFreed`.
  if (block_->lease.load(std::memory_order_acquire) != lease_) return State::Freed;
  return lease_ == Block::kNeverUsed ? State::Init : State::InUse;
}

void Bytes::CheckState() const {
  if (state() == State::InUse || !valid() || MemoryPool::Instance().debug) return;
  Log::Error("[Wire][MemPool]invalid state {0}, size:{1}\nAlloc stack:{2}\nFreed stack:{3}", state(), Size(),
             block_ ? block_->allocStack : "", block_ ? block_->freeStack : "");
}

bool Bytes::SetFreed() {
  CheckState();
  if (!block_) return std::exchange(viewState_, State::Freed) != State::Freed;

  // Of two copies freed at once, only one moves the lease on, so a pooled block goes back to its class once.
  uint64_t lease = lease_;
  // The new lease must be even to read as not in use: 5 goes to 6, but a never-used 0 goes to 2,
  // since 1 would mean in use.
  const uint64_t freed = lease_ + (Block::IsInUse(lease_) ? 1 : 2);
  if (!block_->lease.compare_exchange_strong(lease, freed, std::memory_order_release, std::memory_order_relaxed)) {
    return false;
  }
  // Nobody takes the block before the pool has it back, so its stack is still this owner's to write.
  if (MemoryPool::Instance().debug) block_->freeStack = CurrentStackTrace();
  return true;
}

void Bytes::Release() {
  CheckState();
  if (block_ && block_->pooled) throw std::logic_error("A pooled buffer is released by the pool");
  // Assigning a new vector gives the memory back, which `clear()` would not. With the array gone,
  // the check inside `SetFreed` has nothing to log.
  if (block_) block_->items = std::vector<uint8_t>();
  view_ = {};
  Clear();
  SetFreed();
}

// Compares identity, not content. The lease tells apart two allocations that got the same recycled
// block.
bool Bytes::operator==(const Bytes& other) const {
  return block_ == other.block_ && lease_ == other.lease_ && view_.data() == other.view_.data();
}

Bytes EncodingUTF8::GetBytes(std::string_view text) { return MemoryPool::Instance().Copy(AsBytes(text)); }

std::string EncodingUTF8::GetString(ByteView data, size_t offset, size_t length) {
  // Subtracting after the first test avoids the overflow that `offset + length` could have.
  if (offset > data.size() || length > data.size() - offset) throw std::out_of_range("Text beyond the buffer");
  return std::string(AsText(data.subspan(offset, length)));
}

}  // namespace quillmoor::wire
