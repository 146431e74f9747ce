#include "foundation/flow/coroutines.hpp"

namespace quillmoor {
namespace {

Task<> RunAndCount(Task<> task, std::shared_ptr<std::size_t> unfinished) {
  co_await task;
  --*unfinished;
}

}  // namespace

TaskHandle CoroutineJoin::StartAndJoinAll(Component& owner, std::vector<Task<>> tasks) {
  const auto unfinished = std::make_shared<std::size_t>(tasks.size());
  for (Task<>& task : tasks) owner.StartTask(RunAndCount(std::move(task), unfinished));
  return owner.StartTask(Until([unfinished] { return *unfinished == 0; }));
}

}  // namespace quillmoor
