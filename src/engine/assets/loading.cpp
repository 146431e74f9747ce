/*
 * Keeps pending loads in a first-in, first-out queue and works on it in the Loading phase.
 * AdvanceLoads calls the step of the front load; once that returns true or throws, the operation
 * completes and the next load gets its turn. An unfinished load holds up those behind it, which
 * keeps completions in order.
 */
#include "engine/assets/loading.hpp"

#include <chrono>
#include <deque>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kShareOfFrame(8);

struct PendingLoad {
  std::shared_ptr<AsyncOperation> operation;
  Delegate<bool()> step;
};

auto& Queue() {
  static auto& queue = *new std::deque<PendingLoad>;
  return queue;
}

bool inLockstep = true;

/// False while the load has to go on.
bool Advance(const PendingLoad& load) {
  try {
    if (!load.step()) return false;
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  try {
    load.operation->Complete();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  return true;
}

void AdvanceLoads() {
  const auto deadline = std::chrono::steady_clock::now() + kShareOfFrame;
  // The count is taken up front, so a load that a completion enqueues waits for a later call.
  for (size_t due = Queue().size(); due > 0; --due) {
    // Completions may add to the queue, which moves no element of a deque.
    if (!Advance(Queue().front())) return;
    Queue().pop_front();
    // Tested only after a finished load, so at least one step runs however short the share is.
    if (!inLockstep && std::chrono::steady_clock::now() > deadline) return;
  }
}

const FrameStep advanceLoads(FramePhase::Loading, &AdvanceLoads);
const FrameStep dropLoads(FramePhase::Shutdown, [] { Queue().clear(); }, -1);

}  // namespace

void Loading::Enqueue(std::shared_ptr<AsyncOperation> operation, Delegate<bool()> step) {
  Queue().push_back({std::move(operation), std::move(step)});
}

bool Loading::IsLockstep() { return inLockstep; }

void Loading::SetLockstep(bool lockstep) { inLockstep = lockstep; }

}  // namespace engine
