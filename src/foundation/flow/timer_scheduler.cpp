#include "foundation/flow/timer_scheduler.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "foundation/flow/dispatcher_ex.hpp"

namespace quillmoor {
namespace {

std::int64_t MonotonicMs() { return std::llrint(Time::Monotonic() * 1000.0); }

std::int64_t LocalWallClockMs() {
  constexpr std::int64_t kSecondsFromYear1To1970 = 62'135'596'800;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Time::UtcMilliseconds() + (kSecondsFromYear1To1970 + local.tm_gmtoff) * 1000;
}

/// Shared by all schedulers and never reset, so an id from before a restart can never stop a new job.
std::int64_t nextID = 1;

}  // namespace

struct TimerScheduler::Job {
  std::int64_t id;
  Delegate<void()> action;
  int periodMs;  ///< 0 runs once.
  int delayMs;   ///< Before the first run; while paused, the time still to wait.
  std::int64_t nextTimeMs;
  bool paused = false;
};

std::int64_t TimerScheduler::NowMs() {
  static const std::int64_t originMs = LocalWallClockMs() - MonotonicMs();
  return originMs + MonotonicMs();
}

std::int64_t TimerScheduler::StartTimer(int delayMs, int periodMs, Delegate<void()> action) {
  if (delayMs <= 0 && periodMs <= 0) {
    action();
    return 0;
  }
  const auto job =
      std::make_shared<Job>(nextID++, std::move(action), std::max(periodMs, 0), delayMs, NowMs() + delayMs);
  OnJobUpdated(job);
  return job->id;
}

void TimerScheduler::StopTimer(std::int64_t id) {
  const JobPtr job = FindJob(id);
  if (!job) return;
  const bool wasNext = job == PeekNextJob();
  std::erase(queue_, job);
  if (wasNext) ExecuteJob();
}

void TimerScheduler::PauseTimer(std::int64_t id, bool pause) {
  const JobPtr job = FindJob(id);
  if (!job || (pause && job->paused)) return;

  if (pause) {
    job->delayMs = RemainingMs(*job);
  } else {
    job->nextTimeMs = NowMs() + job->delayMs;
  }
  job->paused = pause;
  OnJobUpdated(job);
}

void TimerScheduler::ClearJobs() {
  // Emptied first, because what the actions own may call back as it dies.
  const std::vector<JobPtr> dropped = std::exchange(queue_, {});
  masterTimer_.Stop();
}

void TimerScheduler::ExecuteJob() {
  if (std::exchange(isExecutingJobs_, true)) return;
  const ScopeExit endPass([this] {
    isExecutingJobs_ = false;
    UpdateMasterTimer();
  });
  for (JobPtr job; (job = PeekNextJob()) && TimeToRun(*job);) RunJob(job);
}

TimerScheduler::JobPtr TimerScheduler::FindJob(std::int64_t id) const {
  const auto found = std::ranges::find(queue_, id, &Job::id);
  return found == queue_.end() ? nullptr : *found;
}

bool TimerScheduler::TimeToRun(const Job& job) const { return !job.paused && job.nextTimeMs - NowMs() < accuracyMs; }

int TimerScheduler::RemainingMs(const Job& job) const {
  return static_cast<int>(std::clamp<std::int64_t>(job.nextTimeMs - NowMs(), 0, std::numeric_limits<int>::max()));
}

/// Puts the job where it belongs in the queue, whether or not it is in there already.
void TimerScheduler::AddJob(const JobPtr& job) {
  const auto rank = [](const JobPtr& each) { return std::pair(each->paused, each->nextTimeMs); };
  std::erase(queue_, job);
  queue_.insert(std::ranges::upper_bound(queue_, rank(job), {}, rank), job);
}

void TimerScheduler::OnJobUpdated(const JobPtr& job) {
  AddJob(job);
  if (job != PeekNextJob()) return;
  if (!job->paused && job->nextTimeMs < NowMs()) return ExecuteJob();
  UpdateMasterTimer();
}

void TimerScheduler::RunJob(const JobPtr& job) {
  const ScopeExit count([&] { CountRun(job); });
  job->action();
}

void TimerScheduler::CountRun(const JobPtr& job) {
  const bool stoppedMeanwhile = std::erase(queue_, job) == 0;
  if (stoppedMeanwhile || job->periodMs == 0) return;

  // From the due time and not from now, so that the period does not drift.
  job->nextTimeMs += job->periodMs;
  if (job->paused) job->delayMs = RemainingMs(*job);
  AddJob(job);
}

/// A wake-up may arrive early or twice; ExecuteJob looks at the clock itself.
void TimerScheduler::UpdateMasterTimer() {
  const JobPtr job = PeekNextJob();
  if (!job || job->paused) return masterTimer_.Stop();

  const Delegate<void()> wakeUp(this, &TimerScheduler::ExecuteJob);
  masterTimer_.Start(std::chrono::milliseconds(RemainingMs(*job)), [wakeUp] { DispatcherEx::RunOnMainThread(wakeUp); });
}

}  // namespace quillmoor
