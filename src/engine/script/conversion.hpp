#pragma once

#include <filesystem>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/scene/layers.hpp"

// Everything that crosses between C++ and the scripts travels as a `Value`, so nothing here needs Lua.

namespace engine {

/// How well a script's value suits a parameter. The overload with the lowest sum is called.
enum class ScriptFit {
  Exact = 0,
  Close = 1,    ///< A subclass, or a whole number for a float.
  Loose = 100,  ///< Nil, a fraction for an integer, or a parameter that takes anything.
  None = 100'000,
};

/// Reaches a script as a new table.
struct TableContents {
  std::vector<Value> elements;  ///< From index 1.
  std::vector<std::pair<Value, Value>> entries;
};

/// Reaches a script as several results of one call.
struct ScriptResults {
  std::vector<Value> values;
};

/// How a `T` crosses: `Fit` rates a script's value, `From` converts it or throws `InvalidCast`, and `To` goes the other
/// way. This general form is for engine objects and records; specialise it for a type with a script form of its own.
template <class T>
struct ScriptType;

/// Converts a value that came from a script: any number suits any numeric type or enumeration (integers truncate, with
/// a range check), a table suits a list or map, and a function a `Delegate`. The result may refer into `value`.
template <class T>
decltype(auto) FromScript(const Value& value) {
  return ScriptType<std::remove_cvref_t<T>>::From(value);
}

/// Like `FromScript`, but nil gives the neutral value.
template <class T>
T FromScriptOrNeutral(const Value& value) {
  if constexpr (std::is_default_constructible_v<T>) {
    if (value.IsNone()) return T();
  }
  return FromScript<T>(value);
}

template <class T>
Value ToScript(T&& value) {
  return ScriptType<std::decay_t<T>>::To(std::forward<T>(value));
}

namespace detail {

/// What a script would call the value's type.
std::string ScriptTypeName(const Value& value);
[[noreturn]] void ThrowWrongKind(const Value& value, std::string_view wanted);

ScriptFit FitInteger(const Value& value);
ScriptFit FitReal(const Value& value);
ScriptFit FitText(const Value& value);
ScriptFit FitTable(const Value& value);
ScriptFit FitClass(const Value& value, const std::type_info& type, bool matches, bool nullable);

double NumberFromScript(const Value& value);
std::int64_t IntegerFromScript(const Value& value, double least, double most);
const std::string& TextFromScript(const Value& value);
Bytes BytesFromScript(const Value& value);
/// The array part of a table, or the elements of a JSON array; none for nil.
std::vector<Value> ElementsFromScript(const Value& value);
std::vector<std::pair<Value, Value>> EntriesFromScript(const Value& value);

template <class T>
concept MapType = requires { typename T::mapped_type; };

template <class T>
concept ListType = std::is_class_v<T> && !MapType<T> && !std::is_convertible_v<T, std::string_view> &&
                   !std::same_as<T, JsonArray> && requires(const T& list) {
                     typename T::value_type;
                     list.begin();
                     list.size();
                   };

}  // namespace detail

template <class T>
struct ScriptType {
  /// Marks the types that scripts can hold by reference.
  static constexpr bool kIsRecord = !detail::StoredInPlace<T> && !std::is_base_of_v<Tracked, T>;

  static ScriptFit Fit(const Value& value) { return detail::FitClass(value, typeid(T), value.Is<T>(), false); }
  static const T& From(const Value& value) { return value.As<const T&>(); }

  /// A record is copied, unless it is tracked or cannot be.
  template <class Source>
  static Value To(Source&& record) {
    if constexpr (std::is_base_of_v<Object, T> || detail::StoredInPlace<T>) {
      return record;
    } else if constexpr (std::is_base_of_v<Tracked, T> && std::is_lvalue_reference_v<Source>) {
      return Value::Borrow(record, record.GetHandle());
    } else if constexpr (std::is_constructible_v<T, Source>) {
      return std::make_shared<T>(std::forward<Source>(record));
    } else {
      return Value::Borrow(record);
    }
  }
};

template <>
struct ScriptType<Value> {
  static ScriptFit Fit(const Value&) { return ScriptFit::Loose; }
  static const Value& From(const Value& value) { return value; }
  static Value To(Value value) { return value; }
};

template <>
struct ScriptType<std::nullptr_t> {
  static Value To(std::nullptr_t) { return {}; }
};

template <>
struct ScriptType<bool> {
  static ScriptFit Fit(const Value& value) { return value.Is<bool>() ? ScriptFit::Exact : ScriptFit::None; }
  static bool From(const Value& value) { return value.As<bool>(); }
  static Value To(bool value) { return value; }
};

template <std::integral T>
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) { return detail::FitInteger(value); }
  static T From(const Value& value) {
    using Limits = std::numeric_limits<T>;
    return static_cast<T>(detail::IntegerFromScript(value, Limits::min(), static_cast<double>(Limits::max())));
  }
  static Value To(T value) { return static_cast<double>(value); }
};

template <std::floating_point T>
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) { return detail::FitReal(value); }
  static T From(const Value& value) { return static_cast<T>(detail::NumberFromScript(value)); }
  static Value To(T value) { return static_cast<double>(value); }
};

/// Enumerations are plain numbers to the scripts.
template <class T>
  requires std::is_enum_v<T>
struct ScriptType<T> : ScriptType<std::underlying_type_t<T>> {
  static T From(const Value& value) { return static_cast<T>(FromScript<std::underlying_type_t<T>>(value)); }
  static Value To(T value) { return static_cast<double>(value); }
};

template <>
struct ScriptType<LayerMask> : ScriptType<std::int32_t> {};

/// Nil is the empty text; `std::optional<std::string>` tells them apart.
template <class T>
  requires(std::same_as<T, std::string> || std::same_as<T, std::string_view> || std::same_as<T, const char*>)
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) { return detail::FitText(value); }
  static const std::string& From(const Value& value) { return detail::TextFromScript(value); }
  static Value To(T text) { return std::move(text); }
};

template <>
struct ScriptType<std::filesystem::path> : ScriptType<std::string> {
  static Value To(const std::filesystem::path& path) { return path.string(); }
};

/// Bytes are Lua strings.
template <class T>
  requires(detail::ListType<T> && std::same_as<typename T::value_type, std::uint8_t>)
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) { return value.Is<Bytes>() ? ScriptFit::Exact : detail::FitText(value); }
  static Bytes From(const Value& value) { return detail::BytesFromScript(value); }
  static Value To(const T& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

/// Lists are copied to and from tables that count from 1.
template <detail::ListType T>
struct ScriptType<T> {
  using Element = typename T::value_type;

  static ScriptFit Fit(const Value& value) { return detail::FitTable(value); }
  static auto From(const Value& value) {
    std::conditional_t<requires(T list) { list.clear(); }, T, std::vector<Element>> list;
    for (const Value& element : detail::ElementsFromScript(value))
      list.insert(list.end(), FromScript<Element>(element));
    return list;
  }
  static Value To(const T& list) {
    TableContents table;
    for (const Element& element : list) table.elements.push_back(ToScript(element));
    return Value(std::move(table));
  }
};

template <detail::MapType T>
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) { return detail::FitTable(value); }
  static T From(const Value& value) {
    T map;
    for (const auto& [key, entry] : detail::EntriesFromScript(value)) {
      map.emplace(FromScript<typename T::key_type>(key), FromScript<typename T::mapped_type>(entry));
    }
    return map;
  }
  static Value To(const T& map) {
    TableContents table;
    for (const auto& [key, entry] : map) table.entries.emplace_back(ToScript(key), ToScript(entry));
    return Value(std::move(table));
  }
};

template <class T>
struct ScriptType<std::optional<T>> {
  static ScriptFit Fit(const Value& value) { return value.IsNone() ? ScriptFit::Loose : ScriptType<T>::Fit(value); }
  static std::optional<T> From(const Value& value) {
    return value.IsNone() ? std::nullopt : std::optional<T>(FromScript<T>(value));
  }
  static Value To(const std::optional<T>& optional) { return optional ? ToScript(*optional) : Value(); }
};

/// Nil gives an empty reference and a destroyed object a dead one.
template <class T>
  requires(detail::WeakOrCountedRef<T> || detail::kIsInstance<T, std::shared_ptr> ||
           (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>))
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) {
    return detail::FitClass(value, typeid(detail::Pointee<T>), value.Is<T>(), true);
  }
  static T From(const Value& value) { return value.As<T>(); }
  static Value To(const T& reference) {
    if constexpr (std::is_pointer_v<T>) {
      return reference ? ToScript(*reference) : Value();
    } else {
      return reference;
    }
  }
};

template <detail::ScriptHandleType T>
struct ScriptType<T> {
  static ScriptFit Fit(const Value& value) {
    return value.Is<T>() ? ScriptFit::Exact : value.IsNone() ? ScriptFit::Loose : ScriptFit::None;
  }
  static T From(const Value& value) { return value.As<T>(); }
  static Value To(const T& handle) { return handle; }
};

/// A returned pair or tuple becomes that many results.
template <class T>
  requires(detail::kIsInstance<T, std::tuple> || detail::kIsInstance<T, std::pair>)
struct ScriptType<T> {
  static Value To(const T& tuple) {
    return std::apply([](const auto&... values) { return Value(ScriptResults{{ToScript(values)...}}); }, tuple);
  }
};

}  // namespace engine
