/*
 * Turns JSON text into `Value` trees and back. Reading lets the library's event parser drive
 * `ValueBuilder`, which attaches each value to the innermost open container as it arrives, so no
 * document of the library's own is built in between. Writing walks the tree by recursion and
 * appends to one string. Both directions count open containers against the same limit and throw
 * `JsonError` past it.
 */
#include "engine/core/json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/format.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

[[noreturn]] void ThrowTooDeep() { throw JsonError(Format("JSON nests deeper than {0} levels", kMaxJsonDepth)); }

/// Builds values from the parser's events.
class ValueBuilder {
 public:
  Value TakeRoot() { return std::move(root_); }

  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(std::int64_t value) {
    return std::in_range<std::int32_t>(value) ? Add(static_cast<std::int32_t>(value)) : Add(value);
  }
  // The parser reports integers without a minus sign here. 5 passes on to `number_integer` and
  // ends as an Int32, 2147483648 as an Int64, and 9223372036854775808 no longer fits an Int64, so
  // it becomes a Double and may lose low digits.
  bool number_unsigned(std::uint64_t value) {
    return std::in_range<std::int64_t>(value) ? number_integer(static_cast<std::int64_t>(value))
                                              : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& text) { return Add(std::move(text)); }
  bool binary(Json::binary_t&) { return false; }

  bool start_object(std::size_t) { return Open(NewJsonObject()); }
  bool start_array(std::size_t) { return Open(NewJsonArray()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Kept until the value's event follows. Keys of a nested object may overwrite it, since `Add`
  // has used the outer key by then.
  bool key(std::string& text) {
    key_ = std::move(text);
    return true;
  }

  // Throwing leaves the parser at once, so `ParseJson` need not check what `sax_parse` returns and
  // never hands out a half-built root.
  bool parse_error(std::size_t, const std::string&, const std::exception& error) { throw JsonError(error.what()); }

 private:
  bool Add(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().IsArray()) {
      open_.back().As<JsonArray&>().push_back(std::move(value));
    } else {
      open_.back().As<JsonObject&>().Set(key_, std::move(value));
    }
    return true;
  }

  bool Open(Value container) {
    // Tested before the push: 64 containers may be open, the 65th throws.
    if (open_.size() == kMaxJsonDepth) ThrowTooDeep();
    // The parent receives the container while it is still empty, and `open_` keeps another `Value`
    // of it to fill. This relies on both referring to the same container.
    Add(container);
    open_.push_back(std::move(container));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  Value root_;
  std::vector<Value> open_;
  std::string key_;
};

void Write(std::string& out, const Value& value, int depth);

void WriteText(std::string& out, const std::string& text) {
  // Invalid UTF-8 is replaced in the output; the library's default would throw an exception of its
  // own type instead.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Container>
void WriteContainer(std::string& out, const Value& value, int depth) {
  constexpr bool kIsObject = std::same_as<Container, JsonObject>;
  // The outermost container has depth 0, so this allows the same 64 levels as `Open`. It is also
  // what ends the recursion on a cycle.
  if (depth == kMaxJsonDepth) ThrowTooDeep();

  out += kIsObject ? '{' : '[';
  for (bool first = true; const auto& element : value.As<Container&>()) {
    if (!std::exchange(first, false)) out += ',';
    if constexpr (kIsObject) {
      WriteText(out, element.first);
      out += ':';
      Write(out, element.second, depth + 1);
    } else {
      Write(out, element, depth + 1);
    }
  }
  out += kIsObject ? '}' : ']';
}

void Write(std::string& out, const Value& value, int depth) {
  switch (value.Kind()) {
    case ValueKind::None: out += "null"; break;
    case ValueKind::Bool: out += value.ToBool() ? "true" : "false"; break;
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64:
    case ValueKind::Enum: out += ToText(value.ToInt64()); break;
    case ValueKind::Float:
    case ValueKind::Double: out += std::isfinite(value.ToDouble()) ? value.ToString() : "null"; break;
    case ValueKind::Bytes: WriteContainer<Bytes>(out, value, depth); break;
    case ValueKind::IntArray: WriteContainer<std::vector<int>>(out, value, depth); break;
    case ValueKind::FloatArray: WriteContainer<std::vector<float>>(out, value, depth); break;
    case ValueKind::Array: WriteContainer<JsonArray>(out, value, depth); break;
    case ValueKind::Object: WriteContainer<JsonObject>(out, value, depth); break;
    default: WriteText(out, value.ToString());
  }
}

}  // namespace

Value ParseJson(std::string_view text) {
  ValueBuilder builder;
  Json::sax_parse(text, &builder);
  return builder.TakeRoot();
}

std::optional<Value> TryParseJson(std::string_view text) {
  try {
    // Nesting too deep is a `JsonError` as well and gives no result; other exceptions, such as a
    // failed allocation, still reach the caller.
    return std::make_optional(ParseJson(text));
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::string ToJson(const Value& value) {
  std::string out;
  Write(out, value, 0);
  return out;
}

}  // namespace engine
