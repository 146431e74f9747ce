#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/delegate.hpp"
#include "engine/core/event.hpp"

namespace engine {

class AsyncOperation;
class Component;

enum class TaskOutcome { Finished, Stopped, Failed };

namespace detail {

class RunningTask;

/// Coroutine frames come from free lists, so a warm task allocates nothing.
struct PooledAllocation {
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);
};

struct PromiseBase : PooledAllocation {
  struct ResumeCaller {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return caller; }
    void await_resume() noexcept {}

    std::coroutine_handle<> caller;
  };

  std::suspend_always initial_suspend() noexcept { return {}; }
  ResumeCaller final_suspend() noexcept { return {caller}; }
  void unhandled_exception() { failure = std::current_exception(); }

  std::coroutine_handle<> caller = std::noop_coroutine();
  std::exception_ptr failure;
};

template <class T>
struct Promise : PromiseBase {
  void return_value(T value) { result.emplace(std::move(value)); }
  T TakeResult() { return std::move(*result); }

  std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
  void TakeResult() {}
};

enum class TaskPhase { Frame, EndOfFrame, Physics };

/// Parks the running task until `phase` comes round, at least `seconds` of game time from now.
struct PhaseWait {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> resumeAt) const;
  void await_resume() const {}

  TaskPhase phase;
  float seconds = 0.0f;
};

}  // namespace detail

/// Work that spans frames, written as a coroutine. It does nothing until a component starts it (`StartTask`) or
/// another task awaits it, which runs it like a call: its result or its exception goes to the awaiting task.
///
///     Task<> Door::OpenAfter(float delay) {   // parameters by value; never a capturing lambda
///       co_await Seconds(delay);
///       const bool moved = co_await Slide(1.0f);
///     }
template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task() = default;
  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Task& operator=(Task other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Task() {
    if (frame_) frame_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(frame_); }

  bool await_ready() const {
    if (!frame_) ThrowNullReference();
    return false;
  }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
    frame_.promise().caller = caller;
    return frame_;
  }
  T await_resume() {
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
    return frame_.promise().TakeResult();
  }

 private:
  friend class Component;

  explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  std::coroutine_handle<promise_type> frame_;
};

/// Names a started task without keeping it alive.
class TaskHandle {
 public:
  TaskHandle() = default;

  bool IsRunning() const;

  /// Ends the task. From inside its own step it goes on to its next wait and ends there. Harmless when it has ended.
  void Stop() const;

  /// Hears how the task ended. A task that is no longer running calls nothing.
  void OnEnded(Delegate<void(TaskOutcome)> listener) const;

  struct Waiter;

  /// `co_await handle` resumes in the frame in which the task finishes; if it is stopped or fails, the waiter waits on
  /// until it is stopped itself. A task that is no longer running is not waited for.
  Waiter operator co_await() const;
  /// `co_await handle.Outcome()` resumes however the task ends, and says how.
  Waiter Outcome() const;

  bool operator==(const TaskHandle& other) const { return task_ == other.task_; }

 private:
  friend class detail::RunningTask;

  Ref<detail::RunningTask> task_;
  TaskOutcome earlyOutcome_ = TaskOutcome::Finished;  ///< Of a task that ended inside `StartTask`.
};

struct TaskHandle::Waiter {
  bool await_ready() const { return !task.IsRunning() && (anyOutcome || outcome == TaskOutcome::Finished); }
  void await_suspend(std::coroutine_handle<> resumeAt);
  TaskOutcome await_resume() const { return outcome; }

  TaskHandle task;
  bool anyOutcome;
  TaskOutcome outcome;
};

/// Resumes after the next frame's `Tick`.
inline detail::PhaseWait NextFrame() { return {detail::TaskPhase::Frame}; }
/// Scaled time; even 0 lasts a frame.
inline detail::PhaseWait Seconds(float seconds) { return {detail::TaskPhase::Frame, seconds}; }
/// After this frame's drawing; asked again from there, after the next one's.
inline detail::PhaseWait EndOfFrame() { return {detail::TaskPhase::EndOfFrame}; }
inline detail::PhaseWait NextPhysicsStep() { return {detail::TaskPhase::Physics}; }

/// Waits by unscaled frame time, so it also ends while the game is frozen.
Task<> UnscaledSeconds(float seconds);
/// Tests at once and then every frame.
Task<> Until(Delegate<bool()> condition);

/// Something that the engine completes on the main thread in a later frame, such as a load.
/// `co_await` on its shared pointer resumes with the tasks of the frame in which it is done.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  /// From 0 to 1.
  float Progress() const { return progress_; }

  /// Calls back when the operation completes; at once if it has.
  void OnCompleted(Delegate<void()> callback);

  void SetProgress(float progress) { progress_ = progress; }
  /// Marks it done and calls back. The caller keeps the operation alive meanwhile.
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  Event<> completed_;
};

template <std::derived_from<AsyncOperation> Operation>
Task<> operator co_await(std::shared_ptr<Operation> operation) {
  return Until([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

}  // namespace engine
