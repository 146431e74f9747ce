/*
 * Rounds values, cuts identifiers, converts Base64 both ways, tests text for digits and hashes
 * files. The functions share no state and need no order of calls. Base64 goes through OpenSSL's
 * block functions, which write into a string sized beforehand that is then cut to its real length.
 * Malformed Base64 and failed reads surface as exceptions.
 */
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>

#include "engine/core/format.hpp"
#include "engine/io/file.hpp"
#include "engine/io/md5.hpp"
#include "engine/widgets/text/utf8.hpp"
#include "framework/util.hpp"

namespace quillmoor::Util {
namespace {

// Both ends belong to the range, so a lone character is written twice, as in {0x00B9, 0x00B9}.
struct CharacterRange {
  char32_t first, last;
};

/// Unicode's digits, numerals, fractions and the like (the categories Nd, Nl and No) in the basic plane.
constexpr CharacterRange kNumberCharacters[] = {
    {0x0030, 0x0039}, {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE}, {0x0660, 0x0669}, {0x06F0, 0x06F9},
    {0x07C0, 0x07C9}, {0x0966, 0x096F}, {0x09E6, 0x09EF}, {0x09F4, 0x09F9}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF},
    {0x0B66, 0x0B6F}, {0x0B72, 0x0B77}, {0x0BE6, 0x0BF2}, {0x0C66, 0x0C6F}, {0x0C78, 0x0C7E}, {0x0CE6, 0x0CEF},
    {0x0D58, 0x0D5E}, {0x0D66, 0x0D78}, {0x0DE6, 0x0DEF}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9}, {0x0F20, 0x0F33},
    {0x1040, 0x1049}, {0x1090, 0x1099}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x17E0, 0x17E9}, {0x17F0, 0x17F9},
    {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19DA}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1B50, 0x1B59},
    {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089},
    {0x2150, 0x2182}, {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x2CFD, 0x2CFD},
    {0x3007, 0x3007}, {0x3021, 0x3029}, {0x3038, 0x303A}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F},
    {0x3251, 0x325F}, {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0xA620, 0xA629}, {0xA6E6, 0xA6EF}, {0xA830, 0xA835},
    {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9},
    {0xFF10, 0xFF19},
};

// Scans the whole table, so its order does not matter. A character beyond the basic plane matches
// nothing.
bool IsNumberCharacter(char32_t c) {
  return std::ranges::any_of(kNumberCharacters,
                             [c](CharacterRange range) { return c >= range.first && c <= range.last; });
}

unsigned char* AsBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* AsBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

// Rounds to two decimals by way of a double. In the default rounding mode a tie goes to the even
// neighbour: 0.125 becomes 12.5, then 12, and so 0.12.
float Float(const Value& value) {
  return static_cast<float>(std::nearbyint(static_cast<double>(value.ToFloat()) * 100) / 100);
}

// Without an underscore `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole text comes
// back. "a_b_7" gives "7".
std::string_view Uid(std::string_view text) { return text.substr(text.rfind('_') + 1); }

std::string Encode(std::string_view text) {
  // Four characters for each group of up to three bytes, plus one for the NUL that OpenSSL
  // appends: 5 bytes need 8 + 1. The resize then drops the NUL.
  std::string base64((text.size() + 2) / 3 * 4 + 1, '\0');
  base64.resize(EVP_EncodeBlock(AsBytes(base64), AsBytes(text), static_cast<int>(text.size())));
  return base64;
}

std::string Decode(std::string_view base64) {
  std::string packed(base64);
  std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const std::size_t padding = packed.size() - (packed.find_last_not_of('=') + 1);
  // An equals sign before the end makes the count larger than the trailing run, so it is refused.
  const bool wellPadded = padding <= 2 && std::cmp_equal(std::ranges::count(packed, '='), padding);

  std::string text(packed.size() / 4 * 3 + 3, '\0');
  const int size = EVP_DecodeBlock(AsBytes(text), AsBytes(packed), static_cast<int>(packed.size()));
  // OpenSSL reports a failure as -1, which the sign-aware comparison never takes for a size.
  if (!wellPadded || std::cmp_not_equal(size, packed.size() / 4 * 3) || packed.size() % 4 != 0) {
    throw FormatError("The text is not valid Base64");
  }
  // OpenSSL decodes padding as zero bytes: "QUI=" yields 3 bytes, and dropping one for the padding
  // leaves "AB".
  text.resize(static_cast<std::size_t>(size) - padding);
  return text;
}

bool IsNumeric(std::string_view text) {
  return !text.empty() && std::ranges::all_of(DecodeUtf8(text), IsNumberCharacter);
}

// ASCII digits alone count here, and empty text passes, whereas `IsNumeric` refuses empty text and
// accepts characters such as a fraction.
bool IsNumber(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

std::string md5file(const std::string& path) {
  try {
    return Md5::OfFile(path);
  } catch (const IoError& error) {
    throw IoError(Format("md5file() fail, error:{0}", error));
  }
}

}  // namespace quillmoor::Util
