/*
 * Forwards timer calls to one shared TimerScheduler. NextTick goes through the DispatcherEx queue
 * instead, so Clear does not cancel what it has queued.
 */
#include "foundation/flow/time_info_manager.hpp"

#include <memory>

#include "engine/core/math/math.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/flow/timer_scheduler.hpp"
#include "foundation/util/singleton.hpp"

namespace quillmoor {
namespace {

TimerScheduler& TimerManager() { return Singleton<TimerScheduler>::Instance(); }

}  // namespace

std::int64_t TimeInfoManager::StartTimer(int delayMs, int periodMs, Delegate<void()> cb) {
  return TimerManager().StartTimer(delayMs, periodMs, std::move(cb));
}

std::int64_t TimeInfoManager::StartTimer(int periodMs, Delegate<void()> cb) {
  return StartTimer(periodMs, periodMs, std::move(cb));
}

void TimeInfoManager::StopTimer(std::int64_t id) { TimerManager().StopTimer(id); }

void TimeInfoManager::PauseTimer(std::int64_t id, bool pause) { TimerManager().PauseTimer(id, pause); }

void TimeInfoManager::NextTick(Delegate<void()> cb) { DispatcherEx::RunOnMainThread(std::move(cb)); }

Delegate<void()> TimeInfoManager::WithTimeout(Delegate<void()> cb, float sec) {
  const auto timedOut = std::make_shared<bool>(false);
  // Both closures share the flag. With `sec` 0, delay and period are both 0, so `cb` runs inside
  // this call and the returned callback never calls it again.
  const std::int64_t id = StartTimer(Math::ToInt(sec * 1000.0f), 0, [timedOut, cb] {
    *timedOut = true;
    // The flag is already set, so `cb` may call the returned callback without running twice.
    cb();
  });
  return [timedOut, id, cb] {
    // From the second call on, the id is unknown and ignored.
    StopTimer(id);
    if (!*timedOut) cb();
  };
}

void TimeInfoManager::Clear() { TimerManager().ClearJobs(); }

}  // namespace quillmoor
