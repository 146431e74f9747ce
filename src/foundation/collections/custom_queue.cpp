/*
 * Implements a bounded queue and the tolerant calls around it; the mutex sits in the queue, but
 * only the QueueHelper calls lock it.
 */
#include "foundation/collections/custom_queue.hpp"

#include <stdexcept>

namespace quillmoor {

void CustomQueue::Enqueue(Value value) {
  queue_.push_back(std::move(value));
  // Trimming after the push keeps the newest value: with a bound of 2, adding C to A, B leaves B,
  // C.
  if (maxCount_ > 0 && Count() > maxCount_) queue_.pop_front();
}

Value CustomQueue::Dequeue() {
  if (queue_.empty()) throw std::out_of_range("The queue is empty");
  Value head = std::move(queue_.front());
  queue_.pop_front();
  return head;
}

std::shared_ptr<CustomQueue> QueueHelper::Create(int maxCount) { return std::make_shared<CustomQueue>(maxCount); }

int QueueHelper::Enqueue(const std::shared_ptr<CustomQueue>& queue, Value value) {
  if (queue && !value.IsNone()) {
    const std::lock_guard lock(queue->mutex_);
    queue->Enqueue(std::move(value));
  }
  return 0;
}

Value QueueHelper::Dequeue(const std::shared_ptr<CustomQueue>& queue) {
  if (!queue) return {};
  const std::lock_guard lock(queue->mutex_);
  // Count and removal share one lock, so another QueueHelper caller cannot empty the queue in
  // between and make Dequeue throw.
  return queue->Count() > 0 ? queue->Dequeue() : Value();
}

}  // namespace quillmoor
