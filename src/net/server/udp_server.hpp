#pragma once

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
  std::chrono::milliseconds loginTime{10'000};      ///< From the first datagram to the login.
  /// Since the last datagram. A client's acknowledgements count, and living clients send a heartbeat every few seconds.
  std::chrono::milliseconds silenceTime{30'000};
};

/// One UDP socket with a KCP peer for every endpoint that talks to it. Datagrams are sorted to their peers on the I/O
/// thread; one other thread calls `Update`, which also removes the peers that have not logged in or have fallen silent.
class UdpServer {
 public:
  /// Runs on the I/O thread, under the lock of the peers.
  using PeerFactory = std::function<std::unique_ptr<KcpClientBase>(UdpServer&)>;

  using PeerRules = UdpPeerRules;

  static constexpr int32_t kUpdateAllEvery = 10;  ///< Milliseconds, the interval of KCP.

  /// Serves on `socket`, or without one on a new socket bound to `port` (0 picks one). A failure to bind is logged, and
  /// the server then receives nothing. What the peers' updates log goes through `complaints`, which must outlive the
  /// server, or through complaints of the server's own.
  UdpServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, PeerFactory newConn,
            const PeerRules& rules = {}, Complaints* complaints = nullptr);
  ~UdpServer() { Dispose(); }

  /// Lets the peers that have heard something deliver their messages, and those that have sent flush. Every KCP
  /// interval it updates all of them, for their timers.
  void Update();
  /// Returns at once when a datagram has come since the last update.
  void WaitForDatagram(std::chrono::milliseconds longest);

  /// In the order of their first datagram. They are good until `Update` runs again.
  std::vector<KcpClientBase*> Peers() const;
  int port() const { return port_; }

  /// Takes one datagram as if the socket had received it. Any thread. Only the first data of a KCP conversation makes
  /// a peer for a new endpoint.
  void Receive(ByteView datagram, const Endpoint& sender);
  void Send(const KcpClientBase& peer, ByteView datagram);
  /// The peer has queued a message. On the thread that updates.
  void NoteSending(KcpClientBase& peer);

  /// Stops receiving and sending, and closes the socket if it is the server's own.
  void Dispose();
  void Close() { Dispose(); }

 private:
  using Clock = std::chrono::steady_clock;

  void CreateSocket();
  bool HasExpired(const KcpClientBase& peer, Clock::time_point now) const;
  void RemoveExpiredPeers();

  const PeerFactory newConn_;
  const PeerRules rules_;
  std::unique_ptr<Complaints> ownComplaints_;
  Complaints& complaints_;
  const Clock::duration sweepInterval_;
  Clock::time_point nextSweep_;
  const bool ownSocket_;
  int port_;

  mutable std::mutex peersMutex_;
  std::map<Endpoint, std::unique_ptr<KcpClientBase>> peers_;
  std::vector<KcpClientBase*> peersInOrder_;
  bool datagramWaiting_ = false;
  std::condition_variable datagramArrived_;
  std::vector<KcpClientBase*> arrivals_;  ///< The peers with datagrams that no update has taken yet.
  std::vector<KcpClientBase*> sending_;   ///< The thread's that updates: peers with messages to flush.
  std::optional<uint32_t> updatedAllAt_;
  std::vector<KcpClientBase*> updating_;  ///< The snapshot that `Update` walks, kept for its memory.

  std::mutex socketMutex_;
  std::shared_ptr<DatagramSocket> socket_;
  std::optional<DatagramReceiver> receiver_;
};

}  // namespace quillmoor::wire
