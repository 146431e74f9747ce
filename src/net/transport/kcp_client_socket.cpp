/*
 * Fits the KCP socket to the interface that the TCP socket shares: calls pass straight on,
 * completions run before the call returns, and the ownership flag decides whether closing also
 * closes the UDP socket.
 */
#include "net/transport/kcp_client_socket.hpp"

#include "net/transport/socket_helper.hpp"

namespace quillmoor::wire {

KcpClientSocket::KcpClientSocket(std::shared_ptr<DatagramSocket> socket, bool ownSocket)
    : ownSocket_(ownSocket || !socket), kcpSocket_(std::move(socket)) {}

SystemSocket KcpClientSocket::OsSocket() {
  // Once a socket is kept here, later calls skip `Detach`. Giving up ownership makes `Close`
  // detach too.
  if (!handedOver_) handedOver_ = kcpSocket_.Detach();
  ownSocket_ = false;
  return {.udp = handedOver_, .tcp = nullptr};
}

void KcpClientSocket::Connect(std::string_view host, int port, Delegate<void()> done) {
  kcpSocket_.Connect(SocketHelper::ResolveIPv4Address(host), port, KcpChannel::kConversation);
  if (done) done();
}

void KcpClientSocket::Send(const Bytes& buffer, Delegate<void()> sent) {
  kcpSocket_.Send(buffer.Span());
  if (sent) sent();
}

void KcpClientSocket::Close() {
  if (ownSocket_) {
    kcpSocket_.Close();
  } else {
    kcpSocket_.Detach();
  }
}

void KcpClientSocket::Hook(TrafficObserver preSend, TrafficObserver preReceive) {
  kcpSocket_.hooks.Set(std::move(preSend), std::move(preReceive));
}

}  // namespace quillmoor::wire
