#include "devserver/replication_server.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "net/replication_routes.hpp"

namespace quillmoor::devserver {

ReplicationServer::ReplicationServer(const MessageServer::Options& options) : server_(options, Routes()) {}

MessageServer::Handlers ReplicationServer::Routes() {
  using namespace ReplicationRoutes;
  return {
      {kLogin, std::bind_front(&ReplicationServer::Login, this)},
      {kHeartBeat, [](const SessionPtr&, const JsonObject&) { return JsonObjectPtr(); }},
      {kUploadCharState, std::bind_front(&ReplicationServer::Relay, this, kOnCharStateChange, Audience::Others)},
      // The sender too: gates and platforms act only on receipt.
      {kBroadcastCustomMessage, std::bind_front(&ReplicationServer::Relay, this, kOnCustomMessage, Audience::Everyone)},
  };
}

JsonObjectPtr ReplicationServer::Login(const SessionPtr& session, const JsonObject& body) {
  const int roomID = body.Get("roomID").ToInt(), uid = body.Get("uid").ToInt();
  // A login in a forged datagram would otherwise take the place of a player. The answer goes at once: acknowledging it
  // is what proves the address. What the room says meanwhile waits in the session's channel, which sends it only to a
  // client that has proven its address.
  if (!session->proven) {
    session->whenProven = [this, roomID, uid](const SessionPtr& proven) { Admit({roomID, uid, proven}); };
    AwaitProof({roomID, uid, session});
  } else {
    Admit({roomID, uid, session});
  }
  return nullptr;
}

void ReplicationServer::Admit(const Member& joining) {
  std::erase_if(members_, [&](const Member& member) {
    return member.session == joining.session || member.session->closed ||
           (member.roomID == joining.roomID && member.uid == joining.uid);
  });
  std::erase_if(awaitingProof_, [&](const Member& waiting) { return waiting.session == joining.session; });
  members_.push_back(joining);
  joining.session->loggedIn = true;
}

void ReplicationServer::AwaitProof(const Member& joining) {
  if (awaitingProof_.size() >= sweepAwaitingAt_) {
    std::erase_if(awaitingProof_, [](const Member& waiting) { return waiting.session->closed; });
    sweepAwaitingAt_ = 2 * awaitingProof_.size() + 16;
  }
  awaitingProof_.push_back(joining);
}

JsonObjectPtr ReplicationServer::Relay(std::string_view route, Audience audience, const SessionPtr& session,
                                       const JsonObject& body) {
  const auto sender = std::ranges::find(members_, session, &Member::session);
  if (sender == members_.end() || sender->uid != body.Get("uid").ToInt()) {
    Log::Warning("Dropped {0} from a client that is not logged in as {1}", route, body.Get("uid"));
    return MessageServer::NotServed("not logged in as that uid");
  }

  const auto push = std::make_shared<JsonObject>(body);
  for (const Member& member : members_) {
    if (member.roomID != sender->roomID) continue;
    if (audience == Audience::Everyone || member.session != session) server_.Push(member.session, route, push);
  }
  // A member who logs in again on a new connection is sent it on both until the new one is proven.
  for (const Member& waiting : awaitingProof_) {
    if (waiting.roomID == sender->roomID && !waiting.session->closed) server_.Push(waiting.session, route, push);
  }
  return nullptr;
}

}  // namespace quillmoor::devserver
