/*
 * Reads and writes single values in JSON objects and script tables, and leaves whole-table work to
 * the scripts' own functions. The plain JSON getters look keys up through GetOrWarn and the loose
 * ones go straight to the object; setters for both kinds of container test for the key first.
 * Calls into Lua share AskScripts, which turns a missing host or result into an empty value for
 * its callers to convert.
 */
#include "foundation/util/data_access.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor::CommonExtern {
namespace {

// The level is tested first because the message needs the whole object as JSON text, which would
// otherwise be built even when warnings are off.
void WarnOfMissingKey(const JsonObject& object, std::string_view key) {
  if (!Log::Allows(LogLevel::Warning)) return;
  Log::Warning("Cannot find the key [{0}] in the json object [{1}]", key, engine::ToJson(object));
}

// The warning does not end the lookup: Get still runs, and its value for an absent key converts to
// the neutral result.
const Value& GetOrWarn(const JsonObject& object, std::string_view key) {
  if (!object.Contains(key)) WarnOfMissingKey(object, key);
  return object.Get(key);
}

/// The first result of one of the scripts' global functions.
Value AskScripts(std::string_view function, const Value& argument) {
  const Ref<LuaManager> host = LuaManager::Find();
  const auto results = host ? host->CallFunction(function, argument) : std::nullopt;
  // Only the first result is used. No host, no result list and an empty list all become the same
  // empty value, so callers need a single conversion to cover every failure.
  return results && !results->empty() ? results->front() : Value();
}

}  // namespace

std::string GetString(const JsonObject& object, std::string_view key) { return GetOrWarn(object, key).ToString(); }
int GetInt(const JsonObject& object, std::string_view key) { return GetOrWarn(object, key).ToInt(); }
float GetFloat(const JsonObject& object, std::string_view key) { return GetOrWarn(object, key).ToFloat(); }
double GetDouble(const JsonObject& object, std::string_view key) { return GetOrWarn(object, key).ToDouble(); }
bool GetBoolean(const JsonObject& object, std::string_view key) { return GetOrWarn(object, key).ToBool(); }

std::string GetStringLoosely(const JsonObject& object, std::string_view key) { return object.Get(key).ToString(); }
int GetIntLoosely(const JsonObject& object, std::string_view key) { return object.Get(key).ToInt(); }
float GetFloatLoosely(const JsonObject& object, std::string_view key) { return object.Get(key).ToFloat(); }
double GetDoubleLoosely(const JsonObject& object, std::string_view key) { return object.Get(key).ToDouble(); }

// Set would add an absent key, so the presence test is what keeps this to replacing. The typed
// setters below convert to Value and rely on it.
void SetValue(JsonObject& object, std::string_view key, Value value) {
  object.Contains(key) ? object.Set(key, std::move(value)) : WarnOfMissingKey(object, key);
}

void SetString(JsonObject& object, std::string_view key, std::string_view value) { SetValue(object, key, value); }
void SetInt(JsonObject& object, std::string_view key, int value) { SetValue(object, key, value); }
void SetFloat(JsonObject& object, std::string_view key, float value) { SetValue(object, key, value); }

std::string GetString(const ScriptTable& table, std::string_view key) { return table[key].ToString(); }
int GetInt(const ScriptTable& table, std::string_view key) { return table[key].ToInt(); }
float GetFloat(const ScriptTable& table, std::string_view key) { return table[key].ToFloat(); }
double GetDouble(const ScriptTable& table, std::string_view key) { return table[key].ToDouble(); }
bool GetBoolean(const ScriptTable& table, std::string_view key) { return table[key].ToBool(); }

// Only nil counts as absent; a key that holds false or 0 is contained.
bool ContainsKey(const ScriptTable& table, std::string_view key) { return !table[key].IsNone(); }

// The conversion is picked at compile time from `T`. Nil is ruled out before it, so none means
// absent, while a present value that cannot become a number, for example, throws.
template <class T>
std::optional<T> TryGetValue(const ScriptTable& table, std::string_view key) {
  const Value value = table[key];
  if (value.IsNone()) return std::nullopt;
  if constexpr (std::same_as<T, int>) return value.ToInt();
  if constexpr (std::same_as<T, float>) return value.ToFloat();
  if constexpr (std::same_as<T, bool>) return value.ToBool();
  if constexpr (std::same_as<T, std::string>) return value.ToString();
  if constexpr (std::same_as<T, ScriptTable>) return value.AsOr<ScriptTable>();
}

// The template's body is visible only here, so a further `T` needs both a branch above and a line
// in this list; without the line its callers do not link.
template std::optional<int> TryGetValue(const ScriptTable&, std::string_view);
template std::optional<float> TryGetValue(const ScriptTable&, std::string_view);
template std::optional<bool> TryGetValue(const ScriptTable&, std::string_view);
template std::optional<std::string> TryGetValue(const ScriptTable&, std::string_view);
template std::optional<ScriptTable> TryGetValue(const ScriptTable&, std::string_view);

// Goes to the header's table overload, which ignores a missing key without the warning that the
// JSON setter logs.
void SetFloat(const ScriptTable& table, std::string_view key, float value) { SetValue(table, key, value); }

std::optional<std::string> ToJson(const ScriptTable& table) {
  // AsOr keeps a missing result apart from an empty text, which ToString would not.
  return AskScripts("jsonEncode", table).AsOr<std::optional<std::string>>();
}

ScriptTable ToLuaTable(std::string_view json) { return AskScripts("jsonDecode", json).AsOr<ScriptTable>(); }

ScriptTable DeepCopy(const ScriptTable& table) { return AskScripts("deepcopy", table).AsOr<ScriptTable>(); }

std::optional<std::string> DumpToString(const ScriptTable& table) {
  return AskScripts("valueToString", table).AsOr<std::optional<std::string>>();
}

JsonObjectPtr ToJsonObject(const ScriptTable& table) {
  JsonObjectPtr object = NewJsonObject();
  // Keys that share a text form collide: the number 1 and the text "1" both become "1", and the
  // entry visited later stays.
  for (const auto& [key, value] : table.Entries()) object->Set(key.ToString(), value);
  return object;
}

}  // namespace quillmoor::CommonExtern
