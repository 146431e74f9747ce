#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A first-in, first-out queue that drops its oldest value when it outgrows its bound. It does no locking itself;
/// threads share one through QueueHelper.
class CustomQueue {
 public:
  /// A bound of 0 or less means none.
  explicit CustomQueue(int maxCount = 0) : maxCount_(maxCount) {}

  int Count() const { return static_cast<int>(queue_.size()); }
  void Enqueue(Value value);
  /// Throws std::out_of_range when the queue is empty.
  Value Dequeue();

 private:
  friend class QueueHelper;

  std::deque<Value> queue_;
  int maxCount_;
  std::mutex mutex_;
};

/// The forgiving, thread-safe way to use a CustomQueue, which is also the scripts' way.
class QueueHelper {
 public:
  static std::shared_ptr<CustomQueue> Create(int maxCount);
  /// Ignores a missing queue and a none value. Always returns 0.
  static int Enqueue(const std::shared_ptr<CustomQueue>& queue, Value value);
  /// None for a missing or empty queue.
  static Value Dequeue(const std::shared_ptr<CustomQueue>& queue);
};

}  // namespace quillmoor
