#pragma once

#include <atomic>

#include "engine/core/delegate.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/server/udp_server.hpp"

namespace quillmoor::wire {

class ServerKcpConnection final : public KcpClientBase {
 public:
  using ReceivingCallback = std::function<void(ServerKcpConnection&, const Bytes&)>;

  ServerKcpConnection(UdpServer& server, int serial, ReceivingCallback receivingCb)
      : KcpClientBase(server, KcpChannel::kConversation), uid_(serial), receivingCb_(std::move(receivingCb)) {}

  /// The connection's serial number until it logs in, then the player's replication user id.
  int uid() const { return uid_; }
  /// Only once the address is proven: anyone can log in from a forged one.
  bool IsLoggedInAs(int uid) const { return IsSessionOf(uid) && HasProvenAddress(); }
  /// Logged in as the player, proven or not. Before the proof this is the player's session to be, and what is sent to
  /// it waits in the channel for the proof, which is all that a login from a forged address ever gets.
  bool IsSessionOf(int uid) const { return loggedIn_ && uid_ == uid; }
  bool HasLoggedIn() const override { return loggedIn_; }
  void LogIn(int uid) {
    uid_ = uid;
    loggedIn_ = true;
  }

 private:
  void evHandler(const Bytes& data) override { receivingCb_(*this, data); }

  int uid_;
  bool loggedIn_ = false;
  ReceivingCallback receivingCb_;
};

/// A server of the game's protocol over KCP: handlers by route, responses and pushes. Set it up and start it on one
/// thread; from then on handlers, replies and pushes belong to the thread that calls `Update`.
class WireServer {
 public:
  /// Answers the message if it was a request. Null stands for an empty body.
  using Reply = Delegate<void(const JsonObjectPtr& response)>;
  /// `body` is null when it could not be read. `reply` is valid only during the call.
  using Handler = std::function<void(ServerKcpConnection& peer, const JsonObjectPtr& body, const Reply& reply)>;

  /// `protos` is the set as clients have it. The socket arguments are those of `UdpServer`.
  WireServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, const CipherSettings& cipher,
             const ProtoSet& protos);
  virtual ~WireServer() = default;

  void AddHandler(std::string_view route, Handler handler) { handlers_[std::string(route)] = std::move(handler); }

  /// Starts receiving. Does nothing a second time, or once disposed.
  virtual void Start();
  void Update();

  /// Sends the push to every peer that has logged in under one of the ids, also to one whose proof is still to come.
  void PushMsg(std::span<const int> uids, std::string_view route, const JsonObjectPtr& msg);
  /// One data package, in the caller's buffer frame.
  Bytes Encode(std::string_view route, uint32_t id, MessageType type, const JsonObjectPtr& msg);

  virtual void Dispose();
  void disconnect() { Dispose(); }

  bool disposed() const { return disposed_; }
  /// Null until started.
  UdpServer* serverSocket() const { return serverSocket_.get(); }

  std::atomic<bool> debug = false;  ///< Logs every message and response.
  UdpServer::PeerRules peerRules;   ///< Read by `Start`.
  /// Of the complaints about what clients send, at most one line in each; read by `Start`.
  Complaints::Clock::duration complaintInterval = Complaints::kInterval;

 private:
  void OnReceivePackage(ServerKcpConnection& peer, ByteView data);
  void Respond(ServerKcpConnection& peer, const Message& request, const JsonObjectPtr& response);

  std::shared_ptr<DatagramSocket> socket_;  ///< Until `Start` passes it on.
  const bool ownSocket_;
  const int port_;
  MessageProtocol msgProto_;
  std::map<std::string, Handler, std::less<>> handlers_;
  int nextUid_ = 1;
  std::atomic<bool> disposed_ = false;
  std::optional<Complaints> complaints_;
  std::unique_ptr<UdpServer> serverSocket_;  ///< Last, so that it stops receiving before the rest is destroyed.
};

}  // namespace quillmoor::wire
