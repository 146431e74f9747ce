#pragma once

#include <atomic>
#include <optional>

#include "net/client/hand_shake_service.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/transport/transporter.hpp"

namespace quillmoor::wire::binary {

class HeartBeatService;
class WireClient;

enum class ProtocolState { start = 1, handshaking, working, closed };
ENGINE_ENUM(ProtocolState, start, handshaking, working, closed);

/// The connection layer of one client: its state, the handshake and heartbeat of a TCP connection, the dispatch of
/// packages by type, and the server's kick. Over KCP it works as soon as it is started. Packages are handled where the
/// socket delivers them, while the main thread sends and any thread may close.
class Protocol : public std::enable_shared_from_this<Protocol> {
 public:
  static std::shared_ptr<Protocol> Create(std::weak_ptr<WireClient> client, std::shared_ptr<WireSocket> socket,
                                          CipherSettings cipher, ProtoSet protos);
  ~Protocol();

  /// `callback` gets the server's "user" object with "code" 0, or "code" 300 after the time-out. A closed protocol
  /// stays closed.
  void start(const JsonObjectPtr& user, Callback callback);

  /// Messages are dropped unless the connection is working. Id 0 makes a notification.
  void send(std::string_view route, uint32_t id, const Value& msg);
  void send(std::string_view route, const Value& msg) { send(route, 0, msg); }
  void send(PackageType type, ByteView body);
  void sendHeartbeat() { send(PackageType::PKG_HEARTBEAT, {}); }

  /// Handles one whole package.
  void processMessage(ByteView bytes);
  void onDisconnect();
  void close();

  ProtocolState state() const { return state_; }
  Transporter& getTransporter() const { return *transporter_; }
  /// Null over KCP.
  HandShakeService* handshake() { return handshake_ ? &*handshake_ : nullptr; }

 private:
  Protocol(std::weak_ptr<WireClient> client, CipherSettings cipher, ProtoSet protos);

  void ProcessWhileWorking(const Package& package);
  void processHandshakeDataEx(const JsonObject& answer);
  void StartHeartbeat(int seconds);
  void NoteSignOfLife();
  void CreateCodec();
  /// Returns false, and changes nothing, once closed.
  bool Enter(ProtocolState next);

  const std::weak_ptr<WireClient> client_;
  const CipherSettings cipher_;
  const ProtoSet protos_;
  std::shared_ptr<Transporter> transporter_;
  std::optional<HandShakeService> handshake_;
  bool receiving_ = false;

  std::mutex mutex_;  ///< Held to change the three below.
  std::atomic<ProtocolState> state_ = ProtocolState::start;
  std::unique_ptr<MessageProtocol> messageProtocol_;  ///< Set once, before the state is first `working`.
  std::shared_ptr<HeartBeatService> heartBeatService_;
};

}  // namespace quillmoor::wire::binary
