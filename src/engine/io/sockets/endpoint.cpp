/*
 * Converts endpoints to and from text; `Parse` builds on `Any`, so both share its port check.
 */
#include "engine/io/sockets/endpoint.hpp"

#include <arpa/inet.h>

#include <stdexcept>
#include <utility>

namespace engine {

Endpoint Endpoint::Parse(std::string_view host, int port) {
  const bool isV6 = host.find(':') != std::string_view::npos;
  Endpoint endpoint = Any(isV6 ? AddressFamily::IPv6 : AddressFamily::IPv4, port);
  const std::string text(host);
  // For IPv4 only four bytes are written; the rest stay zero, so equal addresses compare equal.
  if (inet_pton(isV6 ? AF_INET6 : AF_INET, text.c_str(), endpoint.address.data()) != 1) {
    throw std::invalid_argument("Not a numeric IP address: " + text);
  }
  return endpoint;
}

Endpoint Endpoint::Any(AddressFamily family, int port) {
  // Checked before the cast, which would turn 65536 into 0.
  if (!std::in_range<uint16_t>(port)) throw std::invalid_argument("Port out of range: " + std::to_string(port));
  return {.family = family, .port = static_cast<uint16_t>(port)};
}

std::string Endpoint::ToString() const {
  const bool isV6 = family == AddressFamily::IPv6;
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(isV6 ? AF_INET6 : AF_INET, address.data(), text, sizeof text);
  const std::string host = text;
  // The brackets keep an IPv6 address's own colons apart from the port's.
  return (isV6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace engine
