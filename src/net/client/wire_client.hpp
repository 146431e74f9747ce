#pragma once

#include <atomic>

#include "engine/core/math/random.hpp"
#include "net/client/event_manager.hpp"
#include "net/client/package_stats.hpp"
#include "net/codec/encrypt.hpp"
#include "net/codec/message.hpp"
#include "net/codec/proto_manager.hpp"
#include "net/transport/wire_socket.hpp"

namespace quillmoor::wire::binary {

class Protocol;

/// One connection to a server: requests with their responses, notifications, and pushes by route.
///
/// Create, send and update on the main thread. Over KCP callbacks come there too, inside `Update`; over TCP they come
/// on the I/O thread, so the game subscribes through `WireClientManager`. Any thread and any callback may dispose it.
class WireClient : public std::enable_shared_from_this<WireClient> {
 public:
  struct Options {
    std::string host;  ///< A numeric address.
    int port = 0;
    TransportKind transport = TransportKind::Udp;
    std::shared_ptr<DatagramSocket> socket;  ///< For KCP: a socket to use in place of a new one.
    bool ownSocket = false;                  ///< Whether disposal closes that socket.
    CipherSettings cipher;
    ProtoSet protos;
  };

  using ConnectCallback = Delegate<void(WireClient&)>;

  static constexpr std::string_view EVENT_DISCONNECT = "disconnect";

  /// Starts connecting the transport. `connectCallback` runs when that has worked or failed (see `IsSocketConnected`),
  /// which for KCP is before this returns.
  static std::shared_ptr<WireClient> Create(Options options, ConnectCallback connectCallback = {});
  ~WireClient();

  /// Starts the protocol on the connected transport; over TCP that is the handshake. Always true.
  bool connect(const JsonObjectPtr& user = nullptr, Callback handshakeCallback = {});
  bool connect(Callback handshakeCallback) { return connect(nullptr, std::move(handshakeCallback)); }

  /// These are dropped unless the connection is working. A pooled record stays the caller's, who may release it at
  /// once.
  void request(std::string_view route, const Value& msg, Callback action);
  void request(std::string_view route, Callback action) { request(route, NewJsonObject(), std::move(action)); }
  void notify(std::string_view route, const Value& msg);
  void sendHeartbeat();

  void on(std::string_view eventName, uint32_t actionID, Callback action);
  void cancel(std::string_view eventName, uint32_t actionID) { eventManager_.RemoveOnEvent(eventName, actionID); }
  /// Takes the push handlers of another client in place of its own, as after a reconnect.
  void copyEvents(const WireClient& source) { eventManager_.copyEventMap(source.eventManager_.getEventMap()); }

  /// Delivers one decoded message. A pooled record that no handler gets is released.
  void processMessage(const Message& msg);
  /// Once a frame.
  void Update();

  /// Closes the connection and raises "disconnect". Only the first call acts.
  void Dispose();
  void disconnect() { Dispose(); }

  bool disposed() const { return disposed_; }
  const std::string& debugName() const { return debugName_; }
  bool IsSocketConnected() const;
  /// Over KCP this hands the socket over, which ends the client's traffic. Throws `NullReference` once disposed.
  SystemSocket OsSocket();
  int lagJitterFactor() const { return simulatedLag / 5; }
  const std::shared_ptr<Protocol>& getProtocol() const { return protocol_; }
  EventManager& getEventManager() { return eventManager_; }

  /// Whether clients that connect from now on log their traffic.
  static inline std::atomic<bool> enableNetworkStats = false;
  /// For testing: sends each request under the id of the one before the last.
  bool simulateOutdatedRequest = false;
  /// For testing: holds every message back, both ways, for about this many milliseconds.
  std::atomic<int> simulatedLag = 0;

 private:
  struct OutcomePackage {
    bool isNotify;
    int64_t time;
    Value msg;  ///< A pooled record here is the client's own copy.
    std::string route;
    Callback cb;
  };

  struct IncomePackage {
    int64_t time;
    Message msg;
  };

  explicit WireClient(const Options& options);

  std::shared_ptr<WireSocket> Socket() const;
  void OnConnected(const ConnectCallback& connectCallback);
  void Deliver(const Message& msg);

  bool IsLagging() const { return simulatedLag >= 1 && !releasingHeld_; }
  void HoldOutgoing(bool isNotify, std::string_view route, const Value& msg, Callback action);
  int64_t NextDueTime();
  void ReleaseHeld();
  void DropHeld();

  const std::string debugName_;
  EventManager eventManager_;
  std::shared_ptr<Protocol> protocol_;
  const std::shared_ptr<PackageStats> statistic_;  ///< Shared with the transport, whose completions can outlive this.
  std::atomic<bool> disposed_ = false;
  uint32_t reqId_ = 1;
  bool releasingHeld_ = false;  ///< What the main thread sends meanwhile goes straight through.

  mutable std::mutex mutex_;  ///< Guards the rest.
  std::shared_ptr<WireSocket> socket_;
  RandomGenerator rand_;
  std::vector<OutcomePackage> outcome_;
  std::vector<IncomePackage> income_;
};

}  // namespace quillmoor::wire::binary
