#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>

#include "engine/io/sockets/datagram_socket.hpp"
#include "net/server/complaints.hpp"
#include "net/server/kcp_client_base.hpp"

namespace quillmoor::wire {

/// Who gets a peer of a `UdpServer`, and for how long. Whoever can reach the socket can send anything, from any number
/// of ports.
struct UdpPeerRules {
  uint32_t conversation = KcpChannel::kConversation;
  size_t largestDatagram = KcpChannel::kClientMtu;  ///< The most that a client sends at once; more is dropped.
  std::chrono::milliseconds loginTime{10'000};      ///< From the first datagram to the login and the proof.
  /// Since the client last acknowledged something sent to its address, or before its proof since its last datagram.
  /// Living clients send a heartbeat request every few seconds, which is answered. Other datagrams do not count, since
  /// anyone can send them in the name of a client that has gone, and so have the server go on sending there.
  std::chrono::milliseconds silenceTime{30'000};
  /// Peers that have yet to acknowledge what was sent to their address, in all and from one IP address of any port.
  /// A new conversation beyond them takes the place of the oldest of them, of all or of that address: a real client
  /// proves its address within its first round trip, so a flood of forged openings pushes out only its own, unless it
  /// goes through a cap faster than that round trip, and a newcomer is always let in. Peers that have proven their
  /// address count toward neither, and never make room.
  size_t mostUnproven = 4096;
  size_t mostUnprovenPerAddress = 64;
};

/// One UDP socket with a KCP peer for every endpoint that talks to it. Datagrams are sorted to their peers on the I/O
/// thread; one other thread calls `Update`, which also removes the peers that have not logged in and proven their
/// address in time, have fallen silent, or have left what was sent to them unacknowledged for good.
///
/// A source address can be forged, so a peer counts for nothing until its client has acknowledged a segment sent to
/// its address. A client that starts again on the same endpoint opens a new conversation there: it gets a second peer,
/// which takes the old one's place once it has proven its address. The opening may have been forged from the endpoint
/// of a player who is still there, so the old one is not removed before; but it sends nothing until it hears from its
/// own client again, since its resends would land among the new conversation's serials. A player who is there sends
/// again soon, and loses nothing.
class UdpServer {
 public:
  /// Runs on the I/O thread, under the lock of the peers.
  using PeerFactory = std::function<std::unique_ptr<KcpClientBase>(UdpServer&)>;

  using PeerRules = UdpPeerRules;

  static constexpr int32_t kUpdateAllEvery = 10;  ///< Milliseconds, the interval of KCP.
  /// How often the peers that are due to go are looked for; more often when the rules' times are shorter.
  static constexpr std::chrono::milliseconds kSweepEvery{100};
  /// What the client of a conversation has said it received, beyond which it is not taken to open another. A new
  /// conversation is sent one segment before its proof, so its client says less.
  static constexpr uint32_t kFirstMissingOfTheOld = 2;

  /// Serves on `socket`, or without one on a new socket bound to `port` (0 picks one). A failure to bind is logged, and
  /// the server then receives nothing. The warnings that the peers' updates log go through `complaints`, which must
  /// outlive the server, or through complaints of the server's own.
  UdpServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, PeerFactory newConn,
            const PeerRules& rules = {}, Complaints* complaints = nullptr);
  ~UdpServer() { Dispose(); }

  /// Lets the peers that have heard something deliver their messages, and those that have sent flush. Every KCP
  /// interval it updates all of them, for their timers.
  void Update() { Update(KcpChannel::iclock()); }
  /// `now` is the time of `KcpChannel::iclock`; the peers' limits go by the steady clock all the same.
  void Update(uint32_t now);
  /// Returns at once when a datagram has come since the last update.
  void WaitForDatagram(std::chrono::milliseconds longest);

  /// In the order of their first datagram, with those of new conversations on endpoints that have a peer. They are good
  /// until `Update` runs again.
  std::vector<KcpClientBase*> Peers() const;
  int port() const { return port_; }

  /// Takes one datagram as if the socket had received it. Any thread. Only the first data of a KCP conversation makes
  /// a peer; beyond the caps of the rules it pushes out the oldest that has not proven its address.
  void Receive(ByteView datagram, const Endpoint& sender);
  void Send(const KcpClientBase& peer, ByteView datagram);
  /// The peer has queued a message. On the thread that updates.
  void NoteSending(KcpClientBase& peer);

  /// Stops receiving and sending, and closes the socket if it is the server's own.
  void Dispose();
  void Close() { Dispose(); }

 private:
  friend class KcpClientBase;
  using Clock = std::chrono::steady_clock;

  /// What an endpoint has: its peer, and the peer of a conversation that its client may have started again.
  struct Slot {
    std::unique_ptr<KcpClientBase> peer;
    std::unique_ptr<KcpClientBase> next;
  };

  /// Of the unproven peers of one address: how many, and the oldest.
  struct OfAddress {
    size_t count = 0;
    KcpClientBase* oldest = nullptr;
  };

  void CreateSocket();
  /// Under the lock: a new peer, for which the oldest unproven one may have made room.
  KcpClientBase* Admit(const Endpoint& sender, Clock::time_point now);
  /// Under the lock. The peers of an address are next to each other among those by endpoint, and at most the cap of
  /// them has not proven it, beside its real clients, so they are counted where they are: a map of its own would cost
  /// a stranger's every forged address a node.
  OfAddress UnprovenOf(const Endpoint& sender) const;
  /// Under the lock: the oldest unproven peer leaves, for the thread that updates to free.
  void Evict(KcpClientBase& oldest);
  /// Under the lock. The unproven peers are kept in a ring through themselves, from the oldest to the newest: a flood
  /// of openings has the oldest taken out tens of thousands of times a second.
  void LinkNewest(KcpClientBase& peer);
  void Unlink(KcpClientBase& peer);
  /// Under the lock. Once a peer is taken out, only the thread that updates may free it, at the start of its next
  /// update: until then that thread may be in the middle of it, or hold it in its lists.
  void Drop(std::unique_ptr<KcpClientBase> peer);
  /// On the thread that updates, from within the peer's update. Gives false when the peer was taken out before.
  bool NoteProven(KcpClientBase& peer);
  bool HasExpired(const KcpClientBase& peer, Clock::time_point now) const;
  /// What the silence of the peer is counted from.
  Clock::time_point LastSign(const KcpClientBase& peer) const;
  /// Under the lock. The next conversation of an endpoint has proven its address: the old one goes.
  void Replace(KcpClientBase& next);
  /// Under the lock. Forgets the peer wherever the server lists it.
  std::unique_ptr<KcpClientBase> Extract(KcpClientBase& peer);
  void RemoveExpiredPeers();
  /// Of the peers removed: the first are told at once, the rest summed once the interval of complaints is over.
  void TellRemoved(size_t strangers, size_t givenUp, Clock::time_point now);
  /// As `TellRemoved`, of the peers evicted to make room. Outside the hold of complaints, which would keep back the
  /// sums.
  void TellEvicted(Clock::time_point now);
  /// Under the lock: the peer no longer counts among the unproven.
  void Uncount(KcpClientBase& peer);

  const PeerFactory newConn_;
  const PeerRules rules_;
  std::unique_ptr<Complaints> ownComplaints_;
  Complaints& complaints_;
  const Clock::duration sweepInterval_;
  Clock::time_point nextSweep_;
  const bool ownSocket_;
  int port_;

  mutable std::mutex peersMutex_;
  std::map<Endpoint, Slot> peers_;
  std::vector<KcpClientBase*> peersInOrder_;
  size_t unproven_ = 0;
  KcpClientBase* oldestUnproven_ = nullptr;  ///< Whose older one is the newest.
  /// Taken out of the server's maps and counts, for the thread that updates to free.
  std::vector<std::unique_ptr<KcpClientBase>> dropped_;
  /// Evicted to make room in all and for their address, and where the last of them was, since the last update.
  std::array<size_t, 2> evicted_{};
  std::optional<Endpoint> lastEvicted_;
  size_t untoldStrangers_ = 0;  ///< The updating thread's, as the ones below.
  size_t untoldGivenUp_ = 0;
  std::optional<Clock::time_point> removedToldAt_;
  std::array<size_t, 2> untoldEvicted_{};
  std::optional<Endpoint> untoldLastEvicted_;
  std::optional<Clock::time_point> evictedToldAt_;
  bool datagramWaiting_ = false;
  std::condition_variable datagramArrived_;
  std::vector<KcpClientBase*> arrivals_;  ///< The peers with datagrams that no update has taken yet.
  std::vector<KcpClientBase*> sending_;   ///< The thread's that updates: peers with messages to flush.
  std::optional<uint32_t> updatedAllAt_;
  std::optional<Clock::time_point> updatedAt_;  ///< The thread's that updates, as the two below.
  /// The first update after a stall of that thread, from which silence is counted: until then no answer could go.
  Clock::time_point resumedAt_;
  std::vector<KcpClientBase*> updating_;  ///< The snapshot that `Update` walks, kept for its memory.

  std::mutex socketMutex_;
  std::shared_ptr<DatagramSocket> socket_;
  std::optional<DatagramReceiver> receiver_;
};

}  // namespace quillmoor::wire
