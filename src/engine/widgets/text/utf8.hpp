#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Never fails: each malformed sequence becomes one replacement character.
std::u32string DecodeUtf8(std::string_view text);
/// The same into a string whose storage is reused.
void DecodeUtf8(std::string_view text, std::u32string& result);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
