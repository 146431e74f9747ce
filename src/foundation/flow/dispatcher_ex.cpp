#include "foundation/flow/dispatcher_ex.hpp"

#include <mutex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

struct QueuedAction {
  Delegate<void()> run;
  std::source_location origin;  ///< Where it was queued: the useful end of the stack trace when it throws.
};

/// First in, first out, and keeps its storage once it has grown.
class ActionQueue {
 public:
  bool IsEmpty() const { return actions_.empty(); }
  void Push(QueuedAction action) { actions_.push_back(std::move(action)); }

  QueuedAction Pop() {
    QueuedAction oldest = std::move(actions_[head_]);
    if (++head_ == actions_.size()) {
      actions_.clear();
      head_ = 0;
    }
    return oldest;
  }

 private:
  std::vector<QueuedAction> actions_;
  std::size_t head_ = 0;
};

/// Moves all of `from` behind what `to` holds.
void Append(ActionQueue& from, ActionQueue& to) {
  if (to.IsEmpty()) return std::swap(from, to);
  while (!from.IsEmpty()) to.Push(from.Pop());
}

struct Queues {
  std::mutex mutex;  ///< Guards the three below; only the main thread touches workingQueue.
  ActionQueue pendingQueue;
  ActionQueue releasedQueue;  ///< What the next drain runs. Without a hold, everything pending goes there at once.
  bool held = false;
  ActionQueue workingQueue;
};

/// Never destroyed: worker threads may still post while the process exits.
Queues& GetQueues() {
  static Queues* const queues = new Queues;
  return *queues;
}

}  // namespace

ENGINE_TYPE(DispatcherEx, Component) {}

void DispatcherEx::RunOnMainThread(Delegate<void()> action, std::source_location origin) {
  Queues& queues = GetQueues();
  const std::lock_guard lock(queues.mutex);
  queues.pendingQueue.Push({std::move(action), origin});
}

void DispatcherEx::ProcessQueue() {
  Queues& queues = GetQueues();
  {
    const std::lock_guard lock(queues.mutex);
    if (!queues.held) Append(queues.pendingQueue, queues.releasedQueue);
    std::swap(queues.releasedQueue, queues.workingQueue);
  }

  while (!queues.workingQueue.IsEmpty()) {
    const auto [run, origin] = queues.workingQueue.Pop();
    try {
      run();
    } catch (const std::exception& error) {
      Log::Error("{0}: {1}", error, Format("queued at {0}:{1}", origin.file_name(), origin.line()));
      return;
    }
  }
}

void DispatcherEx::Hold(bool held) {
  Queues& queues = GetQueues();
  const std::lock_guard lock(queues.mutex);
  queues.held = held;
}

void DispatcherEx::Release() {
  Queues& queues = GetQueues();
  const std::lock_guard lock(queues.mutex);
  Append(queues.pendingQueue, queues.releasedQueue);
}

}  // namespace quillmoor
