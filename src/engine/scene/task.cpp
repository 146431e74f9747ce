/*
 * Starts, parks, resumes and ends the coroutines behind tasks, and pools the memory of their
 * frames. A task runs its first step inside Start; when it waits, it is parked and queued for a
 * phase, and RunPhase resumes it when its time has come. `current` is the task whose step is
 * running, and is how an awaiter finds the task to park. Whether a task finishes, fails or is
 * stopped, End deletes it, destroys its frame and tells the listeners.
 */
#include "engine/scene/task.hpp"

#include <sanitizer/asan_interface.h>

#include <array>
#include <vector>

#include "engine/core/contain.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/private/running_task.hpp"

namespace engine {
namespace detail {
namespace {

constexpr std::size_t kBlockStep = 64;
constexpr std::size_t kLargestPooledBlock = 4096;

std::vector<void*>& FreeBlocks(std::size_t size) {
  static auto& lists = *new std::array<std::vector<void*>, kLargestPooledBlock / kBlockStep>;
  // Sizes 1 to 64 share list 0, 65 to 128 list 1, and 4096 falls in the last one, 63. A size of 0
  // would wrap round.
  return lists[(size - 1) / kBlockStep];
}

struct Waiting {
  Ref<RunningTask> task;
  int firstFrame;
  float remaining;  ///< Game time still to pass. Counted down, so a wait is as exact late in a game as early.
};

std::vector<Waiting>& QueueOf(TaskPhase phase) {
  static auto& queues = *new std::array<std::vector<Waiting>, 3>;
  return queues[static_cast<std::size_t>(phase)];
}

constinit RunningTask* current = nullptr;

}  // namespace

void* PooledAllocation::operator new(std::size_t size) {
  if (size > kLargestPooledBlock) return ::operator new(size);
  auto& blocks = FreeBlocks(size);
  // Rounded up to the full step, so a block first made for 100 bytes has 128 and can later serve
  // any size of its list.
  if (blocks.empty()) return ::operator new((size + kBlockStep - 1) / kBlockStep * kBlockStep);
  void* block = blocks.back();
  blocks.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  return block;
}

void PooledAllocation::operator delete(void* block, std::size_t size) {
  if (size > kLargestPooledBlock) return ::operator delete(block);
  // Poisoned while it lies in the list, so the address sanitizer reports the use of a destroyed
  // frame.
  ASAN_POISON_MEMORY_REGION(block, size);
  FreeBlocks(size).push_back(block);
}

void PhaseWait::await_suspend(std::coroutine_handle<> resumeAt) const {
  // The handle may belong to a Task awaited deep inside, not to the outermost frame. Resume must
  // continue there.
  RunningTask::Current().Park(resumeAt);
  RunningTask::Current().Queue(*this);
}

// `link_` points at whichever pointer leads to this task, the head of the list or the `next_` of
// the task before it, so Unlink needs to know neither.
RunningTask::RunningTask(std::coroutine_handle<> frame, PromiseBase& promise, RunningTask*& list)
    : frame_(frame), promise_(promise), resumeAt_(frame), next_(list), link_(&list) {
  if (next_) next_->link_ = &next_;
  list = this;
}

TaskHandle RunningTask::Start(std::coroutine_handle<> frame, PromiseBase& promise, RunningTask*& list) {
  auto* task = new RunningTask(frame, promise, list);
  TaskHandle handle;
  handle.task_ = task;
  // A task that ends in its first step is already deleted here, so the handle itself has to keep
  // the outcome.
  handle.earlyOutcome_ = task->Resume().value_or(TaskOutcome::Finished);
  return handle;
}

void RunningTask::StopAll(RunningTask*& list) {
  // The list is detached first: a listener of a stopped task may start new ones, and those are not to be stopped.
  RunningTask* stopping = std::exchange(list, nullptr);
  // Unlink writes through `link_`, so each Stop moves this local head on to the next task, and the
  // loop ends.
  if (stopping) stopping->link_ = &stopping;
  while (stopping) stopping->Stop();
}

TaskHandle RunningTask::Refused() {
  TaskHandle handle;
  handle.earlyOutcome_ = TaskOutcome::Stopped;
  return handle;
}

void RunningTask::RunPhase(TaskPhase phase) {
  auto& queue = QueueOf(phase);
  // Resumed tasks queue again behind `count`, and so wait for the next pass.
  for (std::size_t i = 0, count = queue.size(); i < count; ++i) {
    Waiting& waiting = queue[i];
    if (!waiting.task || Time::FrameCount() < waiting.firstFrame) continue;
    waiting.remaining -= Time::Delta();
    // Counting down in floats may leave a tiny remainder, which would cost the wait another frame.
    constexpr float kRoundingSlack = 1e-5f;
    if (waiting.remaining > kRoundingSlack) continue;
    // The entry is emptied first and not touched afterwards: the step may queue into this same
    // vector and move it.
    std::exchange(waiting.task, nullptr)->Resume();
  }
  std::erase_if(queue, [](const Waiting& waiting) { return !waiting.task; });
}

RunningTask& RunningTask::Current() {
  if (!current) throw std::logic_error("Only a task that a component has started can wait");
  return *current;
}

void RunningTask::Queue(const PhaseWait& wait) {
  // A frame wait is not served before the next frame; the other phases may still come round in
  // this one.
  const int firstFrame = Time::FrameCount() + (wait.phase == TaskPhase::Frame ? 1 : 0);
  QueueOf(wait.phase).push_back({this, firstFrame, wait.seconds});
}

std::optional<TaskOutcome> RunningTask::Resume() {
  // Steps nest, as one task may start or resume another, so the outer task is put back afterwards.
  RunningTask* const outer = std::exchange(current, this);
  stepping_ = true;
  resumeAt_.resume();
  stepping_ = false;
  current = outer;
  if (!frame_.done() && !stopping_) return std::nullopt;

  TaskOutcome outcome = frame_.done() ? TaskOutcome::Finished : TaskOutcome::Stopped;
  // The exception lives in the promise, inside the frame, so it has to be dealt with before End
  // destroys that.
  if (promise_.failure) {
    outcome = TaskOutcome::Failed;
    Contain([&] { std::rethrow_exception(promise_.failure); });
  }
  End(outcome);
  return outcome;
}

void RunningTask::Stop() {
  stopping_ = true;
  Unlink();
  // A frame cannot be destroyed while it runs, so a task stopped in its own step is only marked,
  // and Resume ends it once the step returns.
  if (!stepping_) End(TaskOutcome::Stopped);
}

void RunningTask::Unlink() {
  if (!link_) return;
  *link_ = next_;
  if (next_) next_->link_ = link_;
  link_ = nullptr;
}

void RunningTask::End(TaskOutcome outcome) {
  Unlink();
  // The listeners and the frame handle are taken out because `delete this` comes next. Listeners
  // run last, when nothing of the task is left for them to disturb.
  const Event<TaskOutcome> listeners = std::move(ended);
  const std::coroutine_handle<> frame = frame_;
  delete this;
  frame.destroy();
  Contain([&] { listeners(outcome); });
}

}  // namespace detail

bool TaskHandle::IsRunning() const { return task_ && !task_->IsStopping(); }

void TaskHandle::Stop() const {
  if (task_) task_->Stop();
}

void TaskHandle::OnEnded(Delegate<void(TaskOutcome)> listener) const {
  if (task_) task_->ended += std::move(listener);
}

TaskHandle::Waiter TaskHandle::operator co_await() const { return {*this, false, earlyOutcome_}; }

TaskHandle::Waiter TaskHandle::Outcome() const { return {*this, true, earlyOutcome_}; }

void TaskHandle::Waiter::await_suspend(std::coroutine_handle<> resumeAt) {
  detail::RunningTask* waiter = &detail::RunningTask::Current();
  waiter->Park(resumeAt);
  // The Waiter lies in the frame of the waiting task, so `this` is good only as long as `waiter`
  // is, which the guard watches. If the awaited task has already ended, nothing is added and the
  // waiter stays parked.
  task.OnEnded(Guarded(waiter, [this, waiter](TaskOutcome ending) {
    outcome = ending;
    if (ending == TaskOutcome::Finished) {
      waiter->Resume();
    } else if (anyOutcome) {
      // Tasks are stopped in the midst of deactivation and destruction, which is no moment to run the waiter.
      waiter->Queue({detail::TaskPhase::EndOfFrame});
    }
  }));
}

Task<> UnscaledSeconds(float seconds) {
  // Waits before it counts, so even 0 lasts a frame. With frames of 0.02, a wait of 0.05 goes to
  // 0.03, 0.01 and -0.01, three frames.
  do {
    co_await NextFrame();
    seconds -= Time::UnscaledDelta();
  } while (seconds > 0.0f);
}

Task<> Until(Delegate<bool()> condition) {
  while (!condition()) co_await NextFrame();
}

void AsyncOperation::OnCompleted(Delegate<void()> callback) {
  if (!done_) {
    completed_ += [callback = std::move(callback)] { Contain(callback); };
  } else {
    callback();
  }
}

void AsyncOperation::Complete() {
  done_ = true;
  progress_ = 1.0f;
  // The callbacks are taken out after `done_` is set, so one that calls OnCompleted again is
  // served at once and does not alter the event being raised.
  std::exchange(completed_, {})();
}

}  // namespace engine
