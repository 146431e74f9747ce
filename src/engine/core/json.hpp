#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Containers nest at most this deep, when read and when written.
inline constexpr int kMaxJsonDepth = 64;

/// Reads one JSON document; throws `JsonError`. A number without fraction or exponent becomes an Int32 where it fits,
/// else an Int64; every other number a Double. Of a repeated key the last value holds.
Value ParseJson(std::string_view text);

/// The same, but a malformed document gives no result. (The document "null" gives a value of the kind None.)
std::optional<Value> TryParseJson(std::string_view text);

/// Compact JSON text; throws `JsonError` when containers nest too deep, as a cycle does. Enumerations are written as
/// numbers, NaN and infinities as null, and kinds that JSON lacks as their text form.
std::string ToJson(const Value& value);

/// The elements of a JSON array; none for any other value. Good while the array lives and is not changed.
inline std::span<const Value> ElementsOf(const Value& array) {
  const JsonArray* elements = array.GetIf<JsonArray>();
  return elements ? std::span<const Value>(*elements) : std::span<const Value>();
}

}  // namespace engine
