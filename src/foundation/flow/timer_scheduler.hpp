#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/io/worker_timer.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Runs delayed and periodic jobs on the main thread, in real time. One worker-thread timer waits for the earliest job
/// and wakes the scheduler through DispatcherEx. Everything else is for the main thread only.
class TimerScheduler : public Tracked {
 public:
  /// A job less than this far ahead counts as due.
  static constexpr int accuracyMs = 10;

  /// Milliseconds since the start of year 1, local time, as of the first call. From there it advances steadily, also
  /// while the machine sleeps, whatever happens to the wall clock.
  static std::int64_t NowMs();

  /// Runs `action` after `delayMs`, and then every `periodMs` if that is above 0. A job that has fallen behind runs
  /// once for each missed period. With neither a delay nor a period it runs at once, and the id is 0.
  std::int64_t StartTimer(int delayMs, int periodMs, Delegate<void()> action);

  /// Like PauseTimer, this ignores an unknown id.
  void StopTimer(std::int64_t id);

  /// A paused job keeps the time that it still had to wait. Resuming a running job starts its delay afresh.
  void PauseTimer(std::int64_t id, bool pause);

  void ClearJobs();

  /// Runs every job that is due and sets the timer for the next. An action's exception ends the pass and reaches the
  /// caller; that run counts as done, and the other jobs follow at the next wake-up.
  void ExecuteJob();

 private:
  struct Job;
  using JobPtr = std::shared_ptr<Job>;

  JobPtr FindJob(std::int64_t id) const;
  JobPtr PeekNextJob() const { return queue_.empty() ? nullptr : queue_.front(); }
  bool TimeToRun(const Job& job) const;
  int RemainingMs(const Job& job) const;

  void AddJob(const JobPtr& job);
  void OnJobUpdated(const JobPtr& job);
  void RunJob(const JobPtr& job);
  void CountRun(const JobPtr& job);
  void UpdateMasterTimer();

  std::vector<JobPtr> queue_;  ///< The live jobs, earliest first and the paused ones last.
  WorkerTimer masterTimer_;
  bool isExecutingJobs_ = false;
};

}  // namespace quillmoor
