#include <time.h>

#include <barrier>
#include <limits>
#include <set>

#include "net/codec/json_helper.hpp"
#include "net/net_test.hpp"

namespace quillmoor::wire {
namespace {

using enum Bytes::State;

class Buffers : public WorldTest {
 protected:
  MemoryPool& pool = MemoryPool::Instance();
};

TEST_F(Buffers, SizesRoundUpToTheirClass) {
  for (const auto [size, capacity] : {std::pair{1u, 32u}, {32, 32}, {33, 128}, {1024, 1024}, {1025, 1025}}) {
    const Bytes bytes = pool.Alloc(size);
    EXPECT_EQ(bytes.Length(), size);
    EXPECT_EQ(bytes.Buffer().size(), capacity);
    pool.Free(bytes);
    EXPECT_EQ(bytes.valid(), size <= 1024) << "only pooled buffers keep their array";
  }
  EXPECT_EQ(pool.Alloc(0), Bytes::Empty);
  pool.Free(Bytes::Empty);
  EXPECT_THROW(pool.Alloc(1)[32], std::out_of_range);
}

TEST_F(Buffers, AFrameFreesItsOwnBuffersExceptTheLeakedOnes) {
  pool.BeginFrame();
  const Bytes outer = pool.Alloc(8);
  pool.BeginFrame();
  const Bytes inner = pool.Alloc(8);
  const Bytes leaked = pool.Alloc(8);
  const uint8_t* innerArray = inner.Buffer().data();
  pool.LeakFromFrame(leaked);
  pool.CollectFrame();

  EXPECT_THAT((std::array{outer.state(), inner.state(), leaked.state()}), ElementsAre(InUse, Freed, InUse));
  EXPECT_EQ(pool.Alloc(20).Buffer().data(), innerArray);
  pool.CollectFrame();
  EXPECT_EQ(outer.state(), Freed);
  EXPECT_THROW(pool.CollectFrame(), std::logic_error);
}

TEST_F(Buffers, ASecondFreeIsLoggedAndSparesTheNextOwner) {
  const Bytes first = pool.Alloc(8);
  pool.Free(first);
  const Bytes next = pool.Alloc(8);
  pool.Free(first);
  EXPECT_EQ(log.Take("[Wire][MemPool]invalid state Freed, size:8"), 1);
  EXPECT_EQ(next.state(), InUse);

  // Freed twice before anyone takes it, the block still goes back once: two buffers never share it.
  const Bytes twice = pool.Alloc(8);
  pool.Free(twice);
  pool.Free(twice);
  EXPECT_EQ(log.Take("[Wire][MemPool]invalid state Freed, size:8"), 1);
  EXPECT_NE(pool.Alloc(8).Buffer().data(), pool.Alloc(8).Buffer().data());

  std::array<uint8_t, 32> foreign{};
  const Bytes view = Bytes::Attach(foreign, 3);
  pool.Free(view);
  EXPECT_EQ(view.Length(), 3u);
}

TEST_F(Buffers, CopiesFreedAtOnceOnTwoThreadsGiveTheBlockBackOnce) {
  constexpr int kRounds = 2000;
  std::vector<Bytes> shared;
  for (int round = 0; round < kRounds; ++round) shared.push_back(pool.Alloc(8));
  std::array<std::vector<Bytes>, 2> taken;
  std::barrier meet(2);
  const auto side = [&](std::vector<Bytes>& mine) {
    for (const Bytes& bytes : shared) {
      meet.arrive_and_wait();
      pool.Free(bytes);
      meet.arrive_and_wait();
      mine.push_back(pool.Alloc(8));
    }
  };
  std::thread other(side, std::ref(taken[1]));
  side(taken[0]);
  other.join();

  std::set<const uint8_t*> arrays;
  for (const auto& mine : taken) {
    for (const Bytes& bytes : mine) arrays.insert(bytes.Buffer().data());
  }
  EXPECT_EQ(arrays.size(), 2u * kRounds) << "a block given back twice went to two buffers held at once";
  // The second free is logged unless both looked before either had freed it.
  log.Take("[Wire][MemPool]invalid state Freed, size:8");
}

TEST_F(Buffers, TakingAFreeBlockCostsTheSameHoweverManyAreInUse) {
  // The fastest of many short runs, in this thread's own processor time, is what the pool's work costs, however loaded
  // the machine is. A pool that looked through the blocks in use for a free one would take hundreds of times as long
  // with these held.
  const auto fastestRun = [&] {
    double fastest = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 20; ++run) {
      timespec start{}, end{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
      for (int i = 0; i < 1000; ++i) pool.Free(pool.Alloc(200));
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
      fastest =
          std::min(fastest, static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) * 1e-9);
    }
    return fastest;
  };
  const double noneHeld = fastestRun();
  std::vector<Bytes> held;
  for (int i = 0; i < 20'000; ++i) held.push_back(pool.Alloc(200));
  const double manyHeld = fastestRun();
  EXPECT_LT(manyHeld, 20 * noneHeld) << manyHeld / noneHeld << " times as long with 20,000 held";
  for (const Bytes& bytes : held) pool.Free(bytes);
}

TEST_F(Buffers, ADisabledPoolNeitherRecyclesNorFrees) {
  pool.enable = false;
  const Bytes bytes = pool.Alloc(8);
  pool.Free(bytes);
  EXPECT_EQ(bytes.state(), InUse);
  EXPECT_NE(pool.Alloc(8).Buffer().data(), bytes.Buffer().data());
}

TEST_F(Buffers, DebugModeReportsOversizedRequestsOnEveryTenthFrame) {
  pool.debug = true;
  for (int i = 0; i < 11; ++i) {
    const BufferFrame frame;
    pool.Alloc(2000);
  }
  EXPECT_EQ(log.Take("0 reuse.\nmissed size:2000 from "), 2);
}

TEST_F(Buffers, JsonIsMeasuredAndClonedMemberByMember) {
  EXPECT_EQ(JsonHelper::GuessSize(*Json(R"({"a": 1, "bb": "xyz"})")), 36u);
  EXPECT_EQ(JsonHelper::GuessSize(*Json(R"({"é": [1, {"b": 2}]})")), 1u + (8 + 8) + (1 + 8 + 8 + 8));

  const auto source = Json(R"({"list":[{"a":1}]})");
  const auto clone = JsonHelper::DeepClone(*source);
  source->Get("list").AsArray()->front().AsObject()->Set("a", 2);
  EXPECT_EQ(ToJson(clone), R"({"list":[{"a":1}]})");
}

}  // namespace
}  // namespace quillmoor::wire
