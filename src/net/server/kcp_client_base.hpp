#pragma once

#include "engine/io/sockets/endpoint.hpp"
#include "net/transport/kcp_channel.hpp"

namespace quillmoor::wire {

class UdpServer;

/// A server's end of the KCP conversation with one remote endpoint. It belongs to the thread that updates the server.
class KcpClientBase {
 public:
  KcpClientBase(UdpServer& server, uint32_t conversation);
  virtual ~KcpClientBase() = default;

  /// Takes over a pooled buffer with one datagram, for the next update. Any thread.
  void ProcessBytes(Bytes datagram) { channel_.Push(std::move(datagram)); }
  void Send(ByteView message) { channel_.Send(message); }
  void Update() { channel_.Update(KcpChannel::iclock()); }
  /// What is still owed an acknowledgement, in segments; it only grows while the remote end is gone.
  size_t Unacknowledged() const { return channel_.Unacknowledged(); }

  Endpoint Address;  ///< Set by the server before the first datagram.

 protected:
  /// Gets every whole message. What it throws is logged, and costs only that message.
  virtual void evHandler(const Bytes& data) = 0;

 private:
  KcpChannel channel_;
};

}  // namespace quillmoor::wire
