#include "net/server/udp_server.hpp"

#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/io/sockets/kcp.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/transport/udp_socket.hpp"

namespace quillmoor::wire {

UdpServer::UdpServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, PeerFactory newConn,
                     const PeerRules& rules, Complaints* complaints)
    : newConn_(std::move(newConn)),
      rules_(rules),
      ownComplaints_(complaints ? nullptr : std::make_unique<Complaints>()),
      complaints_(complaints ? *complaints : *ownComplaints_),
      sweepInterval_(
          std::min<Clock::duration>(std::chrono::milliseconds(100), std::min(rules.loginTime, rules.silenceTime) / 4)),
      ownSocket_(ownSocket || !socket),
      port_(port),
      socket_(std::move(socket)) {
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
  // A client that comes back after its peer was removed goes on where it was. A new peer would acknowledge that, and
  // wait for the rest of a conversation that is long over; with no answer at all the client learns that it is lost.
  if (datagram.size() > rules_.largestDatagram) return;
  const Kcp::Inspection inspection = Kcp::Inspect(datagram, rules_.conversation);
  if (inspection.result != Kcp::InputResult::Accepted) return;
  const Clock::time_point now = Clock::now();

  const std::scoped_lock lock(peersMutex_);
  auto found = peers_.find(sender);
  if (found == peers_.end()) {
    if (!inspection.opens) return;
    found = peers_.emplace(sender, newConn_(*this)).first;
    found->second->Address = sender;
    found->second->firstHeard_ = now;
    peersInOrder_.push_back(found->second.get());
  }
  KcpClientBase* peer = found->second.get();
  peer->lastHeard_ = now;

  // The peer frees the copy, so it must not also go with a frame of this thread.
  const Bytes copy = MemoryPool::Instance().Copy(datagram);
  MemoryPool::Instance().LeakFromFrame(copy);
  peer->ProcessBytes(copy);
  if (!std::exchange(peer->hasArrivals_, true)) arrivals_.push_back(peer);
  datagramWaiting_ = true;
  datagramArrived_.notify_one();
}

void UdpServer::Update() {
  // All that the peers log while they take what came is about what their clients sent.
  complaints_.Report();
  const auto hold = complaints_.Hold();
  // Between two intervals of KCP only arrivals and sends give work, and a server may have thousands of idle peers.
  const uint32_t now = KcpChannel::iclock();
  // The difference is signed, since the clock wraps; one that goes back counts as due.
  const int32_t sinceAll = updatedAllAt_ ? static_cast<int32_t>(now - *updatedAllAt_) : 0;
  const bool all = !updatedAllAt_ || sinceAll >= kUpdateAllEvery || sinceAll < 0;
  if (all) updatedAllAt_ = now;
  {
    // Only the snapshot is taken under the lock, or a busy server thread would starve the I/O thread.
    const std::scoped_lock lock(peersMutex_);
    for (KcpClientBase* peer : arrivals_) peer->hasArrivals_ = false;
    if (all) {
      updating_ = peersInOrder_;
      arrivals_.clear();
    } else {
      updating_.clear();
      updating_.swap(arrivals_);
    }
    datagramWaiting_ = false;
  }
  if (!all) updating_.insert(updating_.end(), sending_.begin(), sending_.end());
  for (KcpClientBase* peer : sending_) peer->hasSent_ = false;
  sending_.clear();

  for (KcpClientBase* peer : updating_) peer->Update(now);
  RemoveExpiredPeers();
}

void UdpServer::NoteSending(KcpClientBase& peer) {
  if (!std::exchange(peer.hasSent_, true)) sending_.push_back(&peer);
}

bool UdpServer::HasExpired(const KcpClientBase& peer, Clock::time_point now) const {
  return now - peer.lastHeard_ > rules_.silenceTime ||
         (!peer.HasLoggedIn() && now - peer.firstHeard_ > rules_.loginTime);
}

void UdpServer::RemoveExpiredPeers() {
  const Clock::time_point now = Clock::now();
  if (now < nextSweep_) return;
  nextSweep_ = now + sweepInterval_;

  std::vector<std::unique_ptr<KcpClientBase>> removed;
  {
    const std::scoped_lock lock(peersMutex_);
    std::erase_if(peersInOrder_, [&](KcpClientBase* peer) {
      if (!HasExpired(*peer, now)) return false;
      removed.push_back(std::move(peers_.extract(peer->Address).mapped()));
      return true;
    });
    if (!removed.empty()) {
      std::unordered_set<const KcpClientBase*> gone;
      for (const auto& peer : removed) gone.insert(peer.get());
      const auto isGone = [&gone](const KcpClientBase* peer) { return gone.contains(peer); };
      std::erase_if(arrivals_, isGone);
      std::erase_if(sending_, isGone);
    }
  }

  size_t strangers = 0;
  for (const auto& peer : removed) {
    if (!peer->HasLoggedIn()) {
      ++strangers;
    } else {
      Log::Info("[Wire][Server]removed the peer at {0}, which has sent nothing for {1:F1} s", peer->Address,
                std::chrono::duration<double>(now - peer->lastHeard_).count());
    }
  }
  if (strangers > 0) Log::Info("[Wire][Server]removed {0} peers that did not log in", strangers);
}

void UdpServer::WaitForDatagram(std::chrono::milliseconds longest) {
  std::unique_lock lock(peersMutex_);
  datagramArrived_.wait_for(lock, longest, [this] { return datagramWaiting_ || !sending_.empty(); });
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
