#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AddressFamily { IPv4, IPv6 };

/// A numeric IP address and a port.
struct Endpoint {
  /// Names are not looked up. Throws `std::invalid_argument` for anything but a numeric address and a port in range.
  static Endpoint Parse(std::string_view host, int port);
  /// Every local address of the family. Throws `std::invalid_argument` for a port out of range.
  static Endpoint Any(AddressFamily family, int port);
  static Endpoint Loopback(int port) { return Parse("127.0.0.1", port); }

  /// "10.0.0.2:3010" or "[::1]:3010".
  std::string ToString() const;

  auto operator<=>(const Endpoint&) const = default;

  AddressFamily family = AddressFamily::IPv4;
  std::array<uint8_t, 16> address{};  ///< In network order; IPv4 uses the first four bytes.
  uint16_t port = 0;
};

}  // namespace engine
