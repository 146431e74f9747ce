/*
 * Expands composite format strings, writes numbers as text and reads numbers and booleans back.
 * `AppendFormat` copies the literal text and gives each placeholder to `AppendPlaceholder`, which
 * lets the argument append itself and then pads the result. A number is turned into digits by
 * `Print` and, when a decimal layout applies, arranged by `AppendDecimal` within the limits that
 * `ParseNumberSpec` read from the spec. Output goes straight into the caller's string, so text
 * appended before an exception stays there.
 */
#include "engine/core/format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/math/color.hpp"
#include "engine/core/math/quaternion.hpp"

namespace engine {
namespace {

// Also caps the length of a picture. A double has at most 309 digits before the point, so with 99
// decimals it still fits a `NumberBuffer`.
constexpr int kMaxPrecision = 99;
// Bounds the padding one placeholder can ask for, and keeps the smallest int, which has no
// positive counterpart, away from `std::abs` in `Pad`.
constexpr int kMaxWidth = 1'000'000;

/// Room for the largest double written out in full, with the most decimals.
using NumberBuffer = std::array<char, 512>;

// The result is a view into `buffer`, good only until the buffer is printed to again or goes away.
template <class... Options>
std::string_view Print(NumberBuffer& buffer, auto value, Options... options) {
  return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, options...).ptr};
}

// Touches only ASCII letters, so the locale plays no part and the bytes of other UTF-8 characters
// pass unchanged.
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void AppendUpper(std::string& out, std::string_view text) {
  for (const char c : text) out += Upper(c);
}

// Appends just the missing zeros, not the digits. The caller's order decides whether they lead a
// whole number or trail its decimals; "7" with three least digits gives two zeros.
void AppendZerosBefore(std::string& out, std::string_view digits, int leastDigits) {
  out.append(static_cast<std::size_t>(std::max(0, leastDigits - static_cast<int>(digits.size()))), '0');
}

/// How to lay out a number in decimal.
struct Layout {
  // One by default, so that zero, whose only digit `AppendDecimal` drops, still prints as 0.
  int leastDigits = 1;
  int leastDecimals = 0;
  // Used as the precision when a real number is printed, so rounding happens there and
  // `AppendDecimal` only trims zeros.
  int mostDecimals = 0;
  bool grouped = false;
};

// Takes decimals that are already rounded. Under the picture `0.0#`, 2.50 loses one zero and
// prints as 2.5, while 2.00 stops at 2.0.
void AppendDecimal(std::string& out, bool negative, std::string_view whole, std::string_view decimals, Layout layout) {
  while (static_cast<int>(decimals.size()) > layout.leastDecimals && decimals.back() == '0') decimals.remove_suffix(1);
  // Dropping the lone zero lets `#.##` print 0.5 as .5; a '0' in the picture brings it back as
  // padding.
  if (whole == "0") whole = {};
  // Judged on the rounded digits, so -0.001 under `F2` prints as 0.00 without a minus.
  const bool isZero = whole.empty() && decimals.find_first_not_of('0') == std::string_view::npos;
  if (negative && !isZero) out += '-';

  AppendZerosBefore(out, whole, layout.leastDigits);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Counts the digits still to come: 1234567 gets a comma with six left and another with three
    // left, giving 1,234,567.
    if (layout.grouped && i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  if (decimals.empty() && layout.leastDecimals == 0) return;
  out += '.';
  out += decimals;
  // Integers come without any decimals, so this is what turns 5 under `F2` into 5.00.
  AppendZerosBefore(out, decimals, layout.leastDecimals);
}

/// A parsed number spec: a letter with an optional precision, or a picture of '0' and '#'.
struct NumberSpec {
  char letter = 0;  ///< Upper case; 0 for a picture.
  Layout layout;
};

Layout PictureLayout(std::string_view picture) {
  // Without a point this is the full length, which leaves `decimals` empty. `#,##0.0#` gives at
  // least one digit, one or two decimals, and grouping.
  const std::size_t point = std::min(picture.find('.'), picture.size());
  const std::string_view whole = picture.substr(0, point);
  const std::string_view decimals = picture.substr(std::min(point + 1, picture.size()));
  return {.leastDigits = static_cast<int>(std::ranges::count(whole, '0')),
          .leastDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
          .mostDecimals = static_cast<int>(decimals.size()),
          .grouped = whole.find(',') != std::string_view::npos};
}

NumberSpec ParseNumberSpec(std::string_view spec) {
  if (spec.find_first_not_of("0#.,") == std::string_view::npos && spec.size() <= kMaxPrecision) {
    return {.letter = 0, .layout = PictureLayout(spec)};
  }

  const char letter = Upper(spec.front());
  const bool wholeOnly = letter == 'D' || letter == 'X';
  // A bare letter means precision 1 for D and X and 2 for the others, so `F` equals `F2`.
  // Unreadable text becomes -1, which fails the range check and ends in the throw.
  const int precision = spec.size() == 1 ? (wholeOnly ? 1 : 2) : TryParse<int>(spec.substr(1)).value_or(-1);
  if (precision >= 0 && precision <= kMaxPrecision) {
    if (wholeOnly) return {letter, {.leastDigits = std::max(precision, 1)}};
    if (letter == 'F' || letter == 'N' || letter == 'P') {
      return {letter, {.leastDecimals = precision, .mostDecimals = precision, .grouped = letter == 'N'}};
    }
  }
  throw FormatError(Format("Unknown number format '{0}'", spec));
}

void AppendInteger(std::string& out, bool negative, std::uint64_t bits, std::string_view specText) {
  // Unsigned negation wraps, so even the smallest 64-bit integer gets its right magnitude, 2^63.
  const std::uint64_t magnitude = negative ? 0 - bits : bits;
  const NumberSpec spec = specText.empty() ? NumberSpec{} : ParseNumberSpec(specText);
  NumberBuffer buffer;
  if (spec.letter == 'P') {
    // The multiplication by 100 is done in floating point, so magnitudes above 2^53 may be
    // rounded.
    detail::AppendNumber(out, (negative ? -1.0 : 1.0) * static_cast<double>(magnitude), specText);
  } else if (spec.letter == 'X') {
    // Prints the two's complement bits instead of a sign: -1 gives sixteen f digits, since
    // narrower integers were widened before.
    const std::string_view digits = Print(buffer, bits, 16);
    AppendZerosBefore(out, digits, spec.layout.leastDigits);
    specText.front() == 'X' ? AppendUpper(out, digits) : void(out += digits);
  } else {
    AppendDecimal(out, negative, Print(buffer, magnitude), {}, spec.layout);
  }
}

template <class Real>
void AppendReal(std::string& out, Real value, std::string_view specText) {
  NumberBuffer buffer;
  // Handled before the spec is parsed, so these values ignore it, even a malformed one.
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
  } else if (specText.empty()) {
    const double magnitude = std::abs(static_cast<double>(value));
    const bool plain = magnitude >= 1e-5 && magnitude < 1e15;
    // Zero lies outside the plain range and would get an exponent; this also prints negative zero
    // without its sign.
    if (value == 0) {
      out += '0';
    } else {
      // With no precision given, this is the shortest text that reads back exactly. It prints
      // `value` in its own type, because a float 0.1 widened to double would show extra digits.
      // 1e20 comes out as 1E+20.
      AppendUpper(out, Print(buffer, value, plain ? std::chars_format::fixed : std::chars_format::scientific));
    }
  } else {
    const NumberSpec spec = ParseNumberSpec(specText);
    if (spec.letter == 'D' || spec.letter == 'X') {
      throw FormatError(Format("The number format '{0}' needs an integer", specText));
    }
    const double magnitude = std::abs(static_cast<double>(value)) * (spec.letter == 'P' ? 100 : 1);
    // Rounds to the most decimals allowed: 0.1256 under `P1` is scaled to 12.56 and printed as
    // 12.6.
    const std::string_view text = Print(buffer, magnitude, std::chars_format::fixed, spec.layout.mostDecimals);
    const std::size_t point = std::min(text.find('.'), text.size());
    AppendDecimal(out, value < 0, text.substr(0, point), text.substr(std::min(point + 1, text.size())), spec.layout);
    if (spec.letter == 'P') out += '%';
  }
}

void AppendTuple(std::string& out, std::initializer_list<float> components, std::string_view spec) {
  // By reference, because the address is what tells the first component from the rest.
  for (const float& component : components) {
    out += &component == components.begin() ? "(" : ", ";
    AppendReal(out, component, spec);
  }
  out += ')';
}

/// Pads what was appended since `start` to `width` characters (not bytes).
void Pad(std::string& out, std::size_t start, int width) {
  // UTF-8 continuation bytes look like 10xxxxxx; counting the others counts each multi-byte
  // character once.
  const auto isLeadByte = [](char c) { return (c & 0xC0) != 0x80; };
  const auto missing = std::abs(width) - std::ranges::count_if(std::string_view(out).substr(start), isLeadByte);
  if (missing > 0) out.insert(width < 0 ? out.size() : start, static_cast<std::size_t>(missing), ' ');
}

/// Appends the placeholder whose text between the braces is `inside`; false when it is malformed.
bool AppendPlaceholder(std::string& out, std::string_view inside, std::initializer_list<FormatArg> args) {
  // `1,-8:F2` splits into index 1, width -8 and spec F2. The comma is sought only before the
  // colon, so a picture such as `#,##0` keeps its own.
  const std::size_t colon = inside.find(':');
  const std::string_view spec = colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
  const std::string_view position = inside.substr(0, colon);
  const std::size_t comma = position.find(',');
  const std::optional<std::uint32_t> index = TryParse<std::uint32_t>(position.substr(0, comma));
  const std::optional<int> width = comma == std::string_view::npos ? 0 : TryParse<int>(position.substr(comma + 1));
  // Everything is checked before the argument is appended, so returning false leaves `out` as it
  // was.
  if (!index || *index >= args.size() || !width || *width > kMaxWidth || *width < -kMaxWidth) return false;

  const std::size_t start = out.size();
  args.begin()[*index].AppendTo(out, spec);
  if (*width != 0) Pad(out, start, *width);
  return true;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone has no first character to start from, and `substr` would throw on that
  // position.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

namespace detail {

void AppendNumber(std::string& out, std::int64_t value, std::string_view spec) {
  AppendInteger(out, value < 0, static_cast<std::uint64_t>(value), spec);
}
void AppendNumber(std::string& out, std::uint64_t value, std::string_view spec) {
  AppendInteger(out, false, value, spec);
}
void AppendNumber(std::string& out, float value, std::string_view spec) { AppendReal(out, value, spec); }
void AppendNumber(std::string& out, double value, std::string_view spec) { AppendReal(out, value, spec); }

void AppendComponents(std::string& out, const Vector2& v, std::string_view spec) { AppendTuple(out, {v.x, v.y}, spec); }
void AppendComponents(std::string& out, const Vector3& v, std::string_view spec) {
  AppendTuple(out, {v.x, v.y, v.z}, spec);
}
void AppendComponents(std::string& out, const Vector4& v, std::string_view spec) {
  AppendTuple(out, {v.x, v.y, v.z, v.w}, spec);
}
void AppendComponents(std::string& out, const Quaternion& q, std::string_view spec) {
  AppendTuple(out, {q.x, q.y, q.z, q.w}, spec);
}
void AppendComponents(std::string& out, const Color& c, std::string_view spec) {
  AppendTuple(out, {c.r, c.g, c.b, c.a}, spec);
}

}  // namespace detail

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  for (std::string_view rest = format; !rest.empty();) {
    const std::size_t brace = rest.find_first_of("{}");
    out += rest.substr(0, brace);
    if (brace == std::string_view::npos) return;
    rest.remove_prefix(brace);

    // Tested before placeholders, so `{{0}}` prints as {0} and takes no argument.
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      out += rest.front();
      rest.remove_prefix(2);
      continue;
    }
    const std::size_t close = rest.find('}');
    // Position 0 means a single closing brace with no opening one; no position means a placeholder
    // that never ends.
    if (close == 0 || close == std::string_view::npos || !AppendPlaceholder(out, rest.substr(1, close - 1), args)) {
      throw FormatError(Format("Bad placeholder in the format '{0}'", format));
    }
    rest.remove_prefix(close + 1);
  }
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, Upper, Upper);
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
  text = Trimmed(text);
  if constexpr (std::same_as<T, bool>) {
    // Only the input is converted, so the word compared with must be in upper case.
    if (std::ranges::equal(text, std::string_view("TRUE"), {}, Upper)) return true;
    if (std::ranges::equal(text, std::string_view("FALSE"), {}, Upper)) return false;
    return std::nullopt;
  } else {
    // `std::from_chars` accepts a minus but no plus, so one plus is dropped. In "+-5" it stays,
    // and the parse fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12abc" stops at the a and gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
}

// The template's body is in this source file, so a type needs a line here before code elsewhere
// can link to it.
template std::optional<bool> TryParse(std::string_view);
template std::optional<std::int32_t> TryParse(std::string_view);
template std::optional<std::uint32_t> TryParse(std::string_view);
template std::optional<std::int64_t> TryParse(std::string_view);
template std::optional<std::uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

}  // namespace engine
