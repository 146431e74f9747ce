/*
 * Runs small coroutines through the queued runner, the join helper and the callback waiter,
 * stepping frames by hand. Tasks do not run until something starts them, so the letters in started
 * record the order in which that happened. Errors thrown by a task end up in the log and do not
 * reach the caller.
 */
#include "foundation/flow/coroutines.hpp"

#include "foundation/flow/queued_coroutine_runner.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

class Coroutines : public WorldTest {
 protected:
  Task<> Work(char name, int frames, bool fail = false) {
    started += name;
    while (frames-- > 0) co_await NextFrame();
    if (fail) throw std::runtime_error("broken");
  }

  // Takes the waiter by value, so the coroutine frame keeps its own copy after the original is
  // gone.
  static Task<int> Answer(CbEnumerator<int> waiter) {
    co_await waiter;
    co_return waiter.result();
  }

  Component& owner = SceneObject::Create()->GetTransform();
  std::string started;
};

TEST_F(Coroutines, RunnerStartsInOrderWithinItsLimitAndSurvivesErrors) {
  QueuedCoroutineRunner runner(owner, 2);
  runner.Run(Work('a', 100));
  runner.Run(Work('b', 1, true));
  runner.Run(Work('c', 0, true));
  runner.Run(Work('d', 5));
  runner.Run(Work('e', 1));
  EXPECT_EQ(started, "ab");
  // Waiting jobs count as well: two running and three queued make 5.
  EXPECT_EQ(runner.maxJobCnt(), 5);

  // When b fails, c takes its place and fails at once, so d starts too. Job a still holds the
  // other slot, which leaves e waiting.
  Step(2);
  EXPECT_EQ(started, "abcd");
  EXPECT_EQ(log.TakeErrors().size(), 2u);
  EXPECT_TRUE(StepUntil([&] { return runner.runningCnt() == 0; }));
  EXPECT_EQ(started, "abcde");
}

TEST_F(Coroutines, RunnerWorksOffALongRowOfInstantTasks) {
  QueuedCoroutineRunner runner(owner, 1);
  // This task holds the only slot so that the rest pile up. They then finish without ever
  // suspending, which would exhaust the stack if each one started the next by a nested call.
  runner.Run(Work('a', 1));
  for (int i = 0; i < 100'000; ++i) runner.Run(Work('b', 0));
  Step(2);
  EXPECT_EQ(started.size(), 100'001u);
}

TEST_F(Coroutines, JoinWaitsForTheSlowestAndForEverAfterAnError) {
  EXPECT_FALSE(CoroutineJoin::StartAndJoinAll(owner).IsRunning());
  const TaskHandle sound = CoroutineJoin::StartAndJoinAll(owner, Work('a', 0), Work('b', 4), Work('c', 1));
  const TaskHandle broken = CoroutineJoin::StartAndJoinAll(owner, Work('d', 1, true));
  EXPECT_EQ(started, "abcd");

  Step(3);
  EXPECT_TRUE(sound.IsRunning());
  Step(3);
  EXPECT_FALSE(sound.IsRunning());
  // The failed part never reports completion, so the join keeps waiting even though its task has
  // ended.
  EXPECT_TRUE(broken.IsRunning());
  EXPECT_EQ(log.Take("broken"), 1);
}

TEST_F(Coroutines, CallbackCompletesAWaiterThatOutlivesItsCreator) {
  std::optional<CbEnumerator<int>> waiter(std::in_place, -1);
  const auto answer = waiter->cb();
  const CoroutineWithData run("Step", owner, Answer(*waiter));
  // Another task waits on the same waiter while its handle is dropped at once. This must not
  // disturb the named run.
  CoroutineWithData(owner, Answer(*waiter));
  // The callback and the running task share the waiter's state, so destroying the original must
  // not break the link between them.
  waiter.reset();

  Step(3);
  EXPECT_TRUE(run.coroutine().IsRunning());
  answer(7);
  Step();
  EXPECT_FALSE(run.coroutine().IsRunning());
  EXPECT_EQ(run.result(), 7);
  EXPECT_EQ(PerformanceProfiler::times().at("Step").frames.size(), 1u);
}

}  // namespace
}  // namespace quillmoor
