#pragma once

#include <memory>
#include <string_view>

#include "engine/io/sockets/endpoint.hpp"
#include "foundation/prelude.hpp"

/// Decides the address family of every client socket.
namespace quillmoor::wire::SocketHelper {

inline constexpr bool IsIpv6Only = false;

engine::AddressFamily AddressFamily();
Endpoint IPAddressAny(int port = 0);

/// `Socket` is `DatagramSocket` or `StreamSocket`.
template <class Socket>
std::shared_ptr<Socket> CreateSocket() {
  return std::make_shared<Socket>(AddressFamily());
}

/// Addresses are numeric and the network is IPv4, so there is nothing to translate.
inline std::string_view ResolveIPv4Address(std::string_view host) { return host; }

}  // namespace quillmoor::wire::SocketHelper
