/*
 * Covers the accessors that read and write JSON objects and script tables, and the guarded call
 * into script functions. The recurring rule is that a setter changes an existing key but never
 * adds one. Wrong or missing input leads to a default, a warning or an exception depending on the
 * accessor, so the tests also check that the log holds nothing unexpected.
 */
#include "foundation/util/data_access.hpp"

#include "engine/core/json.hpp"
#include "foundation/util/safe_call.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using namespace CommonExtern;
using ::testing::ElementsAre;
using ::testing::Optional;

using DataAccess = ScriptTest;

TEST_F(DataAccess, JsonAccessorsWarnOfAnAbsentKeyAndNeverAddIt) {
  JsonObject object{{"a", 1}};
  EXPECT_EQ(GetInt(object, "b"), 0);
  SetInt(object, "b", 5);
  // One warning comes from the read and one from the write, and the object quoted in both still
  // has only its first key.
  EXPECT_EQ(log.Take(R"(Cannot find the key [b] in the json object [{"a":1}])"), 2);

  SetFloat(object, "a", 5.5f);
  EXPECT_EQ(GetIntLoosely(object, "b"), 0);
  EXPECT_EQ(engine::ToJson(object), R"({"a":5.5})");
  EXPECT_EQ(GetString(*ParseJson(R"({"n":null})").AsObject(), "n"), "");
  EXPECT_THAT(log.Messages(), ElementsAre());
  EXPECT_THAT(ToList(*ParseJson(R"([1,"2",3.5])").AsArray(), &Value::ToInt), ElementsAre(1, 2, 4));
}

TEST_F(DataAccess, TableGettersConvertOrThrow) {
  const auto row = Eval<ScriptTable>("{x = 2.5, y = 3.5, whole = 7, digits = '12', word = 'no', on = true, big = 3e9}");
  // Halves round to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
  EXPECT_EQ(GetInt(row, "x"), 2);
  EXPECT_EQ(GetInt(row, "y"), 4);
  EXPECT_EQ(GetInt(row, "z"), 0);
  EXPECT_EQ(GetFloat(row, "digits"), 12);
  EXPECT_EQ(GetString(row, "whole") + GetString(row, "on"), "7True");
  EXPECT_TRUE(GetBoolean(row, "x"));
  EXPECT_THROW(GetInt(row, "word"), FormatError);
  // 3e9 is above 2147483647, the largest 32-bit int, so it throws and does not wrap.
  EXPECT_THROW(GetInt(row, "big"), std::overflow_error);

  EXPECT_EQ(TryGetValue<int>(row, "z"), std::nullopt);
  // The key exists but holds a number, so the result is present and contains an empty table. Only
  // an absent key gives nullopt.
  EXPECT_THAT(TryGetValue<ScriptTable>(row, "x"), Optional(ScriptTable()));
  SetValue(row, "z", 1);
  SetFloat(row, "x", 9);
  EXPECT_FALSE(ContainsKey(row, "z"));
  EXPECT_EQ(GetDouble(row, "x"), 9);
  EXPECT_THAT(log.Messages(), ElementsAre());
}

TEST_F(DataAccess, ArrayWalkSeesWhatTheLoopAppends) {
  const auto letters = Eval<ScriptTable>("{'a', 'b'}");
  std::string seen;
  for (const std::string& letter : GetArrayEnumerator<std::string>(letters)) {
    // The walk must check for a next element each time round. Appending only at the letter a lets
    // the loop end.
    if (letter == "a") letters.Append("c");
    seen += letter;
  }
  EXPECT_EQ(seen, "abc");
  // The type is checked when an element is read, not when the walk is created.
  EXPECT_THROW(*GetArrayEnumerator<double>(letters).begin(), InvalidCast);

  const auto rows = Eval<ScriptTable>("{{id = 1}, {id = 2}}");
  // Script arrays count from 1, so rows[2] is the row whose id is 2.
  EXPECT_EQ(Value(ArrayFindIf(rows, [](const ScriptTable& row) { return GetInt(row, "id") == 2; })), rows[2]);
  EXPECT_FALSE(ArrayFindIf(rows, [](const ScriptTable&) { return false; }));
}

TEST_F(DataAccess, ConversionsUseTheScriptsOwnFunctions) {
  // The conversions call these script globals by name. This deepcopy returns a string, so DeepCopy
  // has no table to give back and its result is empty.
  RunLua(R"(
    jsonEncode, jsonDecode = require("cjson").encode, require("cjson").decode
    function deepcopy() return "not a table" end)");
  const ScriptTable table = ToLuaTable(R"({"inner":{"n":1}})");
  EXPECT_EQ(CommonExtern::ToJson(table), R"({"inner":{"n":1}})");
  // Only the outer level is converted; the inner value is still the same script table.
  EXPECT_EQ(ToJsonObject(table)->Get("inner"), table["inner"]);
  EXPECT_FALSE(ToLuaTable("5"));
  EXPECT_FALSE(DeepCopy(table));
  EXPECT_EQ(DumpToString(table), std::nullopt);
}

TEST_F(DataAccess, SafeCallRefusesTenArgumentsAndAClosedInterpreter) {
  const auto count = Eval<ScriptFunction>("function(...) counted = select('#', ...) end");
  SafeCall(ScriptFunction(), 1);
  SafeCall(Delegate<void(int)>(), 1);
  // Nine arguments are the most it passes on, and the trailing null counts as one. The refused
  // call with ten leaves counted at 9.
  SafeCall(count, 1, 2, 3, 4, 5, 6, 7, 8, nullptr);
  SafeCall(count, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  EXPECT_EQ(Eval<int>("counted"), 9);

  lua->Close();
  // With the interpreter closed, the call only logs an error. The empty function and delegate
  // above are skipped without one.
  SafeCall(count);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[SafeCall] args too long!", "[SafeCall] LuaFunction has been disposed"));
}

}  // namespace
}  // namespace quillmoor
