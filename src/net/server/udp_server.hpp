#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>

#include "engine/io/sockets/datagram_socket.hpp"
#include "net/server/kcp_client_base.hpp"

namespace quillmoor::wire {

/// One UDP socket with a KCP peer for every endpoint that has ever sent to it. Datagrams are sorted to their peers on
/// the I/O thread; one other thread calls `Update`.
class UdpServer {
 public:
  /// Runs on the I/O thread, under the lock of the peers.
  using PeerFactory = std::function<std::unique_ptr<KcpClientBase>(UdpServer&)>;

  /// Serves on `socket`, or without one on a new socket bound to `port` (0 picks one). A failure to bind is logged, and
  /// the server then receives nothing.
  UdpServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, PeerFactory newConn);
  ~UdpServer() { Dispose(); }

  /// Lets every peer deliver its messages and send.
  void Update();
  /// Returns at once when a datagram has come since the last update.
  void WaitForDatagram(std::chrono::milliseconds longest);

  /// In the order of their first datagram. Peers live as long as the server.
  std::vector<KcpClientBase*> Peers() const;
  int port() const { return port_; }

  /// Takes one datagram as if the socket had received it. Any thread.
  void Receive(ByteView datagram, const Endpoint& sender);
  void Send(const KcpClientBase& peer, ByteView datagram);

  /// Stops receiving and sending, and closes the socket if it is the server's own.
  void Dispose();
  void Close() { Dispose(); }

 private:
  void CreateSocket();

  const PeerFactory newConn_;
  const bool ownSocket_;
  int port_;

  mutable std::mutex peersMutex_;
  std::map<Endpoint, std::unique_ptr<KcpClientBase>> peers_;
  std::vector<KcpClientBase*> peersInOrder_;
  bool datagramWaiting_ = false;
  std::condition_variable datagramArrived_;
  std::vector<KcpClientBase*> updating_;  ///< The snapshot that `Update` walks, kept for its memory.

  std::mutex socketMutex_;
  std::shared_ptr<DatagramSocket> socket_;
  std::optional<DatagramReceiver> receiver_;
};

}  // namespace quillmoor::wire
