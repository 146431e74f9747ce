#pragma once

#include <memory>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/io/sockets/datagram_socket.hpp"
#include "net/transport/kcp_channel.hpp"
#include "net/transport/wire_socket.hpp"

namespace quillmoor::wire {

/// The client's end of a KCP conversation on a UDP socket. It belongs to the main thread.
class UdpSocket {
 public:
  /// Creates a socket when none is given.
  explicit UdpSocket(std::shared_ptr<DatagramSocket> socket, WireSocket::ReceiveCallback handler = {});

  /// Starts receiving. Datagrams from anyone but this peer are dropped.
  void Connect(std::string_view host, int port, uint32_t conversation);
  void Send(ByteView message);
  void Send(std::string_view text) { Send(AsBytes(text)); }
  void Update() { update(KcpChannel::iclock()); }
  void update(uint32_t now) { update(now, KcpChannel::Clock::now()); }
  /// Once nothing has answered what was sent for `kLostAfter`, hands the handler an empty buffer, which reads as a
  /// lost connection: a server that has forgotten this client, or is gone, never says so. That silence is timed by
  /// `steadyNow`, so that a step of the wall clock, which `now` follows, drops no connection.
  void update(uint32_t now, KcpChannel::Clock::time_point steadyNow);

  static constexpr uint32_t kLostAfter = 30'000;  ///< Milliseconds.

  /// Stops sending and receiving at once, and returns the socket, still open.
  std::shared_ptr<DatagramSocket> Detach();
  void Close();

  WireSocket::ReceiveCallback evHandler;  ///< Gets every whole message.
  TrafficHooks hooks;

 private:
  void OnDatagram(ByteView datagram, const Endpoint& sender);
  void Output(ByteView datagram);
  void ReportLoss();

  std::shared_ptr<DatagramSocket> socket_;
  Endpoint remote_;
  std::optional<KcpChannel> channel_;
  bool lost_ = false;
  std::optional<DatagramReceiver> receiver_;  ///< Last, so that it stops before the rest is destroyed.
};

/// Sends one datagram, and logs a failure at `failure`: KCP will send its content again.
void SendDatagram(DatagramSocket& socket, ByteView datagram, const Endpoint& remote,
                  LogLevel failure = LogLevel::Error);
void LogReceiveError(std::error_code error);

}  // namespace quillmoor::wire
