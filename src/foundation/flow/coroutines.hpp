#pragma once

// Tools on top of the engine's tasks. All of them run on an owner component, and end with its tasks.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Waits that many tasks share: `co_await Yielder::waitForOneSecond`.
namespace Yielder {
inline const auto waitForEndOfFrame = EndOfFrame();
inline const auto waitForFixedUpdate = NextPhysicsStep();
inline const auto waitForOneSecond = Seconds(1.0f);
}  // namespace Yielder

namespace CoroutineJoin {

/// Starts all the tasks at once, and one more that ends when they all have finished. If one of them throws or is
/// stopped, that is never.
TaskHandle StartAndJoinAll(Component& owner, std::vector<Task<>> tasks);

template <std::same_as<Task<>>... Tasks>
TaskHandle StartAndJoinAll(Component& owner, Tasks... tasks) {
  std::vector<Task<>> list;
  (list.push_back(std::move(tasks)), ...);
  return StartAndJoinAll(owner, std::move(list));
}

}  // namespace CoroutineJoin

/// Starts a task at once and keeps its result: `co_await run.coroutine()`, then read `run.result()`. The task goes on
/// when this object is gone. If the task throws, the error is logged and the waiter is never resumed.
template <class T>
class CoroutineWithData {
 public:
  CoroutineWithData(Component& owner, Task<T> target)
      : coroutine_(owner.StartTask(Run(std::move(target), result_, std::nullopt))) {}

  /// Also times the task under `tag`.
  CoroutineWithData(std::string tag, Component& owner, Task<T> target)
      : coroutine_(owner.StartTask(Run(std::move(target), result_, PerformanceProfiler(std::move(tag))))) {}

  TaskHandle coroutine() const { return coroutine_; }
  /// The neutral value until the task has finished.
  const T& result() const { return *result_; }

 private:
  static Task<> Run(Task<T> target, std::shared_ptr<T> result, std::optional<PerformanceProfiler> profiler) {
    *result = co_await target;
    if (profiler) profiler->Stop();
  }

  std::shared_ptr<T> result_ = std::make_shared<T>();
  TaskHandle coroutine_;
};

/// Lets a task wait for a callback: hand out `waiter.cb()`, `co_await waiter`, then read `waiter.result()`. A callback
/// may be called late, also when the waiter is gone, and again, which replaces the result.
template <class T>
class CbEnumerator {
 public:
  explicit CbEnumerator(T defaultVal = {}) : state_(std::make_shared<State>(std::move(defaultVal))) {}

  Delegate<void(T)> cb() const {
    return [state = state_](T value) { *state = {std::move(value), true}; };
  }

  bool complete() const { return state_->complete; }
  const T& result() const { return state_->result; }

  Task<> operator co_await() const {
    return Until([state = state_] { return state->complete; });
  }

 private:
  struct State {
    T result;
    bool complete = false;
  };

  std::shared_ptr<State> state_;
};

}  // namespace quillmoor
