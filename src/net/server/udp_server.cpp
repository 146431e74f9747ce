#include "net/server/udp_server.hpp"

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/transport/udp_socket.hpp"

namespace quillmoor::wire {

UdpServer::UdpServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, PeerFactory newConn)
    : newConn_(std::move(newConn)), ownSocket_(ownSocket || !socket), port_(port), socket_(std::move(socket)) {
  if (socket_) {
    port_ = socket_->LocalPort();
  } else {
    CreateSocket();
  }
  if (!socket_) return;
  receiver_.emplace(*socket_, KcpChannel::kDatagramBufferSize, std::bind_front(&UdpServer::Receive, this),
                    LogReceiveError);
}

void UdpServer::CreateSocket() {
  try {
    auto socket = std::make_shared<DatagramSocket>(AddressFamily::IPv4);
    socket->Bind(Endpoint::Any(AddressFamily::IPv4, port_));
    port_ = socket->LocalPort();
    socket_ = std::move(socket);
    Log::Info("[Wire]new udp server at:{0}", port_);
  } catch (const std::system_error& error) {
    Log::Error("[Network] Udp binding failed: {0}, {1}", error.code().value(), error);
  }
}

void UdpServer::Receive(ByteView datagram, const Endpoint& sender) {
  const std::scoped_lock lock(peersMutex_);
  auto& peer = peers_[sender];
  if (!peer) {
    peer = newConn_(*this);
    peer->Address = sender;
    peersInOrder_.push_back(peer.get());
  }

  // The peer frees the copy, so it must not also go with a frame of this thread.
  const Bytes copy = MemoryPool::Instance().Copy(datagram);
  MemoryPool::Instance().LeakFromFrame(copy);
  peer->ProcessBytes(copy);
  datagramWaiting_ = true;
  datagramArrived_.notify_one();
}

void UdpServer::Update() {
  {
    // Only the snapshot is taken under the lock, or a busy server thread would starve the I/O thread.
    const std::scoped_lock lock(peersMutex_);
    updating_ = peersInOrder_;
    datagramWaiting_ = false;
  }
  for (KcpClientBase* peer : updating_) peer->Update();
}

void UdpServer::WaitForDatagram(std::chrono::milliseconds longest) {
  std::unique_lock lock(peersMutex_);
  datagramArrived_.wait_for(lock, longest, [this] { return datagramWaiting_; });
}

std::vector<KcpClientBase*> UdpServer::Peers() const {
  const std::scoped_lock lock(peersMutex_);
  return peersInOrder_;
}

void UdpServer::Send(const KcpClientBase& peer, ByteView datagram) {
  const std::scoped_lock lock(socketMutex_);
  if (socket_) SendDatagram(*socket_, datagram, peer.Address);
}

void UdpServer::Dispose() {
  const std::scoped_lock lock(socketMutex_);
  receiver_.reset();
  if (socket_ && ownSocket_) socket_->Close();
  socket_ = nullptr;
}

}  // namespace quillmoor::wire
