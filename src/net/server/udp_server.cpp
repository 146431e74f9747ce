#include "net/server/udp_server.hpp"

#include <array>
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
      sweepInterval_(std::min<Clock::duration>(kSweepEvery, std::min(rules.loginTime, rules.silenceTime) / 4)),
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

namespace {

/// What the sender says it has received of this end's segments: the first serial that it misses. Every segment of a
/// datagram carries the same. The datagram has passed `Kcp::Inspect`.
uint32_t FirstMissingOf(ByteView datagram) {
  constexpr size_t kAt = 16;
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(datagram[kAt + i]) << (8 * i);
  return value;
}

}  // namespace

void UdpServer::Receive(ByteView datagram, const Endpoint& sender) {
  // A client that comes back after its peer was removed goes on where it was. A new peer would acknowledge that, and
  // wait for the rest of a conversation that is long over; with no answer at all the client learns that it is lost.
  if (datagram.size() > rules_.largestDatagram) return;
  const Kcp::Inspection inspection = Kcp::Inspect(datagram, rules_.conversation);
  if (inspection.result != Kcp::InputResult::Accepted) return;
  const uint32_t firstMissing = FirstMissingOf(datagram);
  const Clock::time_point now = Clock::now();

  const std::scoped_lock lock(peersMutex_);
  std::array<KcpClientBase*, 2> takers{};
  auto found = peers_.find(sender);
  if (found == peers_.end()) {
    if (!inspection.opens) return;
    takers[0] = Admit(sender, now);
    if (!takers[0]) return;
    found = peers_.emplace(sender, Slot{.peer = std::unique_ptr<KcpClientBase>(takers[0])}).first;
  } else if (Slot& slot = found->second; slot.next) {
    // The client of the old conversation has received more than the new one was sent before its proof, so it never
    // again says less; whoever says less belongs to the new one. Who says more may belong to either: the new one
    // after its proof, or the old, whose acknowledgements of its duplicate answers prove nothing.
    takers[0] = slot.next.get();
    slot.next->heardFirstMissing_ = std::max(slot.next->heardFirstMissing_, firstMissing);
    if (firstMissing >= kFirstMissingOfTheOld) {
      takers[1] = slot.peer.get();
      takers[1]->isMuted_ = false;
      slot.peer->heardFirstMissing_ = std::max(slot.peer->heardFirstMissing_, firstMissing);
    }
  } else if (inspection.opens && firstMissing == 0 && slot.peer->heardFirstMissing_ >= kFirstMissingOfTheOld) {
    // A client that has received this much never opens again: this is a new conversation, or a forged one.
    takers[0] = Admit(sender, now);
    if (!takers[0]) return;
    takers[0]->isNext_ = true;
    slot.next.reset(takers[0]);
    slot.peer->isMuted_ = true;
  } else {
    takers[0] = slot.peer.get();
    slot.peer->heardFirstMissing_ = std::max(slot.peer->heardFirstMissing_, firstMissing);
  }

  for (KcpClientBase* peer : takers) {
    if (!peer) continue;
    peer->lastHeard_ = now;
    // The peer frees the copy, so it must not also go with a frame of this thread.
    const Bytes copy = MemoryPool::Instance().Copy(datagram);
    MemoryPool::Instance().LeakFromFrame(copy);
    peer->ProcessBytes(copy);
    if (!std::exchange(peer->hasArrivals_, true)) arrivals_.push_back(peer);
  }
  datagramWaiting_ = true;
  datagramArrived_.notify_one();
}

KcpClientBase* UdpServer::Admit(const Endpoint& sender, Clock::time_point now) {
  uint32_t& fromAddress = unprovenFrom_[AddressOf(sender)];
  if (unproven_ >= rules_.mostUnproven || fromAddress >= rules_.mostUnprovenPerAddress) {
    ++(unproven_ >= rules_.mostUnproven ? refusedInAll_ : refusedFromAddress_);
    lastRefused_ = sender;
    if (fromAddress == 0) unprovenFrom_.erase(AddressOf(sender));
    return nullptr;
  }
  ++unproven_;
  ++fromAddress;
  KcpClientBase* peer = newConn_(*this).release();
  peer->Address = sender;
  peer->firstHeard_ = now;
  peersInOrder_.push_back(peer);
  return peer;
}

void UdpServer::Update(uint32_t now) {
  const Clock::time_point steadyNow = Clock::now();
  if (updatedAt_ && steadyNow - *updatedAt_ > KcpChannel::kStall) resumedAt_ = steadyNow;
  updatedAt_ = steadyNow;
  // The warnings that the peers log while they take what came are about what their clients sent. Their errors are the
  // server's own, and no client can hold them back.
  complaints_.Report();
  const auto hold = complaints_.HoldWarnings();

  // Between two intervals of KCP only arrivals and sends give work, and a server may have thousands of idle peers.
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
      updating_.insert(updating_.end(), sending_.begin(), sending_.end());
    }
    // What a muted one sends waits in it; a datagram of its client lists it among the arrivals again.
    std::erase_if(updating_, [](const KcpClientBase* peer) { return peer->isMuted_; });
    datagramWaiting_ = false;
  }
  for (KcpClientBase* peer : sending_) peer->hasSent_ = false;
  sending_.clear();

  std::vector<std::unique_ptr<KcpClientBase>> retired;
  for (KcpClientBase* peer : updating_) {
    if (peer->isRetired_) continue;
    peer->Update(now);
    if (!peer->isUnproven_ || !peer->HasProvenAddress()) continue;
    {
      const std::scoped_lock lock(peersMutex_);
      Uncount(*peer);
    }
    // At once, before the next datagram of its client is sorted.
    if (peer->isNext_) Replace(*peer, retired);
  }
  RemoveExpiredPeers();
}

void UdpServer::Replace(KcpClientBase& next, std::vector<std::unique_ptr<KcpClientBase>>& retired) {
  {
    const std::scoped_lock lock(peersMutex_);
    Slot& slot = peers_.at(next.Address);
    KcpClientBase& old = *slot.peer;
    old.isRetired_ = true;
    std::erase(peersInOrder_, &old);
    std::erase(arrivals_, &old);
    std::erase(sending_, &old);
    retired.push_back(std::move(slot.peer));
    slot.peer = std::move(slot.next);
    next.isNext_ = false;
  }
  Log::Info("[Wire][Server]the client at {0} has started a new conversation, which replaces its old one", next.Address);
}

void UdpServer::NoteSending(KcpClientBase& peer) {
  if (!std::exchange(peer.hasSent_, true)) sending_.push_back(&peer);
}

bool UdpServer::HasExpired(const KcpClientBase& peer, Clock::time_point now) const {
  return peer.HasGone() || now - LastSign(peer) > rules_.silenceTime ||
         (!(peer.HasLoggedIn() && peer.HasProvenAddress()) && now - peer.firstHeard_ > rules_.loginTime);
}

// Once a client has gone, a stranger may go on sending in its name, from its endpoint and in its conversation: window
// probes, acknowledgements of serials that it guessed, anything. Were that heard as a sign of life, the server would go
// on sending the room's messages there.
UdpServer::Clock::time_point UdpServer::LastSign(const KcpClientBase& peer) const {
  const auto receipt = peer.LastReceipt();
  if (!peer.HasProvenAddress() || !receipt) return peer.lastHeard_;
  return std::max(*receipt, resumedAt_);
}

void UdpServer::Uncount(KcpClientBase& peer) {
  if (!std::exchange(peer.isUnproven_, false)) return;
  --unproven_;
  const auto fromAddress = unprovenFrom_.find(AddressOf(peer.Address));
  if (--fromAddress->second == 0) unprovenFrom_.erase(fromAddress);
}

std::unique_ptr<KcpClientBase> UdpServer::Extract(KcpClientBase& peer) {
  Uncount(peer);
  const auto found = peers_.find(peer.Address);
  Slot& slot = found->second;
  std::unique_ptr<KcpClientBase> extracted;
  if (slot.next.get() == &peer) {
    extracted = std::move(slot.next);
    slot.peer->isMuted_ = false;
  } else {
    extracted = std::move(slot.peer);
    if (slot.next) {
      // The new conversation goes on alone, and must still prove its address.
      slot.peer = std::move(slot.next);
      slot.peer->isNext_ = false;
    } else {
      peers_.erase(found);
    }
  }
  return extracted;
}

void UdpServer::RemoveExpiredPeers() {
  const Clock::time_point now = Clock::now();
  if (now < nextSweep_) return;
  nextSweep_ = now + sweepInterval_;

  std::vector<std::unique_ptr<KcpClientBase>> removed;
  size_t refusedInAll = 0, refusedFromAddress = 0, unproven = 0;
  std::optional<Endpoint> lastRefused;
  {
    const std::scoped_lock lock(peersMutex_);
    std::erase_if(peersInOrder_, [&](KcpClientBase* peer) {
      if (!HasExpired(*peer, now)) return false;
      removed.push_back(Extract(*peer));
      return true;
    });
    if (!removed.empty()) {
      std::unordered_set<const KcpClientBase*> gone;
      for (const auto& peer : removed) gone.insert(peer.get());
      const auto isGone = [&gone](const KcpClientBase* peer) { return gone.contains(peer); };
      std::erase_if(arrivals_, isGone);
      std::erase_if(sending_, isGone);
    }
    unproven = unproven_;
    refusedInAll = std::exchange(refusedInAll_, 0);
    refusedFromAddress = std::exchange(refusedFromAddress_, 0);
    lastRefused = std::exchange(lastRefused_, std::nullopt);
  }

  size_t strangers = 0, givenUp = 0;
  for (const auto& peer : removed) {
    if (peer->HasGone()) {
      ++givenUp;
    } else if (!(peer->HasLoggedIn() && peer->HasProvenAddress())) {
      ++strangers;
    } else {
      Log::Info("[Wire][Server]removed the peer at {0}, which has acknowledged nothing sent to it for {1:F1} s",
                peer->Address, std::chrono::duration<double>(now - LastSign(*peer)).count());
    }
  }
  TellRemoved(strangers, givenUp, now);
  // A flood from forged addresses is told, but within the limit of complaints.
  if (refusedInAll > 0) {
    Log::Warning(
        "[Wire][Server]refused {0} new conversations, the last from {1}: {2} peers have yet to prove their "
        "address, of at most {3}",
        refusedInAll, *lastRefused, unproven, rules_.mostUnproven);
  }
  if (refusedFromAddress > 0) {
    Log::Warning(
        "[Wire][Server]refused {0} new conversations, the last from {1}: at most {2} peers of one address "
        "may have yet to prove it",
        refusedFromAddress, *lastRefused, rules_.mostUnprovenPerAddress);
  }
}

// A flood of forged openings has peers removed in every sweep.
void UdpServer::TellRemoved(size_t strangers, size_t givenUp, Clock::time_point now) {
  untoldStrangers_ += strangers;
  untoldGivenUp_ += givenUp;
  if (untoldStrangers_ == 0 && untoldGivenUp_ == 0) return;
  if (removedToldAt_ && now - *removedToldAt_ < complaints_.interval()) return;
  removedToldAt_ = now;
  if (const size_t count = std::exchange(untoldStrangers_, 0)) {
    Log::Info("[Wire][Server]removed {0} peers that did not log in", count);
  }
  if (const size_t count = std::exchange(untoldGivenUp_, 0)) {
    Log::Info("[Wire][Server]gave up {0} peers that acknowledged none of the resends of a segment", count);
  }
}

void UdpServer::WaitForDatagram(std::chrono::milliseconds longest) {
  std::unique_lock lock(peersMutex_);
  datagramArrived_.wait_for(lock, longest, [this] { return datagramWaiting_ || !sending_.empty(); });
}

std::vector<KcpClientBase*> UdpServer::Peers() const {
  const std::scoped_lock lock(peersMutex_);
  return peersInOrder_;
}

// A stranger who forges its source can name an endpoint that nothing can be sent to, such as port 0 or a broadcast
// address, and a flood fills the socket's buffer: a warning, within the limit of complaints.
void UdpServer::Send(const KcpClientBase& peer, ByteView datagram) {
  const std::scoped_lock lock(socketMutex_);
  if (socket_) SendDatagram(*socket_, datagram, peer.Address, LogLevel::Warning);
}

void UdpServer::Dispose() {
  const std::scoped_lock lock(socketMutex_);
  receiver_.reset();
  if (socket_ && ownSocket_) socket_->Close();
  socket_ = nullptr;
}

}  // namespace quillmoor::wire
