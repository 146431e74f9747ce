/*
 * Tests two pools that reuse objects. ObjectPool hands back the last one released;
 * CheckedObjectPool hands back the oldest freed, counts hits and misses, and can free everything a
 * thread took between BeginFrame and CollectFrame. Both are reached through shared state, and the
 * checks use absolute counts, so each test relies on finding its pool unused. Token records resets
 * and a current owner to make reuse visible.
 */
#include <gmock/gmock.h>

#include <thread>

#include "foundation/pools/checked_object_pool.hpp"
#include "foundation/pools/object_pool.hpp"
#include "support/log_capture.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct Token {
  void OnEnterPool() { ++resets; }

  int resets = 0;
  int owner = 0;
};

using Pool = ObjectPool<Token>;

TEST(ObjectPool, ReusesTheLastReleasedAndRefusesADoubleRelease) {
  LogCapture log;
  const auto first = Pool::Claim(), second = Pool::Claim();
  Pool::Release(first);
  Pool::Release(second);
  // first is no longer the latest release here, so the check has to recognize more than the top of
  // the pool. The refused release also leaves the reset count at 1.
  Pool::Release(first);
  EXPECT_THAT(log.TakeAll(),
              ElementsAre("The object [Token] is released even though it is in the pool. Are you releasing it twice?"));
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(Pool::Claim(), second);
  EXPECT_EQ(Pool::Claim(), first);

  Pool::Warmup(5);
  // Warmup sets a minimum, not an amount to add: 3 is already covered by the 5.
  Pool::Warmup(3);
  EXPECT_EQ(Pool::size(), 5);
}

TEST(CheckedObjectPool, ReusesTheOldestFreedRecordUnlessDisabled) {
  auto& pool = CheckedObjectPool<Token>::Instance();
  pool.ResetObjCb = [](Token& token) { ++token.resets; };
  const auto first = pool.Alloc(), second = pool.Alloc();
  pool.Free(first);
  pool.Free(second);
  EXPECT_EQ(pool.Alloc(), first);
  EXPECT_EQ(first->resets, 2);

  pool.enable = false;
  // While disabled, the pool keeps no reference, so the record dies with the temporary pointer at
  // the end of this statement. Nor is the request counted.
  const std::weak_ptr<Token> unpooled = pool.Alloc();
  EXPECT_TRUE(unpooled.expired());
  EXPECT_EQ(pool.poolMiss, 2);
  EXPECT_EQ(pool.poolHit, 1);
}

TEST(CheckedObjectPool, FrameFreesOnlyItsOwnThreadsRecords) {
  auto& pool = CheckedObjectPool<Token>::Instance();
  pool.BeginFrame();
  // Frames belong to a thread, so this record is not part of the frame opened above.
  std::thread([&] { pool.Alloc(); }).join();
  pool.BypassFrame(pool.Alloc());
  const auto collected = pool.Alloc();
  pool.CollectFrame();

  EXPECT_EQ(pool.Alloc(), collected);
  // Only the collected record was freed, so this second request misses: three misses before it
  // make four.
  pool.Alloc();
  EXPECT_EQ(pool.poolMiss, 4);
  // The only open frame has already been collected.
  EXPECT_THROW(pool.CollectFrame(), std::logic_error);
}

TEST(CheckedObjectPool, DebugModeReportsDoubleFreesAndStatistics) {
  LogCapture log;
  auto& pool = CheckedObjectPool<Token>::Instance();
  pool.debug = true;
  // The first round misses and the other 19 hit; the Alloc after the loop makes it 20, as in the
  // second log line.
  for (int i = 0; i < 20; ++i) pool.Free(pool.Alloc());
  const auto token = pool.Alloc();
  pool.Free(token);
  pool.Free(token);
  EXPECT_THAT(log.TakeAll(), ElementsAre("[ObjPool][Token] 1 miss, 0 hit.", "[ObjPool][Token] 1 miss, 20 hit.",
                                         StartsWith("[ObjPool] Invalid state Freed")));
}

TEST(CheckedObjectPool, ThreadsNeverShareARecord) {
  auto& pool = CheckedObjectPool<Token>::Instance();
  std::vector<std::jthread> threads;
  for (int id = 1; id <= 4; ++id) {
    threads.emplace_back([&pool, id] {
      for (int i = 0; i < 2000; ++i) {
        pool.BeginFrame();
        const auto token = pool.Alloc();
        // Owner ids start at 1, so 0 means that no other thread holds the record. The second
        // exchange would see a foreign id if one had taken it meanwhile.
        EXPECT_EQ(std::exchange(token->owner, id), 0);
        EXPECT_EQ(std::exchange(token->owner, 0), id);
        pool.CollectFrame();
      }
    });
  }
  // Clearing the vector joins the threads, so the counters are final when they are read.
  threads.clear();
  EXPECT_EQ(pool.poolHit + pool.poolMiss, 8000);
}

}  // namespace
}  // namespace quillmoor
