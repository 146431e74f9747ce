#include "net/server/kcp_client_base.hpp"

#include "net/server/udp_server.hpp"

namespace quillmoor::wire {

KcpClientBase::KcpClientBase(UdpServer& server, uint32_t conversation)
    : server_(server),
      channel_(
          conversation, KcpSettings().mtu, [this, &server](ByteView datagram) { server.Send(*this, datagram); },
          static_cast<KcpChannel::Listener&>(*this)) {}

void KcpClientBase::OnMessage(const Bytes& message) {
  // What a stranger sent to a peer that made room for a newcomer is no longer anybody's.
  if (!isDropped_.load(std::memory_order_relaxed)) evHandler(message);
}

void KcpClientBase::OnProvenAddress() {
  if (server_.NoteProven(*this)) OnProven();
}

void KcpClientBase::Send(ByteView message) {
  channel_.Send(message);
  server_.NoteSending(*this);
}

}  // namespace quillmoor::wire
