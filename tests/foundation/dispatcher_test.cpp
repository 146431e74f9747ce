/*
 * Queues actions that append letters to ran, so the string shows which drain let each of them in.
 * A frame drains the queue twice when a dispatcher component exists, and ProcessQueue performs a
 * single drain by hand.
 */
#include <thread>

#include "engine/core/scope_exit.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Dispatcher : public WorldTest {
 protected:
  void Queue(char name) {
    DispatcherEx::RunOnMainThread([this, name] { ran += name; });
  }

  std::string ran;
};

TEST_F(Dispatcher, DrainsTwiceAFrameAndNeverWhatTheDrainItselfQueued) {
  Make<DispatcherEx>();
  Queue('a');
  DispatcherEx::RunOnMainThread([&] {
    // The first drain runs a, this action and b. The frame's second drain runs c and the action
    // that queues d, so d has to wait for the next frame.
    Queue('c');
    DispatcherEx::RunOnMainThread([&] { Queue('d'); });
  });
  Queue('b');
  Step();
  EXPECT_EQ(ran, "abc");
  Step();
  EXPECT_EQ(ran, "abcd");
}

TEST_F(Dispatcher, ErrorEndsTheDrainAndLeftoversWaitOneMore) {
  Queue('a');
  DispatcherEx::RunOnMainThread([] { throw std::runtime_error("broken"); });
  Queue('c');
  DispatcherEx::ProcessQueue();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("broken: ")));

  // The error left c behind. The next drain runs only the newly queued d, and c follows in the one
  // after, giving adc.
  Queue('d');
  DispatcherEx::ProcessQueue();
  EXPECT_EQ(ran, "ad");
  // A null action is accepted into the queue and costs one logged error, without stopping c from
  // running.
  DispatcherEx::RunOnMainThread(nullptr);
  DispatcherEx::ProcessQueue();
  EXPECT_EQ(ran, "adc");
  EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(Dispatcher, AHoldLetsInOnlyWhatWasReleasedAndLettingGoLetsInTheRest) {
  DispatcherEx::Hold(true);
  // The hold is shared by the whole program, so it must be let go on every way out, or later tests
  // would find their actions held back.
  const ScopeExit letGo([] { DispatcherEx::Hold(false); });
  Make<DispatcherEx>();
  Queue('a');
  DispatcherEx::Release();
  Queue('b');
  Step();
  EXPECT_EQ(ran, "a");
  Step();
  EXPECT_EQ(ran, "a") << "nothing released since";

  // This release covers b only. Ending the hold afterwards lets c in too, without a release of its
  // own.
  DispatcherEx::Release();
  Queue('c');
  DispatcherEx::Hold(false);
  DispatcherEx::ProcessQueue();
  EXPECT_EQ(ran, "abc");
}

TEST_F(Dispatcher, EveryActionOfEveryThreadRunsOnceAndInOrder) {
  Make<DispatcherEx>();
  constexpr int kActions = 5000;
  int next[2] = {};
  std::vector<std::jthread> threads;
  // Each counter is changed only by the drained actions, not by the thread that queues them, so it
  // needs no lock.
  for (int& expected : next) {
    threads.emplace_back([&expected] {
      for (int i = 0; i < kActions; ++i) DispatcherEx::RunOnMainThread([&expected, i] { EXPECT_EQ(i, expected++); });
    });
  }
  EXPECT_TRUE(WaitUntil([&] { return next[0] == kActions && next[1] == kActions; }));
}

}  // namespace
}  // namespace quillmoor
