/*
 * Tests coroutine tasks that components own: what they wait for, how results and failures pass
 * between them, and what ends them. Worker offers small tasks that leave their progress in result
 * or outcome; a test starts them with StartTask, steps the world and reads those fields. Tasks
 * advance only while the world steps, so a test has to step before it can expect a change.
 */
#include "engine/core/types/describe.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

class Worker : public Component {
 public:
  Task<int> Double(int number) {
    co_await NextFrame();
    // Thrown after the wait, so the failure comes up during a later step and not at the call.
    if (number < 0) throw std::runtime_error("negative");
    co_return 2 * number;
  }

  // If Double throws, the assignment never happens and the exception ends this task as well.
  Task<> Store(int number) { result = co_await Double(number); }

  // Has no end of its own; the caller must stop it.
  Task<> Count(detail::PhaseWait wait) {
    for (;;) {
      co_await wait;
      ++result;
    }
  }

  // The witness is never read. The coroutine holds a copy of it, so its use count tells whether
  // the suspended task has been freed.
  Task<> RunThenWait(std::function<void()> action, std::shared_ptr<int> witness) {
    co_await NextFrame();
    action();
    result = 1;
    co_await NextFrame();
    result = 2;
  }

  Task<> Follow(TaskHandle other) {
    co_await other;
    result = Time::FrameCount();
  }

  // Asks for the outcome, so it goes on even if the other task fails, where Follow would not.
  Task<> Hear(TaskHandle other) { outcome = co_await other.Outcome(); }

  Task<> Await(std::shared_ptr<AsyncOperation> operation) {
    co_await operation;
    result = 1;
  }

  int result = 0;
  std::optional<TaskOutcome> outcome;
};

ENGINE_TYPE(Worker, Component) {}

class Tasks : public WorldTest {
 protected:
  Ref<Worker> worker = Make<Worker>(), other = Make<Worker>();
};

TEST_F(Tasks, WaitsLastAsLongAsTheySay) {
  // Frames are 0.02 long, so ten of them make 0.2 of game time at scale 1. Seconds(0.1f) then fits
  // twice, once at half speed and not at all at scale 0. At scale 2 a frame covers 0.04, which
  // holds two physics steps, hence 20.
  const struct {
    detail::PhaseWait wait;
    float timeScale;
    int timesInTenFrames;
  } cases[] = {{NextFrame(), 0, 10},  {Seconds(0), 1, 10},   {Seconds(0.1f), 1, 2},     {Seconds(0.1f), 0.5f, 1},
               {Seconds(0.1f), 0, 0}, {EndOfFrame(), 1, 10}, {NextPhysicsStep(), 2, 20}};
  for (const auto& [wait, timeScale, times] : cases) {
    Time::SetScale(timeScale);
    worker->result = 0;
    const TaskHandle task = worker->StartTask(worker->Count(wait));
    Step(10);
    // Without this the endless task would go on counting into the next case.
    task.Stop();
    EXPECT_EQ(worker->result, times) << wait.seconds << " at " << timeScale;
  }
}

TEST_F(Tasks, AwaitedTaskGivesItsResultAndTheWaiterResumesInTheSameFrame) {
  other->StartTask(other->Follow(worker->StartTask(worker->Store(21))));
  Step();
  EXPECT_EQ(worker->result, 42);
  // The waiter stores the frame in which it resumed; had it lagged by one, the numbers would still
  // differ here.
  EXPECT_EQ(other->result, Time::FrameCount());
}

TEST_F(Tasks, AnExceptionEndsTheTaskAndOnlyAWaiterThatAskedHearsOfIt) {
  const TaskHandle failing = worker->StartTask(worker->Store(-1));
  other->StartTask(other->Follow(failing));
  other->StartTask(other->Hear(failing));
  Step(3);
  // Logged once, although two tasks were waiting. Follow never reaches its assignment, so its
  // result stays 0.
  EXPECT_EQ(log.Take("negative"), 1);
  EXPECT_EQ(other->result, 0);
  EXPECT_EQ(other->outcome, TaskOutcome::Failed);
}

TEST_F(Tasks, TaskMayEndItselfFromItsOwnStep) {
  // The endings capture task and worker by reference, so they act on the ones made anew in each
  // round.
  TaskHandle task;
  const std::function<void()> endings[] = {[&] { task.Stop(); }, [&] { worker->GetObject().SetActive(false); },
                                           [&] { DestroyImmediate(worker->GetObject()); }};
  for (const auto& ending : endings) {
    worker = Make<Worker>();
    const auto witness = std::make_shared<int>();
    task = worker->StartTask(worker->RunThenWait(ending, witness));
    Step(3);
    // Only the test's own reference is left, so the coroutine and its copy are gone.
    EXPECT_EQ(witness.use_count(), 1);
    // The body runs on to its next wait, which gives 1, but is not resumed after that. The third
    // ending has destroyed the worker, hence the condition.
    if (worker) EXPECT_EQ(worker->result, 1);
  }
}

TEST_F(Tasks, TasksIgnoreEnabledButNeedAnActiveObject) {
  worker->SetEnabled(false);
  worker->StartTask(worker->Store(1));
  other->GetObject().SetActive(false);
  EXPECT_FALSE(other->StartTask(other->Store(1)).IsRunning());
  Step();
  EXPECT_EQ(worker->result, 2);
  EXPECT_EQ(other->result, 0);
}

TEST_F(Tasks, OperationIsAwaitedUntilItCompletes) {
  const auto operation = std::make_shared<AsyncOperation>();
  worker->StartTask(worker->Await(operation));
  Step(3);
  EXPECT_EQ(worker->result, 0);
  operation->Complete();
  Step();
  EXPECT_EQ(worker->result, 1);
}

TEST_F(Tasks, RepeatedCallsEndWithTheirOwner) {
  int calls = 0;
  // Calls fall due at 0.05, 0.15, 0.25 and 0.35, four within 0.4 seconds.
  worker->CallRepeatedly(0.05f, 0.1f, [&] { ++calls; });
  StepSeconds(0.4f);
  EXPECT_EQ(calls, 4);
  DestroyImmediate(worker);
  StepSeconds(0.4f);
  EXPECT_EQ(calls, 4);
}

TEST_F(Tasks, WarmTasksAndGuardedCallbacksAllocateNothing) {
  // Two steps let Store finish within a round. The first round must allocate, which shows that the
  // counter works; the second has to manage with what the first left behind.
  const auto work = [&] {
    worker->StartTask(worker->Store(1));
    const Delegate<void()> late = Guarded(worker, [captures = std::array<char, 48>{}] { static_cast<void>(captures); });
    Step(2);
  };
  EXPECT_GT(CountAllocations(work), 0u);
  EXPECT_EQ(CountAllocations(work), 0u);
}

}  // namespace
}  // namespace engine
