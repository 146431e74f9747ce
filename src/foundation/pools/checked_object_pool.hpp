#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/stack_trace.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/type_name.hpp"

namespace quillmoor {

enum class HolderState { Init, Freed, InUse };
ENGINE_ENUM(HolderState, Init, Freed, InUse)

/// The one pool of a record type that several threads share. It remembers every record it ever made, so in debug mode
/// it can tell where a record that is freed twice came from.
template <class T>
class CheckedObjectPool {
 public:
  using Frame = std::vector<std::shared_ptr<T>>;

  /// Never destroyed: network threads may still use it while the process exits.
  static CheckedObjectPool& Instance() {
    static auto* const instance = new CheckedObjectPool;
    return *instance;
  }

  /// The oldest freed record, or a new one, after ResetObjCb has run on it.
  std::shared_ptr<T> Alloc() {
    if (!enable) return NewObjCb();

    std::shared_ptr<T> object = TakeFreed();
    if (object) {
      ++poolHit;
    } else {
      object = Create();
      ++poolMiss;
    }
    if (ResetObjCb) ResetObjCb(*object);
    if (auto& frames = GetFramesOfCurrentThread(); !frames.empty()) frames.back().push_back(object);
    return object;
  }

  /// A record that did not come from the pool is ignored.
  void Free(const T* object) {
    if (!enable) return;
    MarkFreed(object);
    DumpStats();
  }
  void Free(const std::shared_ptr<T>& object) { Free(object.get()); }

  /// From here to the matching CollectFrame, this thread's allocations are remembered. Frames nest.
  void BeginFrame() {
    if (enable) GetFramesOfCurrentThread().emplace_back();
  }

  /// Lets a record of the innermost frame outlive it.
  void BypassFrame(const std::shared_ptr<T>& object) {
    auto& frames = GetFramesOfCurrentThread();
    if (!enable || frames.empty()) return;
    Frame& frame = frames.back();
    if (const auto found = std::ranges::find(frame, object); found != frame.end()) frame.erase(found);
  }

  /// Closes the innermost frame and frees its records.
  void CollectFrame() {
    if (!enable) return;
    auto& frames = GetFramesOfCurrentThread();
    if (frames.empty()) throw std::logic_error("CollectFrame without a matching BeginFrame");
    const Frame frame = std::move(frames.back());
    frames.pop_back();
    for (const auto& object : frame) Free(object);
  }

  /// In debug mode, logs the hits and misses on every twentieth call.
  void DumpStats() {
    if (!debug || dumpCallCount_++ % 20 != 0) return;
    Log::Info("[ObjPool][{0}] {1} miss, {2} hit.", TypeName(typeid(T)), poolMiss.load(), poolHit.load());
  }

  std::atomic<bool> enable = true;  ///< When off, every Alloc makes a new record and nothing is remembered.
  std::atomic<bool> debug = false;  ///< Keeps stack traces, reports double frees and logs statistics.
  std::atomic<int> poolMiss = 0;
  std::atomic<int> poolHit = 0;

  // Set these before a second thread uses the pool.
  std::function<std::shared_ptr<T>()> NewObjCb = [] { return std::make_shared<T>(); };
  std::function<void(T&)> ResetObjCb;

 private:
  struct Holder {
    std::shared_ptr<T> obj;
    HolderState state = HolderState::Init;
    std::string allocStack;
    std::string freeStack;
  };

  CheckedObjectPool() = default;

  /// No other thread ever sees these, so they need no lock.
  static std::vector<Frame>& GetFramesOfCurrentThread() {
    thread_local std::vector<Frame> frames;
    return frames;
  }

  std::shared_ptr<T> TakeFreed() {
    const std::lock_guard lock(mutex_);
    const auto holder = std::ranges::find(pool_, HolderState::Freed, &Holder::state);
    if (holder == pool_.end()) return nullptr;
    holder->state = HolderState::InUse;
    return holder->obj;
  }

  std::shared_ptr<T> Create() {
    Holder holder;
    holder.obj = NewObjCb();
    holder.state = HolderState::InUse;
    if (debug) holder.allocStack = CurrentStackTrace();

    const std::lock_guard lock(mutex_);
    return pool_.emplace_back(std::move(holder)).obj;
  }

  void MarkFreed(const T* object) {
    std::unique_lock lock(mutex_);
    const auto holder = std::ranges::find(pool_, object, [](const Holder& each) { return each.obj.get(); });
    if (holder == pool_.end()) return;
    if (!debug) {
      holder->state = HolderState::Freed;
      return;
    }

    const Holder before = *holder;
    holder->state = HolderState::Freed;
    holder->freeStack = CurrentStackTrace();
    // Log listeners may use the pool, so the report waits until the lock is free.
    lock.unlock();
    CheckState(before);
  }

  static void CheckState(const Holder& holder) {
    if (holder.state == HolderState::InUse) return;
    Log::Error("[ObjPool] Invalid state {0}.\nAllocated at:\n{1}\nFreed at:\n{2}", holder.state, holder.allocStack,
               holder.freeStack);
  }

  std::mutex mutex_;  ///< Guards pool_. No callback runs under it.
  std::vector<Holder> pool_;
  std::atomic<unsigned> dumpCallCount_ = 0;
};

}  // namespace quillmoor
