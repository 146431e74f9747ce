#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "engine/io/sockets/stream_socket.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/server/complaints.hpp"
#include "net/server/udp_server.hpp"
#include "net/transport/package_protocol.hpp"

namespace quillmoor::devserver {

/// One client, on either transport.
class Session {
 public:
  virtual ~Session() = default;

  /// Does nothing once the session is closed.
  virtual void Send(const wire::Bytes& package) = 0;
  /// Tells the client to go, where the transport has a way to, and stops listening to it.
  virtual void Kick() = 0;

  bool closed = false;
  bool working = false;  ///< Past the handshake, if the transport has one.
  /// Has shown that it receives at its address, which anyone can forge on a datagram: over TCP by its handshake, over
  /// KCP by acknowledging what it was sent. Until then a KCP session is sent only the answer to its first request, and
  /// what else it is sent waits for the proof; its other requests wait too, and are handled in order right after it.
  bool proven = false;
  /// Has joined a battle or logged in, which only a proven session can. A KCP client that does not, soon, is dropped.
  bool loggedIn = false;
  /// What a handler leaves to be done once the session is proven, such as a login that it cannot take before.
  std::function<void(const std::shared_ptr<Session>& session)> whenProven;
};

using SessionPtr = std::shared_ptr<Session>;

/// Speaks the game's protocol on loopback, over TCP (with handshake, heartbeat and kick) and KCP (data only), and hands
/// messages to handlers by route. Handlers run one at a time on the server's own thread, and only they may push.
///
/// A TCP connection is closed when it announces a package body above the maximum, when it has not finished its
/// handshake within two heartbeat intervals (10 s without heartbeats), and, with heartbeats, when it has sent nothing
/// for three intervals: a living client sends one every interval. So is one that sends far faster than the server
/// thread handles, or reads far slower than it is sent to.
class MessageServer {
 public:
  struct Options {
    ProtoSet protos;  ///< As the clients have it.
    wire::CipherSettings cipher;
    int heartbeatSeconds = 5;  ///< What TCP clients are asked for; 0 for none, and then they may stay silent.
    size_t maxBodyBytes = size_t{1} << 20;  ///< Of a package from a TCP client. The sample sends none above 100 bytes.
    wire::UdpPeerRules kcpPeers;            ///< When KCP clients that have not logged in, or fall silent, are dropped.
    std::chrono::milliseconds complaintInterval{10'000};  ///< At most one line about bad packages in each.
  };

  /// Returns the response's body, or null for an empty one. What a handler pushes follows the response. One that throws
  /// is answered as not served.
  using Handler = std::function<JsonObjectPtr(const SessionPtr& session, const JsonObject& body)>;
  /// The "code" of the response to a request that the server could not serve. A served one has none.
  static constexpr int kNotServed = 500;
  using Handlers = std::map<std::string_view, Handler>;
  /// Hears of each session once, when it has closed for whatever reason: the client's own, a drop, a kick. It may push.
  using ClosedHandler = std::function<void(const SessionPtr& session)>;

  /// Starts serving, on free ports.
  MessageServer(const Options& options, Handlers handlers, ClosedHandler onClosed = {});
  ~MessageServer();

  int TcpPort() const { return listener_->LocalPort(); }
  int KcpPort() const { return udp_->port(); }
  size_t KcpPeerCount() const { return udp_->Peers().size(); }

  void Push(const SessionPtr& session, std::string_view route, const JsonObjectPtr& body);
  /// The response of a handler that could not serve the request, with what stood in the way: the client must not take
  /// it for done.
  static JsonObjectPtr NotServed(std::string_view reason);

 private:
  class Inbox;
  class KcpPeer;
  class TcpSession;

  using Clock = std::chrono::steady_clock;

  void Serve(const std::stop_token& stop);
  void Accept(std::shared_ptr<StreamSocket> socket);
  void CloseSilentConnections();
  void OnTcpPackage(const SessionPtr& session, wire::ByteView bytes);
  void HandleTcpPackage(const SessionPtr& session, wire::ByteView bytes);
  void OnKcpPackage(const SessionPtr& session, wire::ByteView bytes);
  void HandleKcpPackage(const SessionPtr& session, wire::ByteView bytes);
  void AnswerHandshake(Session& session, std::string_view request) const;
  void OnMessage(const SessionPtr& session, wire::ByteView bytes);
  void OnProven(const SessionPtr& session);
  /// Those of the running handler.
  void SendPushes();
  void OnClosed(const SessionPtr& session);
  wire::Bytes Encode(std::string_view route, uint32_t id, wire::MessageType type, const JsonObjectPtr& body);

  const int heartbeatSeconds_;
  const size_t maxBodyBytes_;
  const std::chrono::seconds handshakeLimit_;
  const std::chrono::seconds silenceLimit_;  ///< 0 for none.
  const Handlers handlers_;
  const ClosedHandler onClosed_;
  wire::MessageProtocol codec_;
  std::vector<std::pair<SessionPtr, wire::Bytes>> pushes_;  ///< Of the running handler.
  std::vector<SessionPtr> tcpSessions_;
  wire::Complaints complaints_;

  const std::shared_ptr<Inbox> inbox_;
  std::optional<wire::UdpServer> udp_;
  std::optional<StreamListener> listener_;
  std::jthread thread_;
};

}  // namespace quillmoor::devserver
