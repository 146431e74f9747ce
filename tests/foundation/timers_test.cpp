/*
 * Tests the job scheduler, the component that wakes it on the main thread, and the static
 * TimeInfoManager in front of them. Most tests own a TimerScheduler, skip the clock and call
 * ExecuteJob themselves, so the order of jobs is exact. The last ones let DispatcherEx do the
 * waking and wait for the result. Each job adds a letter to a string, which then shows what ran
 * and in which order.
 */
#include <thread>

#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/flow/timer_scheduler.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

class Timers : public WorldTest {
 protected:
  Delegate<void()> Note(char name) {
    return [this, name] { ran += name; };
  }

  /// Moves the clock, wakes the scheduler, and gives what ran.
  std::string After(int milliseconds) {
    Time::SkipClocks(milliseconds / 1000.0);
    timers.ExecuteJob();
    // Emptying the string lets each call report only its own jobs. If a job throws, this line is
    // not reached and the letters stay in ran.
    return std::exchange(ran, {});
  }

  TimerScheduler timers;
  std::string ran;
};

TEST_F(Timers, JobsRunInOrderAndPeriodicOnesCatchUp) {
  // A job without delay or period runs inside StartTimer and gets the id 0.
  EXPECT_EQ(timers.StartTimer(0, 0, Note('n')), 0);
  timers.StartTimer(-5, 100, Note('p'));
  EXPECT_EQ(std::exchange(ran, {}), "np");

  timers.StartTimer(5, -1, Note('s'));
  timers.StartTimer(250, 0, Note('o'));
  EXPECT_EQ(ran, "");
  // Jobs may run a few milliseconds early: s is due at 5 but runs at 0, and p below comes at 87
  // instead of 100.
  EXPECT_EQ(After(0), "s");
  EXPECT_EQ(After(84), "");
  EXPECT_EQ(After(3), "p");
  // The clock jumps to 400. The three turns p has missed are all made up, with o, due at 250, in
  // its place between them.
  EXPECT_EQ(After(313), "popp");
}

TEST_F(Timers, ActionsMayStopStartAndClearJobs) {
  const std::int64_t victim = timers.StartTimer(200, 0, Note('v'));
  const std::int64_t self = timers.StartTimer(100, 100, [&] {
    // self is captured by reference and read only when the job runs, which the delay of 100 puts
    // after StartTimer has returned.
    timers.StopTimer(self);
    timers.StopTimer(victim);
    // Although due at once, a job started inside an action waits until that action has ended,
    // hence "ab" and not "ba".
    timers.StartTimer(-1, 5000, Note('b'));
    ran += 'a';
  });
  EXPECT_EQ(After(1000), "ab");

  timers.StartTimer(100, 100, [&] { timers.ClearJobs(), ran += 'c'; });
  EXPECT_EQ(After(10'000), "c");
}

TEST_F(Timers, PausedPeriodicJobKeepsTheTimeItHadLeft) {
  const std::int64_t id = timers.StartTimer(1000, 1000, Note('p'));
  EXPECT_EQ(After(2700), "pp");
  timers.PauseTimer(id, true);
  EXPECT_EQ(After(5000), "");
  // Pausing twice must not measure the remaining time again. The job was due at 3000 and paused at
  // 2700, so 300 are left: 280 bring nothing, 20 more do.
  timers.PauseTimer(id, true);
  timers.PauseTimer(id, false);
  EXPECT_EQ(After(280), "");
  EXPECT_EQ(After(20), "p");
  EXPECT_EQ(After(980), "");
  EXPECT_EQ(After(20), "p");
}

TEST_F(Timers, AChangeOfTimeZoneMovesNoJob) {
  const auto travelTo = [](const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  };
  travelTo("UTC0");
  const std::int64_t before = TimerScheduler::NowMs();
  timers.StartTimer(1000, 1000, Note('p'));

  // In this notation EAST-9 lies nine hours ahead of UTC, so a scheduler using local time would
  // jump.
  travelTo("EAST-9");
  EXPECT_EQ(TimerScheduler::NowMs(), before);
  EXPECT_EQ(After(500), "");
  EXPECT_EQ(After(500), "p");
}

TEST_F(Timers, ThrowingJobCountsAsRunAndTheOthersStillWakeUp) {
  timers.StartTimer(100'000, 1'000'000, [&] { ran += 'x', throw std::runtime_error("broken"); });
  timers.StartTimer(100'001, 0, Note('b'));
  EXPECT_THROW(After(200'000), std::runtime_error);
  EXPECT_EQ(ran, "x");

  Make<DispatcherEx>();
  // The x appears once, so the throwing job is not repeated before its next period, and b, held up
  // by the exception, still runs.
  EXPECT_TRUE(WaitUntil([&] { return ran == "xb"; })) << ran;
}

TEST_F(Timers, WorkerThreadWakesJobsOnTheMainThread) {
  Time::FreezeClocks(false);
  Make<DispatcherEx>();
  int runs = 0;
  TimeInfoManager::StartTimer(2, [&, mainThread = std::this_thread::get_id()] {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    TimeInfoManager::StopTimer(TimeInfoManager::StartTimer(1, 0, [] {}));
    ++runs;
  });
  EXPECT_TRUE(WaitUntil([&] { return runs >= 50; }));
  // The job refers to local variables of this test and must be gone before they are.
  TimeInfoManager::Clear();
}

TEST_F(Timers, TimeoutFiresOnlyIfTheWrapperWasNotCalledFirst) {
  Make<DispatcherEx>();
  TimeInfoManager::WithTimeout(Note('z'), 0.0f)();
  const auto early = TimeInfoManager::WithTimeout(Note('e'), 0.02f);
  const auto late = TimeInfoManager::WithTimeout(Note('l'), 0.04f);
  // Calls made before the timeout pass through each time and cancel it. The timeout of early lies
  // before that of late, so once l has arrived, e can no longer follow.
  early();
  early();
  EXPECT_TRUE(WaitUntil([&] { return ran.ends_with('l'); }));
  // The timeout has already run the action, so this call does nothing.
  late();
  EXPECT_EQ(ran, "zeel");
}

}  // namespace
}  // namespace quillmoor
