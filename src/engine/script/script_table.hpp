#pragma once

#include <utility>
#include <vector>

#include "engine/script/conversion.hpp"
#include "engine/script/script_handle.hpp"

namespace engine {

/// A Lua table. Keys are texts, numbers (arrays count from 1) or any other value. Reading and writing obey metatables,
/// whose errors arrive as `ScriptError`. Every number read is a Double.
class ScriptTable : public ScriptHandle {
 public:
  static constexpr ValueKind kValueKind = ValueKind::ScriptTable;
  using ScriptHandle::ScriptHandle;

  /// None for nil.
  Value operator[](const Value& key) const;

  /// The value as a `T`, by the rules of `FromScript`; nil gives the neutral value.
  template <class T = Value>
  T Get(const Value& key) const {
    return FromScriptOrNeutral<T>((*this)[key]);
  }

  template <class T>
  void Set(const Value& key, T&& value) const {
    Store(key, ToScript(std::forward<T>(value)));
  }

  template <class T>
  void Append(T&& value) const {
    Set(Length() + 1, std::forward<T>(value));
  }

  /// Lua's length operator.
  int Length() const;
  /// A copy of the array part.
  std::vector<Value> Elements() const;
  /// A copy of every key and value, in the table's own order.
  std::vector<std::pair<Value, Value>> Entries() const;

  /// Empty when the table has none.
  ScriptTable Metatable() const;

 private:
  void Store(const Value& key, const Value& value) const;
};

}  // namespace engine
