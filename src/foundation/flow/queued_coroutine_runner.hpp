#pragma once

#include <deque>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Starts tasks on an owner in the order in which they were queued, with at most `max` running at once. A task gives
/// its slot back when it finishes or throws; one that is stopped with its owner does not.
class QueuedCoroutineRunner : public Tracked {
 public:
  QueuedCoroutineRunner(Component& owner, int max) : max(max), owner_(owner) {}

  void Run(Task<> task);

  int runningCnt() const { return runningCnt_; }
  /// The most tasks that were ever queued or running at one time.
  int maxJobCnt() const { return maxJobCnt_; }
  void ResetMaxJobCnt() { maxJobCnt_ = 0; }

  int max;
  static inline bool debug = false;  ///< Logs every rise of maxJobCnt.

 private:
  void RunNext();
  void OnTaskEnded(TaskOutcome outcome);

  std::deque<Task<>> queue_;
  Ref<Component> owner_;
  int runningCnt_ = 0;
  int maxJobCnt_ = 0;
};

}  // namespace quillmoor
