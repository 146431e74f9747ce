#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/types/enum.hpp"

namespace engine {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

/// A malformed format string, or text that does not parse as what was asked for.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

void AppendNumber(std::string& out, std::int64_t value, std::string_view spec);
void AppendNumber(std::string& out, std::uint64_t value, std::string_view spec);
void AppendNumber(std::string& out, float value, std::string_view spec);
void AppendNumber(std::string& out, double value, std::string_view spec);

void AppendComponents(std::string& out, const Vector2& value, std::string_view spec);
void AppendComponents(std::string& out, const Vector3& value, std::string_view spec);
void AppendComponents(std::string& out, const Vector4& value, std::string_view spec);
void AppendComponents(std::string& out, const Quaternion& value, std::string_view spec);
void AppendComponents(std::string& out, const Color& value, std::string_view spec);

template <class T>
void AppendText(std::string& out, const T& value, std::string_view spec) {
  if constexpr (std::same_as<T, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    out += value;
  } else if constexpr (std::signed_integral<T>) {
    AppendNumber(out, std::int64_t{value}, spec);
  } else if constexpr (std::unsigned_integral<T>) {
    AppendNumber(out, std::uint64_t{value}, spec);
  } else if constexpr (std::floating_point<T>) {
    AppendNumber(out, value, spec);
  } else if constexpr (std::is_null_pointer_v<T>) {
    // None prints as nothing.
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (DescribedEnum<T>) {
    out += EnumName(value);
  } else if constexpr (std::is_enum_v<T>) {
    AppendNumber(out, static_cast<std::int64_t>(value), spec);
  } else if constexpr (requires { value.ToString(); }) {
    out += value.ToString();
  } else if constexpr (requires { AppendComponents(out, value, spec); }) {
    AppendComponents(out, value, spec);
  } else if constexpr (requires { ToString(value); }) {
    out += ToString(value);
  } else if constexpr (requires { value.GetName(); }) {
    out += value.GetName();
  } else if constexpr (requires { value.what(); }) {
    out += value.what();
  } else if constexpr (requires { value.generic_string(); }) {
    out += value.generic_string();
  } else if constexpr (requires { static_cast<bool>(value), *value; }) {
    if (value) AppendText(out, *value, spec);
  } else {
    static_assert(sizeof(T) == 0, "To format a type, give it a ToString() member or a free ToString(value)");
  }
}

}  // namespace detail

/// A borrowed argument of `Format`: a number, boolean, text, enumeration, vector, exception, path, engine object (its
/// name), anything with a member or free `ToString`, or an optional or handle of one of those (none prints as nothing).
class FormatArg {
 public:
  template <class T>
  FormatArg(const T& value)
      : value_(&value), append_([](std::string& out, const void* erased, std::string_view spec) {
          detail::AppendText(out, *static_cast<const T*>(erased), spec);
        }) {}

  void AppendTo(std::string& out, std::string_view spec) const { append_(out, value_, spec); }

 private:
  const void* value_;
  void (*append_)(std::string&, const void*, std::string_view);
};

/// Appends `format` to `out` with its placeholders replaced. Allocates only when `out` has to grow.
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);

/// Composite formatting. A placeholder is `{index[,width][:spec]}`; a negative width pads on the right, and `{{` and
/// `}}` are braces. Number specs: `D2` (least digits), `X2` or `x2` (hexadecimal), `F2` (decimals), `N2` (decimals and
/// thousands separators), `P1` (percent), or a picture such as `00` or `0.##`. Throws `FormatError` on a bad
/// placeholder.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  AppendFormat(out, format, {FormatArg(args)...});
  return out;
}

/// The text that `{0:spec}` gives. Whole numbers have no ".0", and floats read back exactly.
template <class T>
std::string ToText(const T& value, std::string_view spec = {}) {
  std::string out;
  detail::AppendText(out, value, spec);
  return out;
}

/// The text without the blanks (spaces, tabs, line ends) at either end.
std::string_view Trimmed(std::string_view text);

/// Reads a whole text as a `bool` ("true" or "false" in any case), a 32- or 64-bit integer, a `float` or a `double`,
/// whatever the locale. Surrounding blanks and a leading '+' are allowed. None when it is malformed or out of range.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// Whether `text` begins with `prefix`, taking ASCII letters in either case, whatever the locale.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

/// Like `TryParse`, but throws `FormatError`.
template <class T>
T Parse(std::string_view text) {
  if (const std::optional<T> value = TryParse<T>(text)) return *value;
  throw FormatError(Format("Input string '{0}' was not in a correct format", text));
}

}  // namespace engine
