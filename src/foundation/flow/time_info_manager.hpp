#pragma once

#include <cstdint>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The game's real-time timers: the static face of one TimerScheduler, which describes the rules. Main thread only.
class TimeInfoManager {
 public:
  /// First after `delayMs`, then every `periodMs` (0: once). Returns the id of the job.
  static std::int64_t StartTimer(int delayMs, int periodMs, Delegate<void()> cb);
  /// Every `periodMs`, the first time after one period.
  static std::int64_t StartTimer(int periodMs, Delegate<void()> cb);
  static void StopTimer(std::int64_t id);
  static void PauseTimer(std::int64_t id, bool pause);

  /// Runs `cb` at the next drain of the main-thread queue.
  static void NextTick(Delegate<void()> cb);

  /// Runs `cb` after `sec` seconds unless the returned callback is called first. That one calls `cb` every time, as
  /// long as the time has not run out.
  static Delegate<void()> WithTimeout(Delegate<void()> cb, float sec);

  /// Drops every job.
  static void Clear();
};

}  // namespace quillmoor
