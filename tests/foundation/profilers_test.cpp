/*
 * Checks two profilers against a clock that the tests advance by hand. PerformanceProfiler gathers
 * spans under a tag and merges overlapping ones before reporting; SimpleProfiler notes named steps
 * and writes them as one line. The reports are compared with the captured log to the letter.
 */
#include "foundation/util/profiling_util.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Profilers = WorldTest;

TEST_F(Profilers, OverlappingSpansCountOnce) {
  // The spans [0, 2], [3, 5] and [1, 6], stopped in that order, and a shorter tag.
  PerformanceProfiler first("Load");
  Time::SkipClocks(1);
  // The span opens when the callback is wrapped, at 1, and closes when it is called, at 6, so it
  // bridges the gap between the other two.
  const Delegate<void(int)> bridging = UtilEx::ProfiledCb("Load", [](int answer) { EXPECT_EQ(answer, 7); });
  Time::SkipClocks(1);
  first.Stop();
  Time::SkipClocks(1);
  PerformanceProfiler second("Load"), other("Audio");
  Time::SkipClocks(2);
  second.Stop();
  other.Stop();
  Time::SkipClocks(1);
  bridging(7);

  // Below the level Log the report is not written, though the spans are still merged.
  Log::SetFilter(LogLevel::Warning);
  PerformanceProfiler::DumpTops();
  EXPECT_THAT(log.TakeAll(), IsEmpty());
  // The spans add up to 2 + 2 + 5 = 9, but together they cover only 0 to 6.
  EXPECT_EQ(PerformanceProfiler::times().at("Load").time, 6.0f);

  Log::SetFilter(LogLevel::Log);
  UtilEx::DumpProfilersAndReset();
  // The total is still 6.00 after the earlier dump, so merging twice does not count time twice.
  // The longer time comes first.
  EXPECT_THAT(log.TakeAll(), ElementsAre("===========[Porfilers]============\n"
                                         "Load                                     took 6.00, called 3\n"
                                         "Audio                                    took 2.00, called 1\n"
                                         "================================"));
  // Stopping a profiler again after the reset must not bring its tag back.
  other.Stop();
  EXPECT_THAT(PerformanceProfiler::times(), IsEmpty());
}

TEST_F(Profilers, StepsAreTimedFromTheBeginningAndReportedOnce) {
  SimpleProfiler profiler = UtilEx::StartSimpleProfilerFormat("Room {0}", 3);
  Time::SkipClocks(0.25);
  profiler.Record("Load");
  Time::SkipClocks(0.5);
  // Load shows 0.250 and Total 0.750, both counted from the start, not from the previous step. The
  // first End uses up the steps, so the second reports only the total.
  profiler.End().End();
  EXPECT_THAT(log.TakeAll(), ElementsAre("[Profiling] Room 3 : Load - 0.250; Total - 0.750; ",
                                         "[Profiling] Room 3 : Total - 0.750; "));
}

}  // namespace
}  // namespace quillmoor
