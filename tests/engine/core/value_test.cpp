/*
 * Checks the dynamic Value type and the JSON documents built from it. Casts with As are strict
 * about the kind held, while ToInt, ToBool and their like convert. Records are shared, engine
 * objects and tracked records can die while a Value still refers to them, and JSON arrays and
 * objects nest as further Values. The small types at the top supply the inheritance shapes that
 * the casts have to cope with.
 */
#include "engine/core/value.hpp"

#include <gtest/gtest.h>

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/core/types/describe.hpp"
#include "support/allocations.hpp"

namespace engine {
namespace {

struct Label {
  std::string text;
};
struct Reward {
  virtual ~Reward() = default;
  int amount = 0;
};
// Both bases hold data, so they cannot both start at the address of the Chest, and a cast to one
// of them has to adjust the pointer.
struct Chest : Label, Reward {};
struct Ticket : Tracked {
  int number = 7;
};

// Not an Asset itself, so a Ref to it can be had from a Value just by finding the Map behind it.
struct Openable {
  virtual int Locks() const = 0;
};
struct Map : Asset, Openable {
  int Locks() const override { return 2; }
};
struct Song : Asset {};

ENGINE_TYPE(Map, Asset) { type.Name("ValueTest.Map"); }
ENGINE_TYPE(Song, Asset) { type.Name("ValueTest.Song"); }

TEST(Value, ValueKindsCastOnlyToThemselves) {
  EXPECT_EQ(Value(3).As<int>(), 3);
  EXPECT_EQ(Value(LogLevel::Warning).As<LogLevel>(), LogLevel::Warning);
  EXPECT_EQ(Value(Vector3{1, 2, 3}).As<Vector3>().z, 3);
  // Even widening from int to double is refused, as is reading a plain number as an enum or one
  // enum as another.
  EXPECT_THROW(Value(3).As<double>(), InvalidCast);
  EXPECT_THROW(Value(3).As<std::uint32_t>(), InvalidCast);
  EXPECT_THROW(Value(3.0f).As<double>(), InvalidCast);
  EXPECT_THROW(Value(2).As<LogLevel>(), InvalidCast);
  EXPECT_THROW(Value(ValueKind::Int32).As<LogLevel>(), InvalidCast);
  EXPECT_THROW(Value().As<int>(), InvalidCast);
  EXPECT_THROW(Value().As<Label>(), InvalidCast);
  // An empty Value casts to types that have an empty state of their own, but not to int or to a
  // record by value.
  EXPECT_EQ(Value().As<std::string>(), "");
  EXPECT_EQ(Value().As<std::optional<int>>(), std::nullopt);
  EXPECT_NE(Value(1), Value(1.0));
}

TEST(Value, RecordsAreSharedAndCastToAnyBase) {
  const auto chest = std::make_shared<Chest>();
  // Stored through one base and read through the other, which works by the object's real type and
  // not by the pointer type it came in as.
  const Value value = std::shared_ptr<Reward>(chest);
  value.As<Label&>().text = "gold";

  EXPECT_EQ(chest->text, "gold");
  EXPECT_EQ(value.As<std::shared_ptr<Chest>>(), chest);
  EXPECT_EQ(value, Value(chest));
  EXPECT_EQ(Value().As<std::shared_ptr<Chest>>(), nullptr);
  EXPECT_THROW(Value(Label{}).As<std::shared_ptr<Chest>>(), InvalidCast);
  EXPECT_EQ(Value(std::vector<int>{1, 2}).Kind(), ValueKind::IntArray);
}

TEST(Value, EngineObjectsAreCountedAndMayDie) {
  const Ref<Map> map = MakeAsset<Map>();
  const Value value = map;
  // The count is 1 while map and value are both alive, so the two do not both count as holders.
  EXPECT_EQ(map->GetHoldCount(), 1u);
  EXPECT_EQ(value.As<Ref<Asset>>(), map);
  EXPECT_EQ(value.As<Ref<Openable>>()->Locks(), 2);
  EXPECT_THROW(value.As<Ref<Song>>(), InvalidCast);

  // Destruction does not wait for holders. Afterwards a Ref or pointer reads as null, while a
  // reference, which cannot be null, throws.
  DestroyImmediate(map);
  EXPECT_FALSE(value.As<Ref<Map>>());
  EXPECT_EQ(value.As<Map*>(), nullptr);
  EXPECT_THROW(value.As<Map&>(), NullReference);
}

TEST(Value, TrackedRecordsAreHeldWeakly) {
  auto ticket = std::make_unique<Ticket>();
  const Value value = Ref<Ticket>(*ticket);
  EXPECT_EQ(value.As<Ref<Ticket>>()->number, 7);
  // The Value does not own the ticket, so it cannot hand out shared ownership of it.
  EXPECT_THROW(value.As<std::shared_ptr<Ticket>>(), InvalidCast);
  ticket.reset();
  EXPECT_FALSE(value.As<Ref<Ticket>>());
}

TEST(Value, ScalarsVectorsAndReferencesAllocateNothing) {
  // The objects are made outside the counted function, which leaves just the building, copying and
  // comparing of Values to be measured.
  const AssetRef<Map> map = MakeAsset<Map>();
  const auto chest = std::make_shared<Chest>();
  const auto copyEach = [&] {
    const Value values[] = {1, 2.5, LogLevel::Log, Vector4{}, map, chest};
    for (const Value& value : values) EXPECT_TRUE(Value(value) == value);
  };
  EXPECT_EQ(CountAllocations(copyEach), 0u);
}

TEST(Value, ConversionsRoundHalfToEvenAndCheckTheRange) {
  EXPECT_EQ(Value(2.5).ToInt(), 2);
  EXPECT_EQ(Value(3.5f).ToInt(), 4);
  EXPECT_EQ(Value(" 12").ToInt(), 12);
  EXPECT_EQ(Value().ToInt(), 0);
  EXPECT_TRUE(Value(0.1).ToBool());
  EXPECT_EQ(Value(4.0).ToString(), "4");
  // 3e9 is beyond the largest int, 2147483647, and is reported instead of wrapped.
  EXPECT_THROW(Value(3e9).ToInt(), std::overflow_error);
  EXPECT_THROW(Value("x").ToFloat(), FormatError);
  EXPECT_THROW(Value(NewJsonArray()).ToInt(), InvalidCast);
}

TEST(Value, MayBeAssignedAPartOfItself) {
  Value value = ParseJson(R"({"inner":{"name":"a text too long to be stored in place"}})");
  // The part assigned belongs to the document that the left side is holding, so that document must
  // not be released before the part has been taken over.
  value = value["inner"];
  value = value["name"];
  EXPECT_EQ(value.ToString(), "a text too long to be stored in place");
}

TEST(Json, RoundTripKeepsOrderAndKinds) {
  const std::string text = R"({"z":1,"a":[true,null,"é\n\"",1.5,4294967296],"m":{}})";
  const Value document = ParseJson(text);
  EXPECT_EQ(ToJson(document), text);
  EXPECT_EQ(document["z"].Kind(), ValueKind::Int32);
  // 4294967296 is 2 to the 32nd and does not fit an Int32, so the parser picks the wider kind.
  EXPECT_EQ(document["a"].AsArray()->back().Kind(), ValueKind::Int64);
  EXPECT_TRUE(document["z"]["missing"].IsNone());
  // A whole double is written without a fraction, a float in its own short form and not as the
  // double nearest to it, and an enum as its number.
  EXPECT_EQ(ToJson(NewJsonArray({2.0, 0.1f, LogLevel::Log})), "[2,0.1,3]");
}

TEST(Json, RefusesMalformedAndOverDeepDocuments) {
  for (const char* text : {"", "{", "[1,]", "{} x", "1e999"}) EXPECT_FALSE(TryParseJson(text)) << text;
  // Sixty-four nested arrays are the deepest accepted.
  EXPECT_TRUE(TryParseJson(std::string(64, '[') + std::string(64, ']')));
  EXPECT_FALSE(TryParseJson(std::string(65, '[') + std::string(65, ']')));

  const JsonArrayPtr cycle = NewJsonArray();
  cycle->push_back(cycle);
  EXPECT_THROW(ToJson(cycle), JsonError);
  // Emptying the array breaks its hold on itself, which would otherwise keep it alive.
  cycle->clear();
}

TEST(Json, LargeObjectsFindTheirKeysAfterARemoval) {
  JsonObject object;
  for (int i = 0; i < 40; ++i) object.Set(ToText(i), i);
  // Later entries move up one place, so a lookup by remembered position has to be brought up to
  // date or 20 and 39 would find their neighbors.
  object.Remove("3");
  object.Set("39", -1);
  EXPECT_FALSE(object.Contains("3"));
  EXPECT_EQ(object.Get("20"), Value(20));
  EXPECT_EQ(std::prev(object.end())->second, Value(-1));
}

}  // namespace
}  // namespace engine
