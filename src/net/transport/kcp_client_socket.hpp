#pragma once

#include "net/transport/udp_socket.hpp"

namespace quillmoor::wire {

/// KCP over UDP. There is no connection to make or lose, so it always reads as connected.
class KcpClientSocket final : public WireSocket {
 public:
  /// Without a socket it creates one, which it owns. Only an owned socket is closed by `Close`.
  KcpClientSocket(std::shared_ptr<DatagramSocket> socket, bool ownSocket);

  TransportKind ProtocolType() const override { return TransportKind::Udp; }
  SystemSocket OsSocket() override;
  bool Connected() const override { return true; }
  void Connect(std::string_view host, int port, Delegate<void()> done) override;
  void Update() override { kcpSocket_.Update(); }
  void Send(const Bytes& buffer, Delegate<void()> sent) override;
  void Receive(ReceiveCallback callback) override { kcpSocket_.evHandler = std::move(callback); }
  void Close() override;
  void Hook(TrafficObserver preSend, TrafficObserver preReceive) override;

 private:
  bool ownSocket_;
  UdpSocket kcpSocket_;
  std::shared_ptr<DatagramSocket> handedOver_;  ///< So that asking twice gives the same socket.
};

}  // namespace quillmoor::wire
