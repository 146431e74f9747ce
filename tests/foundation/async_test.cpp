/*
 * Runs the callback flows with steps that either finish at once or park their done callback in the
 * fixture, so that a test can finish them later in an order of its choosing. Results gathers each
 * call of the final callback, which shows both the outcome and that it came only once.
 */
#include "foundation/flow/async.hpp"

#include <gmock/gmock.h>

#include <numeric>

#include "support/log_capture.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AsyncFlow : public testing::Test {
 protected:
  static std::vector<int> Numbers(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
  }

  // Calls a copy, because finishing a step may start another one, which appends to waiting and can
  // move the stored callback while it runs.
  void Finish(std::size_t step, const Value& error = {}) { Async::Done(waiting.at(step))(error); }

  std::vector<Async::Done> waiting;
  std::vector<Value> results;
  Async::ElementStep<int> wait = [this](int, Async::Done done) { waiting.push_back(done); };
  Async::Done record = [this](const Value& error) { results.push_back(error); };
};

TEST_F(AsyncFlow, NothingToDoSucceedsAtOnce) {
  Async::Waterfall(Numbers(0), wait, record);
  // A missing step counts as nothing to do even with three elements, and the next line shows that
  // the final callback may be missing too.
  Async::Parallel(Numbers(3), nullptr, record, 10);
  Async::Waterfall({}, nullptr);
  EXPECT_THAT(results, ElementsAre(Value(), Value()));
}

TEST_F(AsyncFlow, WaterfallStopsAtTheFirstError) {
  std::string ran;
  Async::Waterfall({[&](Async::Done done) { ran += 'a', done({}); }, [&](Async::Done done) { ran += 'b', done("bad"); },
                    [&](Async::Done done) { ran += 'c', done({}); }},
                   record);
  EXPECT_EQ(ran, "ab");
  EXPECT_THAT(results, ElementsAre(Value("bad")));
}

TEST_F(AsyncFlow, ParallelKeepsItsLimitInFlight) {
  Async::Parallel(Numbers(25), wait, record, 10);
  for (std::size_t finished = 0; finished < 25; ++finished) {
    // Each finish starts one more step until all 25 have begun: 10, 11 and so on, then 25 from the
    // fifteenth finish onwards.
    EXPECT_EQ(waiting.size(), std::min<std::size_t>(finished + 10, 25));
    EXPECT_THAT(results, IsEmpty());
    Finish(finished);
  }
  EXPECT_THAT(results, ElementsAre(Value()));
}

TEST_F(AsyncFlow, ErrorSilencesRunningStepsAndSecondCallsOnlyLog) {
  LogCapture log;
  Async::Parallel(Numbers(9), wait, record, 3);
  Finish(0);
  // The repeated call must not free a second slot: only step 3 has been started, so four callbacks
  // are waiting at the end.
  Finish(0);
  EXPECT_THAT(log.TakeAll(), ElementsAre("Duplicated call!"));

  Finish(2, 404);
  Finish(1);
  Finish(3, 500);
  EXPECT_EQ(waiting.size(), 4u);
  EXPECT_THAT(results, ElementsAre(Value(404)));
}

TEST_F(AsyncFlow, InstantStepsRunOnceEachWithoutDeepeningTheStack) {
  int next = 0;
  const auto step = [&](int number, Async::Done done) {
    EXPECT_EQ(number, next++);
    done({});
  };
  // Every step finishes inside its own call, so starting the next from within done would nest
  // 200,000 calls deep.
  Async::Parallel(Numbers(200'000), step, record, 10);
  EXPECT_EQ(next, 200'000);
  EXPECT_THAT(results, ElementsAre(Value()));
}

TEST_F(AsyncFlow, AbandonedFlowFreesWhatItHolds) {
  const auto held = std::make_shared<int>();
  // The step drops its done callback, so nothing can continue the flow. Its elements and final
  // callback must go with it, leaving only the local pointer.
  Async::Waterfall(std::vector{held, held}, [](const auto&, Async::Done) {}, [held](const Value&) {});
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace quillmoor
