/*
 * Carries one connection from start to closed and routes each package by the state it arrives in.
 * Create wires the transporter's callbacks to processMessage and onDisconnect. Over TCP, start
 * makes a handshake request, and the server's answer builds the codec, starts the heartbeat and
 * opens the working state. Without a handshake, start builds the codec and opens that state at
 * once. Closed is final: the state changes only in Enter and close, under one mutex.
 */
#include "net/client/protocol.hpp"

#include "net/buffers/memory_pool.hpp"
#include "net/client/heart_beat_service.hpp"
#include "net/client/wire_client.hpp"
#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::binary {
namespace {

using enum PackageType;

void LogUnexpected(LogLevel level, PackageType type, ProtocolState state) {
  Log::Write(level, "[Wire] invalid type of package {0} for state: {1}", type, state);
}

}  // namespace

Protocol::Protocol(std::weak_ptr<WireClient> client, CipherSettings cipher, ProtoSet protos)
    : client_(std::move(client)), cipher_(std::move(cipher)), protos_(std::move(protos)) {}

Protocol::~Protocol() = default;

std::shared_ptr<Protocol> Protocol::Create(std::weak_ptr<WireClient> client, std::shared_ptr<WireSocket> socket,
                                           CipherSettings cipher, ProtoSet protos) {
  std::shared_ptr<Protocol> protocol(new Protocol(std::move(client), std::move(cipher), std::move(protos)));
  // The callbacks below get the protocol as a weak pointer, so a shared owner must exist first. A
  // strong pointer would make a cycle with the transporter that the protocol owns.
  const std::weak_ptr<Protocol> owner = protocol;
  Protocol* const self = protocol.get();

  // Read before the socket is moved away below.
  const bool useHandshake = socket->ProtocolType() == TransportKind::Tcp;
  self->transporter_ = std::make_shared<Transporter>(
      std::move(socket), Guarded(owner, [self](const Bytes& bytes) { self->processMessage(bytes); }),
      Guarded(owner, [self] {
        // For a client the server's end is no normal end.
        Log::Warning("[Wire] exception on receiving:0");
        self->onDisconnect();
      }));
  if (useHandshake) self->handshake_.emplace(*self);
  return protocol;
}

void Protocol::start(const JsonObjectPtr& user, Callback callback) {
  if (state_ == ProtocolState::closed) return;
  // A second start must not start the transporter again.
  if (!receiving_) transporter_->start();
  receiving_ = true;

  if (handshake_) {
    if (Enter(ProtocolState::handshaking)) handshake_->request(user, std::move(callback));
    return;
  }
  // The codec comes before the working state, because send uses it without a lock once that state
  // is set.
  CreateCodec();
  if (Enter(ProtocolState::working) && callback) callback(NewJsonObject({{"code", 0}}), 0);
}

void Protocol::send(std::string_view route, uint32_t id, const Value& msg) {
  if (state_ != ProtocolState::working) return;
  const BufferFrame frame;
  send(PKG_DATA, messageProtocol_->encode(route, id, MessageType::MSG_REQUEST, msg));
}

void Protocol::send(PackageType type, ByteView body) {
  if (state_ == ProtocolState::closed) return;
  const BufferFrame frame;
  transporter_->send(PackageProtocol::encode(type, body));
}

void Protocol::processMessage(ByteView bytes) {
  const BufferFrame frame;
  const Package package = PackageProtocol::decode(bytes);
  // One reading for the whole call, since another thread may close the protocol meanwhile.
  const ProtocolState state = state_;
  if (state == ProtocolState::working) {
    ProcessWhileWorking(package);
  } else if (state == ProtocolState::closed) {
    LogUnexpected(LogLevel::Warning, package.type, state);
  } else if (package.type == PKG_HANDSHAKE && handshake_) {
    processHandshakeDataEx(*JsonHelper::ParseObject(AsText(package.body)));
  } else {
    LogUnexpected(LogLevel::Error, package.type, state);
  }
}

void Protocol::ProcessWhileWorking(const Package& package) {
  switch (package.type) {
    case PKG_HANDSHAKE:
    case PKG_HANDSHAKE_ACK: LogUnexpected(LogLevel::Error, package.type, ProtocolState::working); break;
    case PKG_HEARTBEAT: NoteSignOfLife(); break;
    case PKG_DATA:
      NoteSignOfLife();
      if (const auto client = client_.lock()) client->processMessage(messageProtocol_->decode(package.body));
      break;
    case PKG_KICK:
      Log::Info("[Wire] kick by server");
      onDisconnect();
      // Closes even when onDisconnect found no client to dispose.
      close();
      break;
  }
}

void Protocol::processHandshakeDataEx(const JsonObject& answer) {
  const Value& sys = answer.Get("sys");
  if (!sys.IsObject() || answer.Get("code").ToInt() != 200) {
    throw ProtocolError("Handshake error! Please check your handshake config.");
  }

  // Whatever can fail comes first, so that a bad answer leaves the request to its time-out.
  const int heartbeatSeconds = sys["heartbeat"].ToInt();
  const JsonObjectPtr user = answer.Get("user").AsObject();
  CreateCodec();
  if (!handshake_->AcceptAnswer()) return;

  // An interval of 0 or less means no heartbeat.
  if (heartbeatSeconds > 0) StartHeartbeat(heartbeatSeconds);
  // The acknowledgement comes before the working state, which lets the main thread send messages.
  // The callback comes last, so that it can already send its own.
  handshake_->ack();
  Enter(ProtocolState::working);
  handshake_->invokeCallback(user ? user : NewJsonObject());
}

void Protocol::StartHeartbeat(int seconds) {
  const std::scoped_lock lock(mutex_);
  // Checked under the lock that close takes: either this sees the closed state, or close finds the
  // service and stops it.
  if (state_ == ProtocolState::closed) return;
  heartBeatService_ = std::make_shared<HeartBeatService>(seconds, client_);
  heartBeatService_->start();
}

void Protocol::NoteSignOfLife() {
  const std::scoped_lock lock(mutex_);
  if (heartBeatService_) heartBeatService_->resetTimeout();
}

void Protocol::CreateCodec() {
  auto codec = std::make_unique<MessageProtocol>(cipher_, protos_);
  const std::scoped_lock lock(mutex_);
  // A later call keeps the first codec, which send may be using.
  if (!messageProtocol_) messageProtocol_ = std::move(codec);
}

bool Protocol::Enter(ProtocolState next) {
  const std::scoped_lock lock(mutex_);
  // Checked and set under one lock, or a close in between would be overwritten and the protocol
  // would come back to life.
  if (state_ == ProtocolState::closed) return false;
  state_ = next;
  return true;
}

void Protocol::onDisconnect() {
  if (const auto client = client_.lock()) client->Dispose();
}

void Protocol::close() {
  transporter_->close();
  const std::scoped_lock lock(mutex_);
  if (heartBeatService_) heartBeatService_->stop();
  state_ = ProtocolState::closed;
}

}  // namespace quillmoor::wire::binary
