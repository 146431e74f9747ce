/*
 * Binds the table ScriptJsonHelper, whose functions read JSON containers and change them in place.
 * The walks share a few helpers: ObjectEach and ArrayEach are the maps with their results dropped,
 * ArrayAllOf and ArrayAnyOf both ask FindFirst, and ArrayRemoveIf finds through ArrayFindIf and
 * then removes by value. A none from a script function is left out by a map but ends a reduction.
 * GetEnumerator and MoveNext instead let a script step through an object by itself.
 */
#include <algorithm>

#include "engine/script/binding.hpp"
#include "foundation/prelude.hpp"

// Lets the scripts walk, map and sort JSON containers that live on our side. Indexes count from 0. A script function
// may edit the container in mid-walk, so arrays are walked by index and objects over a copy.
namespace quillmoor {
namespace {

struct JsonEntry {
  std::string key;
  Value value;
};

// Owns a copy of the object, so entries added to or removed from the original later do not show.
// MoveNext must come before the first Current, which until then gives an empty key; after the end,
// Current stays at the last entry.
class JsonEnumerator {
 public:
  explicit JsonEnumerator(JsonObject object) : object_(std::move(object)) {}

  bool MoveNext() {
    if (next_ == object_.size()) return false;
    const auto& [key, value] = object_.begin()[static_cast<std::ptrdiff_t>(next_++)];
    current_ = {key, value};
    return true;
  }

  JsonEntry Current() const { return current_; }

 private:
  JsonObject object_;
  std::size_t next_ = 0;
  JsonEntry current_;
};

JsonArrayPtr ObjectPairs(const JsonObject& object) {
  auto pairs = NewJsonArray();
  for (const auto& [key, value] : object) pairs->push_back(NewJsonArray({key, value}));
  return pairs;
}

JsonArrayPtr ObjectValues(const JsonObject& object) {
  auto values = NewJsonArray();
  for (const auto& entry : object) values->push_back(entry.second);
  return values;
}

// The index counts the entries visited, not the results kept: when entry 0 maps to none, entry 1
// still gets index 1 and its result comes first.
JsonArrayPtr ObjectMap(const JsonObject& object, const ScriptFunction& map) {
  auto results = NewJsonArray();
  int index = 0;
  for (const auto& [key, value] : JsonObject(object)) {
    if (Value result = map.Call<Value>(key, value, index++); !result.IsNone()) results->push_back(std::move(result));
  }
  return results;
}

// An empty object gives back the starting memo. Only what the script function returns is tested,
// so a starting memo of none still reaches the first call.
Value ObjectReduce(const JsonObject& object, Value memo, const ScriptFunction& reduce) {
  for (const auto& [key, value] : JsonObject(object)) {
    memo = reduce.Call<Value>(memo, key, value);
    if (memo.IsNone()) break;
  }
  return memo;
}

/// The first element for which the predicate gives `wanted`.
std::optional<Value> FindFirst(const JsonArray& array, const ScriptFunction& predicate, bool wanted) {
  // The size is read anew on each turn and the element is copied before the call, because the
  // predicate may shrink the array.
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (Value element = array[i]; predicate.Call<bool>(element) == wanted) return element;
  }
  return std::nullopt;
}

/// Only a JSON object counts as found.
Value ArrayFindIf(const JsonArray& array, const ScriptFunction& predicate) {
  // The kind is tested after the search has ended, so a matching number ahead of a matching object
  // gives none.
  const std::optional<Value> found = FindFirst(array, predicate, true);
  return found && found->IsObject() ? *found : Value();
}

/// To a script every number is a double, so numbers are compared by value whatever their kind.
int ArrayIndexOf(const JsonArray& array, const Value& value) {
  const auto found = std::ranges::find_if(array, [&](const Value& element) {
    return element.IsNumber() && value.IsNumber() ? element.ToDouble() == value.ToDouble() : element == value;
  });
  return found != array.end() ? static_cast<int>(found - array.begin()) : -1;
}

void ArrayRemove(JsonArray& array, const Value& value) {
  if (const int index = ArrayIndexOf(array, value); index >= 0) array.erase(array.begin() + index);
}

void ArrayRemoveIf(JsonArray& array, const ScriptFunction& predicate) {
  // ArrayRemove looks the value up again, since the predicate may have moved elements.
  if (const Value found = ArrayFindIf(array, predicate); !found.IsNone()) ArrayRemove(array, found);
}

JsonArrayPtr ArrayMap(const JsonArray& array, const ScriptFunction& map) {
  auto results = NewJsonArray();
  for (std::size_t i = 0; i < array.size(); ++i) {
    Value result = map.Call<Value>(array[i], static_cast<int>(i));
    if (!result.IsNone()) results->push_back(std::move(result));
  }
  return results;
}

Value ArrayReduce(const JsonArray& array, Value memo, const ScriptFunction& reduce) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    memo = reduce.Call<Value>(memo, array[i]);
    if (memo.IsNone()) break;
  }
  return memo;
}

/// A merge sort of a copy: the comparator may contradict itself, raise an error or edit the array.
void ArraySortBy(JsonArray& array, const ScriptFunction& compare) {
  // The result is truncated, so anything between -1 and 1 means equal.
  const auto before = [&](const Value& left, const Value& right) { return compare.Call<double>(left, right) <= -1.0; };
  JsonArray sorted = array, merged = array;
  const auto size = std::ssize(sorted);
  // After each pass, sorted holds ordered runs of twice the length. Five elements take three
  // passes, with runs of 1, 2 and 4.
  for (std::ptrdiff_t run = 1; run < size; run *= 2, sorted.swap(merged)) {
    for (std::ptrdiff_t start = 0; start < size; start += 2 * run) {
      // Clamping to the size handles an incomplete tail. With five elements and runs of 1, the
      // last start is 4 and both middle and end are 5, so the leftover element merges with an
      // empty range.
      const auto middle = sorted.begin() + std::min(start + run, size),
                 end = sorted.begin() + std::min(start + 2 * run, size);
      std::merge(sorted.begin() + start, middle, middle, end, merged.begin() + start, before);
    }
  }
  // The array is written only here, so an error that leaves the sort early keeps its old order,
  // and the comparator's own edits to it are overwritten.
  array = std::move(sorted);
}

}  // namespace

SCRIPT_CLASS(JsonEntry) { type.ReadOnlyField("Key", &JsonEntry::key).ReadOnlyField("Value", &JsonEntry::value); }

SCRIPT_CLASS(JsonEnumerator) { type.Property("Current", &JsonEnumerator::Current); }

// ArrayAllOf looks for a failing element, so an empty array passes, while ArrayAnyOf gives false
// for it.
SCRIPT_TABLE(ScriptJsonHelper) {
  type.Function("NewJsonObject", [] { return NewJsonObject(); })
      .Function("NewJsonArray", [] { return NewJsonArray(); })
      .Function("ContainsKey", [](const JsonObject& object, std::string_view key) { return object.Contains(key); })
      .Function("GetEnumerator", [](const JsonObject& object) { return std::make_shared<JsonEnumerator>(object); })
      .Function("MoveNext", [](JsonEnumerator& enumerator) { return enumerator.MoveNext(); })
      .Function("ObjectPairs", &ObjectPairs)
      .Function("ObjectValues", &ObjectValues)
      .Function("ObjectEach", [](const JsonObject& object, const ScriptFunction& visit) { ObjectMap(object, visit); })
      .Function("ObjectMap", &ObjectMap)
      .Function("ObjectReduce", &ObjectReduce)
      .Function("ArrayFindIf", &ArrayFindIf)
      .Function("ArrayRemove", &ArrayRemove)
      .Function("ArrayInsert", [](JsonArray& array, const Value& value) { array.push_back(value); })
      .Function("ArrayRemoveIf", &ArrayRemoveIf)
      .Function("ArrayEach", [](const JsonArray& array, const ScriptFunction& visit) { ArrayMap(array, visit); })
      .Function("ArrayAllOf",
                [](const JsonArray& array, const ScriptFunction& test) { return !FindFirst(array, test, false); })
      .Function("ArrayAnyOf", [](const JsonArray& array,
                                 const ScriptFunction& test) { return FindFirst(array, test, true).has_value(); })
      .Function("ArrayIndexOf", &ArrayIndexOf)
      .Function("ArrayMap", &ArrayMap)
      .Function("ArrayReduce", &ArrayReduce)
      .Function("ArraySortBy", &ArraySortBy);
}

}  // namespace quillmoor
