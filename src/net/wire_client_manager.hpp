#pragma once

#include <memory>
#include <vector>

#include "engine/core/value.hpp"
#include "framework/registry/base.hpp"
#include "net/codec/encrypt.hpp"
#include "net/transport/wire_socket.hpp"

namespace quillmoor {

namespace wire {
class WireReplicationServer;
namespace binary {
class WireClient;
}
namespace text {
class WireClient;
}
}  // namespace wire

/// Owns and updates every protocol client, and is the one door through which the game and the scripts talk to servers.
/// Main thread only. Callbacks given here never run inside the call nor on a network thread: they come from the
/// dispatch queue, and not at all once the manager is gone.
class WireClientManager : public View {
 public:
  using BinaryClient = wire::binary::WireClient;
  using TextClient = wire::text::WireClient;
  /// Gets a body and the milliseconds from the request, or the subscription, to its arrival. The body is a JSON object,
  /// none when it could not be read, or a pooled record that the callback must release.
  using NetCallback = Delegate<void(const Value& data, int networkMs)>;
  /// Gets {"code": 0}, or {"code": 401} when the connection could not be made.
  using ConnectedCallback = Delegate<void(const JsonObjectPtr& result)>;

  static inline Ref<WireClientManager> Instance;

  /// `address` is "host:port" or "[host]:port" with a numeric host; a malformed one throws. `socket` is for KCP only.
  std::shared_ptr<BinaryClient> NewClient(std::string_view address, bool useTcp, const wire::SystemSocket& socket,
                                          bool ownSocket, wire::CipherSettings cipher, ConnectedCallback connected);
  /// A socket.io client, which is updated only while it is the manager's. `connected` always gets code 0.
  std::shared_ptr<TextClient> NewClient(std::string address, ConnectedCallback connected);
  /// Starts the protocol of a client whose transport is connected.
  void Connect(BinaryClient& client, NetCallback callback);
  /// Takes a client of either kind, or none.
  void Disconnect(const Value& client);
  void DisconnectAll();

  void SetMainClient(std::shared_ptr<BinaryClient> client) { wireClient = std::move(client); }
  int SetMainClient(std::shared_ptr<TextClient> client);
  /// The main client, else the socket.io client, else none.
  Value wireClientOrIO() const;
  /// Disconnects the previous replication client, unless it is this one.
  void SetReplicatorClient(std::shared_ptr<BinaryClient> client, int userID);
  void SetReplicatorClient(TextClient& refused, int userID);
  void CopyEvents(BinaryClient& destination, const BinaryClient& source);

  /// Takes a KCP client's socket away from it, to be passed to a new client or to the in-app server.
  wire::SystemSocket GetOsSocket(BinaryClient& client);
  int GetSocketLocalPort(const wire::SystemSocket& socket) { return socket.LocalPort(); }
  /// With the cipher of the last binary client that was created.
  std::shared_ptr<wire::WireReplicationServer> CreateReplicationServer(const wire::SystemSocket& socket, bool ownSocket,
                                                                       int port);

  void Request(BinaryClient& client, std::string_view route, const Value& body, NetCallback callback);
  void Request(TextClient& client, std::string_view route, const JsonObjectPtr& body, NetCallback callback);
  /// For a client of either kind. Unlike the two above it logs every failure instead of throwing.
  void Request(const Value& client, std::string_view route, const Value& body, NetCallback callback);
  void Notify(BinaryClient& client, std::string_view route, const Value& body);
  void Notify(TextClient& client, std::string_view route, const JsonObjectPtr& body);

  /// These take a client of either kind, and throw for anything else. The result is the subscription's id.
  uint32_t RegisterNetEvent(const Value& client, std::string_view route, NetCallback callback);
  void UnregisterNetEvent(const Value& client, std::string_view route, uint32_t id);
  static uint32_t GenCallbackID();

  /// For testing.
  void SetLag(int lagMs);
  void SimulateOutdatedRequest(bool enable);

  void Created() override;
  void Tick() override;
  void PauseChanged(bool paused) override;
  void Quitting() override { Shutdown(); }
  void Destroyed() override;

  std::shared_ptr<BinaryClient> wireClient;  ///< The game server's client. The scripts choose these three.
  std::shared_ptr<TextClient> wireClientSocketIO;
  std::shared_ptr<BinaryClient> replicatorClient;
  int uid = 0;                   ///< This player's replication user id.
  double unsafeElapsedTime = 0;  ///< Seconds of unscaled frame time.

 private:
  enum class Trace { None, Plain, Profiled };
  struct Subscriber;

  /// A handler for a client to call on any thread, which queues the trace and the callback for the main thread.
  Delegate<void(const Value&, uint32_t)> BuildCb(std::string_view route, Trace trace, NetCallback callback);
  void Shutdown();

  wire::CipherSettings cipher_{.encryptKeys = {}, .encryptType = std::nullopt};
  std::vector<std::shared_ptr<BinaryClient>> clients_;
  std::vector<std::shared_ptr<wire::WireReplicationServer>> servers_;
};

}  // namespace quillmoor
