/*
 * Converts between UTF-8 and UTF-32. Decoding cuts one character at a time off the front of a
 * view; encoding works out each character's length from its value. Both directions turn surrogates
 * and values above 0x10FFFF into the replacement character.
 */
#include "engine/widgets/text/utf8.hpp"

namespace engine {
namespace {

bool IsScalarValue(char32_t character) { return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF); }

// `text` must not be empty. At least the lead byte is removed, so the decoding loop ends.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC0 || lead >= 0xF8) return kReplacementCharacter;

  const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t character = lead & (0x3Fu >> trailing);
  for (int i = 0; i < trailing; ++i) {
    // The offending byte stays in `text` and starts the next character: C3 41 gives a replacement
    // and then "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
    character = character << 6 | (static_cast<unsigned char>(text.front()) & 0x3Fu);
    text.remove_prefix(1);
  }

  // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  return character >= kSmallest[trailing] && IsScalarValue(character) ? character : kReplacementCharacter;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  DecodeUtf8(text, result);
  return result;
}

void DecodeUtf8(std::string_view text, std::u32string& result) {
  result.clear();
  result.reserve(text.size());
  while (!text.empty()) result += TakeCharacter(text);
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (char32_t character : text) {
    if (!IsScalarValue(character)) character = kReplacementCharacter;
    const int trailing = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr char32_t kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // U+20AC has two trailing bytes and becomes E2 82 AC.
    result += static_cast<char>(kLeads[trailing] | character >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) result += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
  }
  return result;
}

}  // namespace engine
