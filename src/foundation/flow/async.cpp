#include "foundation/flow/async.hpp"

#include <memory>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"

namespace quillmoor::Async {
namespace {

/// Lives for as long as one of the callbacks that it handed out does.
class Flow : public std::enable_shared_from_this<Flow> {
 public:
  Flow(std::size_t total, Delegate<void(std::size_t, Done)> step, Done onFinished, std::size_t maxParallel)
      : step_(std::move(step)), onFinished_(std::move(onFinished)), total_(total), maxParallel_(maxParallel) {}

  void StartSteps() {
    // A step that finishes at once comes back here; the loop below is then already looking after its successor.
    if (std::exchange(starting_, true)) return;
    const ScopeExit endStarting([this] { starting_ = false; });

    while (!stop_ && started_ < total_ && started_ - finished_ < maxParallel_) {
      Done done = [self = shared_from_this()](const Value& error) { self->OneElemDone(error); };
      step_(started_++, BuildSafeCallback(std::move(done), false));
    }
  }

 private:
  void OneElemDone(const Value& error) {
    if (stop_) return;
    if (++finished_ < total_ && error.IsNone()) return StartSteps();

    stop_ = true;
    if (const Done onFinished = std::move(onFinished_)) onFinished(error);
  }

  Delegate<void(std::size_t, Done)> step_;
  Done onFinished_;
  std::size_t total_;
  std::size_t maxParallel_;
  std::size_t started_ = 0;
  std::size_t finished_ = 0;
  bool starting_ = false;
  bool stop_ = false;
};

}  // namespace

Done BuildSafeCallback(Done cb, bool noLog) {
  struct Guard {
    Done cb;
    bool called = false;
  };
  return [guard = std::make_shared<Guard>(std::move(cb)), noLog](const Value& error) {
    if (!std::exchange(guard->called, true)) {
      // Moved out, so that a spent callback holds on to nothing and may even be destroyed by what it calls.
      if (const Done first = std::move(guard->cb)) first(error);
    } else if (!noLog) {
      Log::Error("Duplicated call!");
    }
  };
}

void ParallelFor(std::size_t count, Delegate<void(std::size_t, Done)> step, Done onFinished, int maxParallel) {
  if (count == 0) {
    if (onFinished) onFinished({});
    return;
  }
  if (maxParallel < 1) throw std::invalid_argument("A parallel flow needs room for at least one step");
  std::make_shared<Flow>(count, std::move(step), std::move(onFinished), maxParallel)->StartSteps();
}

void Parallel(const std::vector<Function>& functions, Done onFinished, int maxParallel) {
  const auto call = [](const Function& function, Done done) { function(std::move(done)); };
  Parallel(functions, call, std::move(onFinished), maxParallel);
}

void Waterfall(const std::vector<Function>& functions, Done onFinished) {
  Parallel(functions, std::move(onFinished), 1);
}

}  // namespace quillmoor::Async
