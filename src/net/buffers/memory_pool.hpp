#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

/// Recycles small network buffers by size class, so that steady traffic allocates nothing. Any thread may use it.
///
/// A thread can open a frame around a unit of work: what it allocates inside is freed when the frame is collected,
/// unless it was leaked from the frame. Outside a frame the caller frees what it allocates.
class MemoryPool {
 public:
  static constexpr std::array<size_t, 5> MemorySizes{32, 128, 256, 512, 1024};

  struct Selection {
    size_t size;
    bool usePool;
  };

  static MemoryPool& Instance();

  /// The smallest class that holds `size`, or `size` itself when none does.
  static Selection SelectPool(size_t size);

  /// A buffer of that length. Recycled arrays are not cleared.
  Bytes Alloc(size_t size);
  Bytes Copy(ByteView bytes);
  /// Has no effect on a buffer that is not the pool's. Freeing one twice is logged and harms no later owner.
  void Free(Bytes buffer);

  void BeginFrame();
  /// Throws `std::logic_error` when the thread has no open frame.
  void CollectFrame();
  /// Takes the buffer out of the innermost frame; whoever ends up with it must free it.
  void LeakFromFrame(const Bytes& buffer);

  std::atomic<bool> enable = true;  ///< Off: every buffer is a new one, and frames do nothing.
  std::atomic<bool> debug = false;  ///< Records stacks, and reports the counters on every tenth frame.
  std::atomic<int> poolMiss = 0;
  std::atomic<int> poolReuse = 0;

 private:
  /// The blocks of a class that no buffer holds, the one freed last on top, so that finding one costs the same however
  /// many are in use. A block in use belongs to its handles alone: one that is never freed goes with the last of them.
  struct SizeClass {
    std::mutex mutex;
    std::vector<std::shared_ptr<Bytes::Block>> free;
  };

  /// A stack of frames, kept flat so that opening one allocates nothing.
  struct Frames {
    std::vector<Bytes> buffers;
    std::vector<size_t> starts;
  };

  MemoryPool() = default;

  static Frames& GetFramesOfCurrentThread();
  static Bytes Lease(std::shared_ptr<Bytes::Block> block);
  SizeClass& ClassOf(size_t classSize);
  Bytes AllocPooled(size_t classSize);
  Bytes AllocLarge(size_t size);
  void ReportMisses();

  std::array<SizeClass, MemorySizes.size()> pool_;
  std::atomic<unsigned> frameCount_ = 0;
  std::mutex missedMutex_;
  std::map<size_t, std::string> missedStack_;  ///< Where each size above the largest class was last asked for.
};

/// Keeps a frame of the pool open for its own lifetime.
class BufferFrame {
 public:
  BufferFrame() { MemoryPool::Instance().BeginFrame(); }
  ~BufferFrame() { MemoryPool::Instance().CollectFrame(); }
  BufferFrame(const BufferFrame&) = delete;
  BufferFrame& operator=(const BufferFrame&) = delete;
};

}  // namespace quillmoor::wire
