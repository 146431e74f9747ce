#pragma once

// Private to engine/io: conversions between the engine's socket types and Asio's.

#include <fcntl.h>

#include <algorithm>
#include <boost/asio/ip/basic_endpoint.hpp>
#include <system_error>

#include "engine/io/sockets/endpoint.hpp"

namespace engine::io {

template <class Protocol>
Protocol ProtocolOf(AddressFamily family) {
  return family == AddressFamily::IPv6 ? Protocol::v6() : Protocol::v4();
}

template <class Protocol>
typename Protocol::endpoint ToAsio(const Endpoint& endpoint) {
  const auto& bytes = endpoint.address;
  if (endpoint.family == AddressFamily::IPv6) return {boost::asio::ip::make_address_v6(bytes), endpoint.port};
  const boost::asio::ip::address_v4::bytes_type v4{bytes[0], bytes[1], bytes[2], bytes[3]};
  return {boost::asio::ip::make_address_v4(v4), endpoint.port};
}

template <class Protocol>
Endpoint FromAsio(const boost::asio::ip::basic_endpoint<Protocol>& source) {
  Endpoint endpoint{.port = source.port()};
  if (source.address().is_v6()) {
    endpoint.family = AddressFamily::IPv6;
    endpoint.address = source.address().to_v6().to_bytes();
  } else {
    std::ranges::copy(source.address().to_v4().to_bytes(), endpoint.address.begin());
  }
  return endpoint;
}

inline std::error_code ToStd(const boost::system::error_code& error) {
  return error ? std::error_code(error.value(), std::system_category()) : std::error_code();
}

/// A process that the game starts, a helper or a shell, would otherwise hold its connections open after the game has
/// gone, so that the other end never hears that it went.
template <class Socket>
void KeepFromChildren(Socket& socket, boost::system::error_code& error) {
  if (!error && fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC) == -1) {
    error.assign(errno, boost::system::system_category());
  }
}

inline void ThrowIfFailed(const boost::system::error_code& error) {
  if (error) throw std::system_error(ToStd(error));
}

}  // namespace engine::io
