#pragma once

#include <atomic>
#include <chrono>

#include "engine/io/sockets/endpoint.hpp"
#include "net/transport/kcp_channel.hpp"

namespace quillmoor::wire {

class UdpServer;

/// A server's end of the KCP conversation with one remote endpoint. It belongs to the thread that updates the server.
class KcpClientBase : private KcpChannel::Listener {
 public:
  KcpClientBase(UdpServer& server, uint32_t conversation);
  virtual ~KcpClientBase() = default;

  /// Takes over a pooled buffer with one datagram, for the next update. Any thread.
  void ProcessBytes(Bytes datagram) { channel_.Push(std::move(datagram)); }
  /// Queues a message for the next update of the server, which then flushes this peer.
  void Send(ByteView message);
  void Update() { Update(KcpChannel::iclock()); }
  /// `now` is the time of `KcpChannel::iclock`, which a server reads once for all of its peers.
  void Update(uint32_t now) { channel_.Update(now); }
  /// Far more than a client owes while it is there, even on a line that loses and delays.
  static constexpr size_t kMostUnacknowledged = 4096;

  /// What is still owed an acknowledgement, in segments; it only grows while the remote end is gone.
  size_t Unacknowledged() const { return channel_.Unacknowledged(); }
  /// The remote end has gone without a word, or was never there: what is sent to it now would only be kept for it.
  bool HasGone() const { return channel_.HasGivenUp() || Unacknowledged() >= kMostUnacknowledged; }
  /// Whether the remote end has acknowledged something sent to its address, which a stranger that forges the address
  /// of its datagrams cannot do.
  bool HasProvenAddress() const { return channel_.HasProvenAddress(); }
  /// When the remote end last acknowledged something sent to its address; see `KcpChannel::LastReceipt`.
  std::optional<KcpChannel::Clock::time_point> LastReceipt() const { return channel_.LastReceipt(); }
  /// Whether the remote end has said who it is. The server removes a peer that has not done so soon after it came.
  virtual bool HasLoggedIn() const { return false; }

  Endpoint Address;  ///< Set by the server before the first datagram.

 protected:
  /// Gets every whole message. What it throws is logged, and costs only that message.
  virtual void evHandler(const Bytes& data) = 0;
  /// Called once, when the address has been proven, before the messages of the datagram that proved it; not for a peer
  /// that the server has let go by then.
  virtual void OnProven() {}

 private:
  friend class UdpServer;
  using Clock = std::chrono::steady_clock;

  /// What the channel hears is passed on unless the server has let the peer go.
  void OnMessage(const Bytes& message) final;
  void OnProvenAddress() final;

  UdpServer& server_;
  KcpChannel channel_;
  KcpClientBase* older_ = nullptr;  ///< Among the unproven peers, while counted; the server's, as the ones below.
  KcpClientBase* newer_ = nullptr;
  Clock::time_point firstHeard_;  ///< These are the server's to keep, under the lock of its peers.
  Clock::time_point lastHeard_;
  uint32_t heardFirstMissing_ = 0;  ///< The most that the client has said it received; see `UdpServer::Receive`.
  bool hasArrivals_ = false;        ///< Listed among the peers that have datagrams to take.
  bool hasSent_ = false;            ///< Listed among those that have sent since their update; the server thread's.
  bool isNext_ = false;             ///< A new conversation on an endpoint that has another peer.
  bool isUnproven_ = true;          ///< Counted among those that have not proven their address.
  /// Taken out of the server, which frees it on its next update; set under the lock, read by the thread that updates.
  std::atomic<bool> isDropped_ = false;
  /// Not updated, so that it sends nothing, while a new conversation on its endpoint waits for its proof, until its
  /// own client is heard again; under the lock.
  bool isMuted_ = false;
};

}  // namespace quillmoor::wire
