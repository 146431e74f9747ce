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

  std::array<uint8_t, 32> foreign{};
  const Bytes view = Bytes::Attach(foreign, 3);
  pool.Free(view);
  EXPECT_EQ(view.Length(), 3u);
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
