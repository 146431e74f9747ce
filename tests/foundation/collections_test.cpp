/*
 * Pins down the edge cases of the containers and list helpers: empty and missing input, full
 * queues, duplicate keys and indexes past the end. The helper functions tend to answer with a
 * fallback value where the containers themselves throw, and several checks set the two side by
 * side.
 */
#include "foundation/collections/collections.hpp"

#include <gmock/gmock.h>

#include <thread>

#include "foundation/collections/custom_queue.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/util/str_ext.hpp"
#include "support/log_capture.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

TEST(Collections, BoundedQueueDropsItsOldestValue) {
  const auto queue = QueueHelper::Create(2);
  // With room for two, the empty value must be skipped, not stored: had it taken a place, b would
  // have been pushed out along with a.
  for (const Value& value : {Value("a"), Value("b"), Value(), Value("c")}) QueueHelper::Enqueue(queue, value);
  EXPECT_EQ(QueueHelper::Dequeue(queue), Value("b"));
  EXPECT_EQ(QueueHelper::Dequeue(queue), Value("c"));
  EXPECT_TRUE(QueueHelper::Dequeue(queue).IsNone());
  EXPECT_TRUE(QueueHelper::Dequeue(nullptr).IsNone());
  EXPECT_THROW(queue->Dequeue(), std::out_of_range);
}

TEST(Collections, QueueCarriesValuesBetweenThreadsInOrder) {
  // A capacity of 0 sets no limit; otherwise values would be lost whenever the producer ran ahead.
  const auto queue = QueueHelper::Create(0);
  const std::jthread producer([queue] {
    for (int i = 0; i < 1000; ++i) QueueHelper::Enqueue(queue, i);
  });
  for (int expected = 0; expected < 1000;) {
    // None means that nothing has arrived yet, so the loop asks again and moves expected on only
    // for a real value.
    if (const Value value = QueueHelper::Dequeue(queue); !value.IsNone()) ASSERT_EQ(value.As<int>(), expected++);
  }
}

TEST(Collections, DictionariesShowLaterChangesAndAddOnlyWhenIndexed) {
  MultiKeyDictionary<int, int, int> grid;
  ReadOnlyDictionary view(grid);
  // Looking up a missing pair must not create the outer key, or the view's count would be 1.
  EXPECT_FALSE(grid.ContainsKey(1, 2));
  EXPECT_EQ(view.Count(), 0u);

  grid[1][2] = 3;
  EXPECT_TRUE(grid.ContainsKey(1, 2));
  EXPECT_THAT(view.Keys(), ElementsAre(1));
  EXPECT_THROW(view.Clear(), std::logic_error);

  Global::AddValue("name", "first");
  EXPECT_THROW(Global::AddValue("name", "second"), std::invalid_argument);
  EXPECT_EQ(Global::GetValue("name"), "first");
}

TEST(Collections, CounterRefusesToGoBelowZero) {
  LogCapture log;
  Counter counter;
  // The refused call leaves the count at zero. If it went to -1, the single Increase would only
  // bring it back to zero.
  counter.Decrease();
  counter.Increase();
  EXPECT_TRUE(counter.IsValid());
  EXPECT_THAT(log.TakeAll(), ElementsAre("Mismatched decrease call to counter."));
}

TEST(Lists, PartialSortSettlesOnlyTheFront) {
  std::vector list{5, 4, 3, 2, 1};
  // Two passes from the back carry 1 and then 2 to the front, while 5, 4, 3 keep their order.
  CommonExtern::BubbleSort(list, std::minus(), 2);
  EXPECT_THAT(list, ElementsAre(1, 2, 5, 4, 3));
  CommonExtern::BubbleSort(list, std::minus());
  EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 5));

  // An index past the end gives the last element, and an empty list gives the fallback.
  EXPECT_EQ(UtilEx::GetValueByIndex(list, 7), 5);
  EXPECT_EQ(UtilEx::GetValueByIndex(std::vector<int>(), 0, -1), -1);
  EXPECT_EQ(CommonExtern::Sample(std::vector<int>(), 9), 9);

  // A fixed seed makes the unsorted check repeatable, since a shuffle may by chance leave the list
  // in order.
  Random::Seed(1);
  CommonExtern::Shuffle(list);
  EXPECT_THAT(list, testing::UnorderedElementsAre(1, 2, 3, 4, 5));
  EXPECT_FALSE(std::ranges::is_sorted(list));
}

TEST(StrExt, LimitCountsCharactersAndStrNoGCRewritesInPlace) {
  std::string hundredWide;
  // Each of these characters takes two bytes in UTF-8, so 200 bytes pass as 100 characters, and
  // one more character throws.
  for (int i = 0; i < 100; ++i) hundredWide += "é";
  EXPECT_EQ(StrExt::Format("{0}", hundredWide), hundredWide);
  EXPECT_THROW(StrExt::Format("+{0}", hundredWide), std::out_of_range);
  EXPECT_EQ(StrExt::Format("[{0}]{1}[-]", "FF0000", 25), "[FF0000]25[-]");

  StrNoGC builder(32);
  // Text refers to the builder's own buffer, so the next Format changes what it reads.
  const std::string& text = builder.Format("{0}/{1}", 100, 200);
  builder.Format("{0}", 7);
  EXPECT_EQ(text, "7");
}

}  // namespace
}  // namespace quillmoor
