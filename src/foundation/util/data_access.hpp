#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

/// Typed access to JSON objects and script tables. Values convert as `Value::ToInt` and its siblings do, and a value
/// that does not convert throws.
namespace quillmoor::CommonExtern {

// An absent key gives the neutral value and logs a warning; the loose forms are silent.
std::string GetString(const JsonObject& object, std::string_view key);
int GetInt(const JsonObject& object, std::string_view key);
float GetFloat(const JsonObject& object, std::string_view key);
double GetDouble(const JsonObject& object, std::string_view key);
bool GetBoolean(const JsonObject& object, std::string_view key);
std::string GetStringLoosely(const JsonObject& object, std::string_view key);
int GetIntLoosely(const JsonObject& object, std::string_view key);
float GetFloatLoosely(const JsonObject& object, std::string_view key);
double GetDoubleLoosely(const JsonObject& object, std::string_view key);

// These only replace. An absent key logs a warning and is not added.
void SetValue(JsonObject& object, std::string_view key, Value value);
void SetString(JsonObject& object, std::string_view key, std::string_view value);
void SetInt(JsonObject& object, std::string_view key, int value);
void SetFloat(JsonObject& object, std::string_view key, float value);

template <class Converter>
auto ToList(const JsonArray& array, Converter convert) {
  std::vector<std::invoke_result_t<Converter&, const Value&>> list;
  list.reserve(array.size());
  for (const Value& element : array) list.push_back(std::invoke(convert, element));
  return list;
}

// For a table nil gives the neutral value silently, so the plain and the loose forms are alike.
std::string GetString(const ScriptTable& table, std::string_view key);
int GetInt(const ScriptTable& table, std::string_view key);
float GetFloat(const ScriptTable& table, std::string_view key);
double GetDouble(const ScriptTable& table, std::string_view key);
bool GetBoolean(const ScriptTable& table, std::string_view key);
inline std::string GetStringLoosely(const ScriptTable& table, std::string_view key) { return GetString(table, key); }
inline int GetIntLoosely(const ScriptTable& table, std::string_view key) { return GetInt(table, key); }
inline float GetFloatLoosely(const ScriptTable& table, std::string_view key) { return GetFloat(table, key); }
inline double GetDoubleLoosely(const ScriptTable& table, std::string_view key) { return GetDouble(table, key); }
inline bool GetBooleanLoosely(const ScriptTable& table, std::string_view key) { return GetBoolean(table, key); }

bool ContainsKey(const ScriptTable& table, std::string_view key);

/// None for nil. `T` is int, float, bool, std::string or ScriptTable; asking for a table where there is something else
/// gives an empty handle rather than none.
template <class T>
std::optional<T> TryGetValue(const ScriptTable& table, std::string_view key);

// These only replace: a key that holds nil stays nil.
template <class T>
void SetValue(const ScriptTable& table, std::string_view key, const T& value) {
  if (ContainsKey(table, key)) table.Set(key, value);
}
void SetFloat(const ScriptTable& table, std::string_view key, float value);

// The scripts' own "jsonEncode", "jsonDecode", "deepcopy" and "valueToString". A result of the wrong kind gives none,
// as does a Lua host that has not started.
std::optional<std::string> ToJson(const ScriptTable& table);
ScriptTable ToLuaTable(std::string_view json);
ScriptTable DeepCopy(const ScriptTable& table);
std::optional<std::string> DumpToString(const ScriptTable& table);

/// One level only: nested tables stay table handles. Keys that are not text take their text form.
JsonObjectPtr ToJsonObject(const ScriptTable& table);

/// The array part of a table as a range of `T`, by strict cast. The length is read again before every step, so the loop
/// may change the table.
template <class T>
class ArrayEnumerator {
 public:
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(ScriptTable table) : table_(std::move(table)) {}

    T operator*() const { return table_[position_].template As<T>(); }
    Iterator& operator++() {
      ++position_;
      return *this;
    }
    void operator++(int) { ++position_; }
    bool operator==(std::default_sentinel_t) const { return position_ > table_.Length(); }

   private:
    ScriptTable table_;
    int position_ = 1;
  };

  Iterator begin() const { return Iterator(table); }
  std::default_sentinel_t end() const { return {}; }

  ScriptTable table;
};

template <class T = ScriptTable>
ArrayEnumerator<T> GetArrayEnumerator(ScriptTable table) {
  return {std::move(table)};
}

/// The first element of the array part that satisfies the predicate, or the neutral value.
template <class T = ScriptTable, class Predicate>
T ArrayFindIf(const ScriptTable& table, Predicate predicate) {
  for (T element : GetArrayEnumerator<T>(table)) {
    if (predicate(element)) return element;
  }
  return T();
}

inline bool IsNotEmpty(std::string_view text) { return !text.empty(); }

}  // namespace quillmoor::CommonExtern
