#include "foundation/flow/queued_coroutine_runner.hpp"

#include "engine/core/log.hpp"

namespace quillmoor {

void QueuedCoroutineRunner::Run(Task<> task) {
  queue_.push_back(std::move(task));
  RunNext();

  const int jobs = static_cast<int>(queue_.size()) + runningCnt_;
  if (jobs <= maxJobCnt_) return;
  maxJobCnt_ = jobs;
  if (debug) Log::Info("[Resource] Max job count: {0}", jobs);
}

/// Fills one slot. A task that ends in its first step leaves the slot free, and a long row of those must not recurse.
void QueuedCoroutineRunner::RunNext() {
  while (!queue_.empty() && runningCnt_ < max && owner_) {
    Task<> task = std::move(queue_.front());
    queue_.pop_front();
    ++runningCnt_;

    const TaskHandle started = owner_->StartTask(std::move(task));
    if (started.IsRunning()) return started.OnEnded({this, &QueuedCoroutineRunner::OnTaskEnded});
    --runningCnt_;
  }
}

void QueuedCoroutineRunner::OnTaskEnded(TaskOutcome outcome) {
  if (outcome == TaskOutcome::Stopped) return;
  --runningCnt_;
  RunNext();
}

}  // namespace quillmoor
