/*
 * Turns hex text into bytes and back, so that tests can write binary data readably; FromHex reads
 * what ToHex gives.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.hpp"

namespace engine {

/// "0a ff" as bytes. Blanks are optional.
inline std::vector<uint8_t> FromHex(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ' ');
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    // An odd last digit becomes a byte of its own: "abc" gives ab and 0c.
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += Format(text.empty() ? "{0:x2}" : " {0:x2}", byte);
  return text;
}

}  // namespace engine
