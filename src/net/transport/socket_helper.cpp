/*
 * One compile-time switch picks the address family, so the sockets and the any-address endpoint
 * made here agree on it.
 */
#include "net/transport/socket_helper.hpp"

#include "engine/core/log.hpp"

namespace quillmoor::wire::SocketHelper {

engine::AddressFamily AddressFamily() {
  if (!IsIpv6Only) return engine::AddressFamily::IPv4;
  Log::Info("--->>> AddressFamily IsIpv6Only");
  return engine::AddressFamily::IPv6;
}

Endpoint IPAddressAny(int port) { return Endpoint::Any(AddressFamily(), port); }

}  // namespace quillmoor::wire::SocketHelper
