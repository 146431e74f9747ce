#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

/// A timer whose callback runs on a worker thread. Every member may be called from any thread, and the callback may
/// restart, stop or destroy its own timer.
///
/// Stopping never waits, so it is safe under a lock that the callback takes. The price is that a callback which is
/// already on its way still runs: it must own, or hold weakly, whatever it touches.
class WorkerTimer {
 public:
  using Duration = std::chrono::milliseconds;

  WorkerTimer();
  ~WorkerTimer();
  WorkerTimer(const WorkerTimer&) = delete;
  WorkerTimer& operator=(const WorkerTimer&) = delete;

  /// Calls `callback` once after `delay`. Replaces whatever the timer was set to.
  void Start(Duration delay, std::function<void()> callback);
  /// Calls `callback` after `delay` and then every `period`. Periods that were missed are not made up for.
  void Start(Duration delay, Duration period, std::function<void()> callback);
  void Stop();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
