#pragma once

#include "devserver/message_server.hpp"

namespace quillmoor::devserver {

/// Relays state records and custom messages among the players who have logged in with the same "roomID". A KCP client's
/// login counts once it has acknowledged the answer; until then it takes nobody's place, but is sent what the room
/// says, which waits for it in its channel.
class ReplicationServer {
 public:
  explicit ReplicationServer(const MessageServer::Options& options);

  int TcpPort() const { return server_.TcpPort(); }
  int KcpPort() const { return server_.KcpPort(); }
  size_t KcpPeerCount() const { return server_.KcpPeerCount(); }

 private:
  struct Member {
    int roomID;
    int uid;
    SessionPtr session;
  };

  enum class Audience { Others, Everyone };

  MessageServer::Handlers Routes();
  JsonObjectPtr Login(const SessionPtr& session, const JsonObject& body);
  /// Makes a proven session a member, in place of any earlier login of its own or of its room and uid.
  void Admit(const Member& joining);
  /// Keeps a login that waits for the proof of its session. Forged ones go once their session closes, a flood of them
  /// now and then.
  void AwaitProof(const Member& joining);
  JsonObjectPtr Relay(std::string_view route, Audience audience, const SessionPtr& session, const JsonObject& body);

  std::vector<Member> members_;
  std::vector<Member> awaitingProof_;
  size_t sweepAwaitingAt_ = 0;  ///< The size at which the closed are taken out of those.
  MessageServer server_;        ///< Last, so that its thread ends before the rest is destroyed.
};

}  // namespace quillmoor::devserver
