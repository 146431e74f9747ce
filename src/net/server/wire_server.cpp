#include "net/server/wire_server.hpp"

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/protocol_error.hpp"
#include "net/transport/package_protocol.hpp"

namespace quillmoor::wire {

WireServer::WireServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, const CipherSettings& cipher,
                       const ProtoSet& protos)
    : socket_(std::move(socket)), ownSocket_(ownSocket), port_(port), msgProto_(cipher, protos.Reversed()) {}

void WireServer::Start() {
  if (serverSocket_ || disposed_) return;
  complaints_.emplace(complaintInterval);
  serverSocket_ = std::make_unique<UdpServer>(
      std::move(socket_), ownSocket_, port_,
      [this](UdpServer& server) {
        // Small enough for the callback to keep in itself.
        return std::make_unique<ServerKcpConnection>(
            server, nextUid_++, [this](ServerKcpConnection& peer, const Bytes& data) { OnReceivePackage(peer, data); });
      },
      peerRules, &*complaints_);
}

void WireServer::Update() {
  if (serverSocket_) serverSocket_->Update();
}

namespace {

/// A client's text as a line of the log may hold it: bytes outside printable ASCII, and the backslash, are escaped, so
/// that no client can break a line or write one of its own.
std::string Printable(std::string_view text) {
  std::string printable;
  for (const char each : text) {
    const auto byte = static_cast<uint8_t>(each);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      printable += each;
    } else {
      printable += Format("\\x{0:x2}", byte);
    }
  }
  return printable;
}

}  // namespace

void WireServer::OnReceivePackage(ServerKcpConnection& peer, ByteView data) {
  if (data.size() < PackageProtocol::HEADER_LENGTH) return;
  const BufferFrame frame;
  const Package package = PackageProtocol::decode(data);
  if (package.type != PackageType::PKG_DATA) return;

  // A client may send anything, and what cannot be read is its fault: a warning, which the complaints hold back in a
  // flood, with the route, which tells what it asked for, but without the body, which is its own.
  MessageProtocol::Head head = msgProto_.ReadHead(package.body);
  Message& message = head.message;
  const std::string route = Printable(message.route);
  if (head.fault) {
    return Log::Warning("[Wire][Server]could not read a message{0} from {1}: {2}", route.empty() ? "" : " on " + route,
                        peer.Address, *head.fault);
  }
  if (debug) Log::Info("[Wire][Server]received {0}", route);

  const auto handler = handlers_.find(std::string_view(message.route));
  if (handler == handlers_.end()) return Log::Warning("[Wire][Server]route not exists:{0}", route);
  try {
    message.data = msgProto_.ReadBody(message.route, head.body);
    // Content may leave a route out of its protocol files, and its clients then send JSON text, which is served. A
    // warning, as all that a client makes this server say, so that many such messages cost a line and a count.
    if (!msgProto_.Describes(message.route)) Log::Warning("[Wire] not registered in protocol file:{0}", route);
  } catch (const ProtocolError& error) {
    Log::Warning("[Wire][Server]could not read the body of a message on {0} from {1}: {2}", route, peer.Address, error);
  }
  handler->second(peer, message.data.AsObject(),
                  [&](const JsonObjectPtr& response) { Respond(peer, message, response); });
}

void WireServer::Respond(ServerKcpConnection& peer, const Message& request, const JsonObjectPtr& response) {
  if (request.id == 0) return;
  const JsonObjectPtr body = response ? response : NewJsonObject();
  const Bytes package = Encode(request.route, request.id, MessageType::MSG_RESPONSE, body);
  if (debug) Log::Info("[Wire][Server]send response {0}: {1}", request.route, Value(body));
  // Until the client has proven its address its channel sends only the first, and holds the rest for the proof.
  peer.Send(package);
}

void WireServer::PushMsg(std::span<const int> uids, std::string_view route, const JsonObjectPtr& msg) {
  const BufferFrame frame;
  const Bytes package = Encode(route, 0, MessageType::MSG_PUSH, msg);
  const auto peers = serverSocket_ ? serverSocket_->Peers() : std::vector<KcpClientBase*>();
  for (const int uid : uids) {
    // A player who came back from another port has two peers, and nothing tells which is the live one. One that has
    // gone without a word is passed over, or everything sent to it would be kept for it. One that has logged in and
    // not proven its address yet has the push held for it, so that a player who logs in while the room talks misses
    // nothing.
    bool reached = false;
    for (KcpClientBase* peer : peers) {
      if (!static_cast<ServerKcpConnection*>(peer)->IsSessionOf(uid)) continue;
      if (!peer->HasGone()) peer->Send(package);
      reached = true;
    }
    if (!reached)
      Log::Warning("[Wire][Server]failed to push msg for uid {0}, route:{1}, msg:{2}", uid, route, Value(msg));
  }
}

Bytes WireServer::Encode(std::string_view route, uint32_t id, MessageType type, const JsonObjectPtr& msg) {
  return PackageProtocol::encode(PackageType::PKG_DATA, msgProto_.encode(route, id, type, msg));
}

void WireServer::Dispose() {
  if (disposed_.exchange(true)) return;
  if (serverSocket_) serverSocket_->Close();
  if (socket_ && ownSocket_) socket_->Close();
}

}  // namespace quillmoor::wire
