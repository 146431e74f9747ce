/*
 * Advances the frame times once per BeginFrame and derives the process-wide clocks from uptime and
 * system time. Both clocks add the same skipped offset, which grows by test skips and shrinks by
 * the time spent frozen. The clock state is atomic, while the frame values are plain.
 */
#include "engine/core/time.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using std::chrono::nanoseconds;

/// A hitch longer than this slows the game down instead of making it jump.
constexpr float kLongestFrame = 1.0f / 3.0f;

constinit std::atomic<std::int64_t> skipped = 0;    // Nanoseconds by which the clocks are ahead of real time.
constinit std::atomic<std::int64_t> frozenAt = -1;  // The uptime at which they stopped; negative while they run.

std::int64_t Uptime() {
  const auto read = [] {
    // Unlike CLOCK_MONOTONIC, this clock keeps counting while the machine is suspended.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec * 1'000'000'000 + now.tv_nsec;
  };
  static const std::int64_t start = read();
  return read() - start;
}

// Fixes the start during static initialisation instead of at the first clock read.
[[maybe_unused]] const std::int64_t startClock = Uptime();

std::int64_t ClockNanoseconds() {
  const std::int64_t frozen = frozenAt;
  return (frozen < 0 ? Uptime() : frozen) + skipped;
}

constinit std::atomic<std::int64_t> frozenUtc = 0;

std::int64_t SystemUtc() { return nanoseconds(std::chrono::system_clock::now().time_since_epoch()).count(); }

}  // namespace

void Time::SetScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) return Log::Error("The time scale cannot be {0}", scale);
  frame_.scale = std::min(scale, 100.0f);
}

void Time::SetPhysicsStep(float seconds) {
  // The negated comparison also rejects NaN.
  if (!(seconds >= 0.001f)) return Log::Error("The physics step cannot be {0}", seconds);
  frame_.physicsStep = seconds;
}

double Time::Monotonic() { return static_cast<double>(ClockNanoseconds()) * 1e-9; }

std::int64_t Time::UtcMilliseconds() {
  return ((AreClocksFrozen() ? frozenUtc.load() : SystemUtc()) + skipped) / 1'000'000;
}

void Time::FreezeClocks(bool frozen) {
  if (frozen == AreClocksFrozen()) return;
  if (frozen) {
    // Stored before frozenAt, since a reader that sees the clocks frozen goes on to load it.
    frozenUtc = SystemUtc();
    frozenAt = Uptime();
  } else {
    // Frozen at 10 s and released at 15 s, skipped falls by 5 s, so the clock resumes from 10 s.
    skipped -= Uptime() - frozenAt.exchange(-1);
  }
}

bool Time::AreClocksFrozen() { return frozenAt >= 0; }

void Time::SkipClocks(double seconds) { skipped += std::llrint(seconds * 1e9); }

void Time::BeginFrame(float realDelta) {
  ++frame_.count;
  frame_.unscaledDelta = realDelta;
  frame_.unscaledNow += realDelta;
  // At scale 2, a 0.5 s hitch adds about 0.67 s of game time but the full 0.5 s of unscaled time.
  frame_.delta = std::min(realDelta, kLongestFrame) * frame_.scale;
  frame_.now += frame_.delta;
}

}  // namespace engine
