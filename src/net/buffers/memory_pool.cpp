/*
 * Hands out network buffers and takes small ones back for reuse. `Alloc` picks a size class, pops
 * a free block or makes one, and leases it, which turns the block's lease odd. `Free` turns it
 * even and returns the block to its class. Each size class has its own lock, while the list of
 * open frames belongs to the thread, so a frame must be collected on the thread that opened it.
 */
#include "net/buffers/memory_pool.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "net/buffers/bytes_block.hpp"

namespace quillmoor::wire {

MemoryPool& MemoryPool::Instance() {
  // Never destroyed: I/O threads may still be freeing buffers while the process exits.
  static auto* const instance = new MemoryPool;
  return *instance;
}

MemoryPool::Frames& MemoryPool::GetFramesOfCurrentThread() {
  thread_local Frames frames;
  return frames;
}

// Finds the first class not below the size: 100 and 128 both give 128, while 1025 gives itself,
// without the pool.
MemoryPool::Selection MemoryPool::SelectPool(size_t size) {
  const auto fit = std::ranges::lower_bound(MemorySizes, size);
  return fit == MemorySizes.end() ? Selection{size, false} : Selection{*fit, true};
}

// The caller must be the block's sole owner, having just made it or popped it, so relaxed access
// is enough. The lease goes from even to odd, such as 0 to 1 or 6 to 7, and handles from before no
// longer match.
Bytes MemoryPool::Lease(std::shared_ptr<Bytes::Block> block) {
  Bytes bytes;
  bytes.lease_ = block->lease.load(std::memory_order_relaxed) + 1;
  block->lease.store(bytes.lease_, std::memory_order_relaxed);
  bytes.block_ = std::move(block);
  return bytes;
}

Bytes MemoryPool::Alloc(size_t size) {
  if (!enable) return Lease(Bytes(size).block_);
  if (size == 0) return Bytes::Empty;

  const Selection selection = SelectPool(size);
  Bytes bytes = selection.usePool ? AllocPooled(selection.size) : AllocLarge(size);
  // The array may be larger than asked for, and a recycled block still has its former length: 100
  // bytes get an array of 128 with length 100.
  bytes.Resize(size);
  if (Frames& frames = GetFramesOfCurrentThread(); !frames.starts.empty()) frames.buffers.push_back(bytes);
  return bytes;
}

// Takes an exact class size; another number would index past the end of the array.
MemoryPool::SizeClass& MemoryPool::ClassOf(size_t classSize) {
  return pool_[static_cast<size_t>(std::ranges::find(MemorySizes, classSize) - MemorySizes.begin())];
}

Bytes MemoryPool::AllocPooled(size_t classSize) {
  SizeClass& sizeClass = ClassOf(classSize);
  {
    const std::scoped_lock lock(sizeClass.mutex);
    if (!sizeClass.free.empty()) {
      std::shared_ptr<Bytes::Block> block = std::move(sizeClass.free.back());
      sizeClass.free.pop_back();
      ++poolReuse;
      return Lease(std::move(block));
    }
  }

  ++poolMiss;
  Bytes bytes = Lease(Bytes(classSize).block_);
  bytes.block_->pooled = true;
  return bytes;
}

Bytes MemoryPool::AllocLarge(size_t size) {
  ++poolMiss;
  Bytes bytes = Lease(Bytes(size).block_);
  if (debug) {
    const std::scoped_lock lock(missedMutex_);
    // A later request of the same size replaces the stack.
    missedStack_[size] = bytes.block_->allocStack;
  }
  return bytes;
}

Bytes MemoryPool::Copy(ByteView bytes) {
  Bytes copy = Alloc(bytes.size());
  std::ranges::copy(bytes, copy.Span().begin());
  return copy;
}

void MemoryPool::Free(Bytes buffer) {
  if (!enable || !buffer.block_ || !buffer.valid()) return;
  if (buffer.block_->pooled) {
    // Only the call that moved the lease on may push the block. Otherwise it could sit in the list
    // twice and go to two owners.
    if (!buffer.SetFreed()) return;
    // The array of a pooled block keeps its size, so that size still names the class.
    SizeClass& sizeClass = ClassOf(buffer.block_->items.size());
    const std::scoped_lock lock(sizeClass.mutex);
    sizeClass.free.push_back(std::move(buffer.block_));
  } else if (!SelectPool(buffer.Items().size()).usePool) {
    buffer.Release();
  }
}

void MemoryPool::BeginFrame() {
  if (!enable) return;
  Frames& frames = GetFramesOfCurrentThread();
  frames.starts.push_back(frames.buffers.size());
}

void MemoryPool::CollectFrame() {
  if (!enable) return;
  Frames& frames = GetFramesOfCurrentThread();
  if (frames.starts.empty()) throw std::logic_error("No buffer frame is open");

  const size_t start = frames.starts.back();
  frames.starts.pop_back();
  // Frees from the innermost start onwards: with 3 buffers before the frame and 2 inside, entries
  // 3 and 4 go. One already freed by hand fails at its lease and is not returned again.
  for (size_t i = start; i < frames.buffers.size(); ++i) Free(std::move(frames.buffers[i]));
  frames.buffers.resize(start);

  // Only frames collected while `debug` is on are counted, over all threads: the first reports,
  // then the eleventh.
  if (debug && frameCount_++ % 10 == 0) ReportMisses();
}

void MemoryPool::LeakFromFrame(const Bytes& buffer) {
  Frames& frames = GetFramesOfCurrentThread();
  if (!enable || frames.starts.empty()) return;
  // A buffer of an outer frame is not found and stays there. Erasing moves only entries after this
  // start, so the recorded starts remain right.
  const auto start = frames.buffers.begin() + static_cast<ptrdiff_t>(frames.starts.back());
  const auto found = std::find(start, frames.buffers.end(), buffer);
  if (found != frames.buffers.end()) frames.buffers.erase(found);
}

void MemoryPool::ReportMisses() {
  std::string lines;
  {
    const std::scoped_lock lock(missedMutex_);
    for (const auto& [size, stack] : missedStack_) lines += Format("{0} from {1}\n", size, stack);
  }
  // Logged after the lock is released, so allocating threads do not wait for it.
  Log::Info("[Wire][MemPool] {0} poolMiss, {1} reuse.\nmissed size:{2}", poolMiss.load(), poolReuse.load(), lines);
}

}  // namespace quillmoor::wire
