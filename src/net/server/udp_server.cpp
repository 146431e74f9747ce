#include "net/server/udp_server.hpp"

#include <algorithm>
#include <array>
#include <iterator>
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
    peers_.emplace(sender, Slot{.peer = std::unique_ptr<KcpClientBase>(takers[0])});
  } else if (Slot& slot = found->second; slot.next) {
    // The client of the old conversation has received more than the new one was sent before its proof, so it never
    // again says less; whoever says less belongs to the new one. Who says more may belong to either: the new one
    // after its proof, or the old, whose acknowledgements of its duplicate answers prove nothing. An old one that has
    // not proven its address either was sent one segment, so no client of its own says that much: a stranger does,
    // who would otherwise have what comes from there pay for what both send.
    takers[0] = slot.next.get();
    slot.next->heardFirstMissing_ = std::max(slot.next->heardFirstMissing_, firstMissing);
    if (firstMissing >= kFirstMissingOfTheOld && !slot.peer->isUnproven_) {
      takers[1] = slot.peer.get();
      takers[1]->isMuted_ = false;
      slot.peer->heardFirstMissing_ = std::max(slot.peer->heardFirstMissing_, firstMissing);
    }
  } else if (inspection.opens && firstMissing == 0 && slot.peer->heardFirstMissing_ >= kFirstMissingOfTheOld) {
    // A client that has received this much never opens again: this is a new conversation, or a forged one. Making
    // room may take out the endpoint's own peer, when that one has not proven its address either.
    takers[0] = Admit(sender, now);
    Slot& place = peers_[sender];
    if (!place.peer) {
      place.peer.reset(takers[0]);
    } else {
      takers[0]->isNext_ = true;
      place.next.reset(takers[0]);
      place.peer->isMuted_ = true;
    }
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

void UdpServer::LinkNewest(KcpClientBase& peer) {
  if (!oldestUnproven_) {
    peer.older_ = peer.newer_ = oldestUnproven_ = &peer;
  } else {
    KcpClientBase* newest = oldestUnproven_->older_;
    peer.older_ = newest;
    peer.newer_ = oldestUnproven_;
    newest->newer_ = oldestUnproven_->older_ = &peer;
  }
  ++unproven_;
}

void UdpServer::Unlink(KcpClientBase& peer) {
  KcpClientBase* const older = std::exchange(peer.older_, nullptr);
  KcpClientBase* const newer = std::exchange(peer.newer_, nullptr);
  if (--unproven_ == 0) {
    oldestUnproven_ = nullptr;
    return;
  }
  older->newer_ = newer;
  newer->older_ = older;
  if (oldestUnproven_ == &peer) oldestUnproven_ = newer;
}

UdpServer::OfAddress UdpServer::UnprovenOf(const Endpoint& sender) const {
  OfAddress of;
  for (auto slot = peers_.lower_bound({.family = sender.family, .address = sender.address, .port = 0});
       slot != peers_.end() && slot->first.family == sender.family && slot->first.address == sender.address; ++slot) {
    for (KcpClientBase* peer : {slot->second.peer.get(), slot->second.next.get()}) {
      if (!peer || !peer->isUnproven_) continue;
      ++of.count;
      if (!of.oldest || peer->firstHeard_ < of.oldest->firstHeard_) of.oldest = peer;
    }
  }
  return of;
}

KcpClientBase* UdpServer::Admit(const Endpoint& sender, Clock::time_point now) {
  // As a cache of half-open connections does: a stranger who floods the caps only pushes out what it sent before, and
  // a real client, which proves its address in its first round trip, is never the oldest for long.
  if (const OfAddress ofAddress = UnprovenOf(sender); ofAddress.count >= rules_.mostUnprovenPerAddress) {
    ++evicted_[1];
    Evict(*ofAddress.oldest);
  } else if (unproven_ >= rules_.mostUnproven && oldestUnproven_) {
    ++evicted_[0];
    Evict(*oldestUnproven_);
  }
  KcpClientBase* peer = newConn_(*this).release();
  peer->Address = sender;
  peer->firstHeard_ = now;
  LinkNewest(*peer);
  peersInOrder_.push_back(peer);
  return peer;
}

void UdpServer::Evict(KcpClientBase& oldest) {
  lastEvicted_ = oldest.Address;
  Drop(Extract(oldest));
}

void UdpServer::Drop(std::unique_ptr<KcpClientBase> peer) {
  peer->isDropped_.store(true, std::memory_order_relaxed);
  dropped_.push_back(std::move(peer));
}

void UdpServer::Update(uint32_t now) {
  const Clock::time_point steadyNow = Clock::now();
  if (updatedAt_ && steadyNow - *updatedAt_ > KcpChannel::kStall) resumedAt_ = steadyNow;
  updatedAt_ = steadyNow;
  // Between two intervals of KCP only arrivals and sends give work, and a server may have thousands of idle peers.
  // The difference is signed, since the clock wraps; one that goes back counts as due.
  const int32_t sinceAll = updatedAllAt_ ? static_cast<int32_t>(now - *updatedAllAt_) : 0;
  const bool all = !updatedAllAt_ || sinceAll >= kUpdateAllEvery || sinceAll < 0;
  if (all) updatedAllAt_ = now;
  {
    // The warnings that the peers log while they take what came are about what their clients sent. Their errors are the
    // server's own, and no client can hold them back.
    complaints_.Report();
    const auto hold = complaints_.HoldWarnings();
    std::vector<std::unique_ptr<KcpClientBase>> dropped;
    {
      // Only the snapshot is taken under the lock, or a busy server thread would starve the I/O thread.
      const std::scoped_lock lock(peersMutex_);
      for (KcpClientBase* peer : arrivals_) peer->hasArrivals_ = false;
      dropped.swap(dropped_);
      const auto isDropped = [](const KcpClientBase* peer) { return peer->isDropped_.load(std::memory_order_relaxed); };
      if (!dropped.empty()) std::erase_if(peersInOrder_, isDropped);
      if (all) {
        updating_ = peersInOrder_;
        arrivals_.clear();
      } else {
        updating_.clear();
        updating_.swap(arrivals_);
        updating_.insert(updating_.end(), sending_.begin(), sending_.end());
      }
      // What a muted one sends waits in it; a datagram of its client lists it among the arrivals again.
      std::erase_if(updating_, [&](const KcpClientBase* peer) { return peer->isMuted_ || isDropped(peer); });
      datagramWaiting_ = false;
    }
    for (KcpClientBase* peer : sending_) peer->hasSent_ = false;
    sending_.clear();
    // Nothing refers to those taken out before the snapshot any more.
    dropped.clear();

    for (KcpClientBase* peer : updating_) {
      // One that the I/O thread takes out meanwhile is freed on the next update only.
      if (!peer->isDropped_.load(std::memory_order_relaxed)) peer->Update(now);
    }
    RemoveExpiredPeers();
  }
  TellEvicted(Clock::now());
}

bool UdpServer::NoteProven(KcpClientBase& peer) {
  bool replaced = false;
  {
    // At once, before the next datagram of its client is sorted, and before the I/O thread could take it for the
    // oldest unproven one.
    const std::scoped_lock lock(peersMutex_);
    if (peer.isDropped_.load(std::memory_order_relaxed)) return false;
    Uncount(peer);
    if (peer.isNext_) {
      Replace(peer);
      replaced = true;
    }
  }
  if (replaced) {
    Log::Info("[Wire][Server]the client at {0} has started a new conversation, which replaces its old one",
              peer.Address);
  }
  return true;
}

void UdpServer::Replace(KcpClientBase& next) {
  Slot& slot = peers_.at(next.Address);
  Uncount(*slot.peer);
  Drop(std::move(slot.peer));
  slot.peer = std::move(slot.next);
  next.isNext_ = false;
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
  Unlink(peer);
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
  {
    const std::scoped_lock lock(peersMutex_);
    std::erase_if(peersInOrder_, [&](KcpClientBase* peer) {
      // One evicted since the update began goes with the next.
      if (peer->isDropped_.load(std::memory_order_relaxed) || !HasExpired(*peer, now)) return false;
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
    for (size_t cap = 0; cap < evicted_.size(); ++cap) untoldEvicted_[cap] += std::exchange(evicted_[cap], 0);
    if (lastEvicted_) untoldLastEvicted_ = std::exchange(lastEvicted_, std::nullopt);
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

// Only a flood comes near the caps, so these are warnings, and a flood has peers evicted all the time.
void UdpServer::TellEvicted(Clock::time_point now) {
  if (untoldEvicted_[0] == 0 && untoldEvicted_[1] == 0) return;
  if (evictedToldAt_ && now - *evictedToldAt_ < complaints_.interval()) return;
  evictedToldAt_ = now;
  if (const size_t count = std::exchange(untoldEvicted_[0], 0)) {
    Log::Warning(
        "[Wire][Server]evicted {0} peers that had yet to prove their address, the oldest of at most {1}, to make room "
        "for new conversations; the last was at {2}",
        count, rules_.mostUnproven, *untoldLastEvicted_);
  }
  if (const size_t count = std::exchange(untoldEvicted_[1], 0)) {
    Log::Warning(
        "[Wire][Server]evicted {0} peers that had yet to prove their address, the oldest of at most {1} of one "
        "address, to make room for new conversations from there; the last was at {2}",
        count, rules_.mostUnprovenPerAddress, *untoldLastEvicted_);
  }
}

void UdpServer::WaitForDatagram(std::chrono::milliseconds longest) {
  std::unique_lock lock(peersMutex_);
  datagramArrived_.wait_for(lock, longest, [this] { return datagramWaiting_ || !sending_.empty(); });
}

std::vector<KcpClientBase*> UdpServer::Peers() const {
  const std::scoped_lock lock(peersMutex_);
  std::vector<KcpClientBase*> peers;
  peers.reserve(peersInOrder_.size());
  std::ranges::copy_if(peersInOrder_, std::back_inserter(peers),
                       [](const KcpClientBase* peer) { return !peer->isDropped_.load(std::memory_order_relaxed); });
  return peers;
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
