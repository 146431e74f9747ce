#pragma once

#include "engine/scene/task.hpp"

namespace engine::detail {

/// A started task: its outermost coroutine, where it resumes, and its place in its owner's list. It deletes itself
/// when it ends, and the queues that it waits in hold it weakly.
class RunningTask : public Tracked, public PooledAllocation {
 public:
  /// Takes the frame over and runs it to its first wait. `list` is the head of the owner's list of tasks.
  static TaskHandle Start(std::coroutine_handle<> frame, PromiseBase& promise, RunningTask*& list);
  static void StopAll(RunningTask*& list);
  /// A handle to a task that never ran.
  static TaskHandle Refused();

  /// Resumes the tasks whose wait for this phase is over.
  static void RunPhase(TaskPhase phase);

  /// The task whose step is running.
  static RunningTask& Current();

  /// Stays parked until `Resume`.
  void Park(std::coroutine_handle<> resumeAt) { resumeAt_ = resumeAt; }
  void Queue(const PhaseWait& wait);

  /// Runs one step, and gives the outcome if that was the last.
  std::optional<TaskOutcome> Resume();
  void Stop();
  bool IsStopping() const { return stopping_; }

  Event<TaskOutcome> ended;

 private:
  RunningTask(std::coroutine_handle<> frame, PromiseBase& promise, RunningTask*& list);

  void Unlink();
  void End(TaskOutcome outcome);

  std::coroutine_handle<> frame_;
  PromiseBase& promise_;
  std::coroutine_handle<> resumeAt_;
  RunningTask* next_;
  RunningTask** link_;  ///< The pointer that points at this task in its owner's list.
  bool stepping_ = false;
  bool stopping_ = false;
};

}  // namespace engine::detail
