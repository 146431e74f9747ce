#pragma once

#include "engine/io/sockets/socket_io_client.hpp"
#include "net/text/event_manager.hpp"

namespace quillmoor::wire::text {

/// Requests, notifications and pushes as text over socket.io. Main thread only; callbacks come inside `Update`, and may
/// disconnect the client but not destroy it. After `disconnect` it sends and delivers nothing.
class WireClient {
 public:
  static constexpr std::string_view ARRAY_FLAG = "[";
  static constexpr std::string_view URL_HEADER = "ws://";

  /// Starts connecting to "host:port".
  explicit WireClient(std::string url, Delegate<void()> connected = {});

  /// The full address of the server's WebSocket.
  static std::string checkUrl(std::string_view url);

  /// The constructor and `disconnect` do all the work, which leaves these two none.
  void init() {}
  void closeSocketIO() {}

  /// Once a frame.
  void Update() { socket_.Dispatch(); }

  /// `msg` gains a "timestamp" unless it has one.
  void request(std::string_view route, const JsonObjectPtr& msg, Callback action);
  void notify(std::string_view route, const JsonObjectPtr& msg) { sendMessage(0, route, msg); }

  void On(std::string_view eventName, uint32_t callbackID, Callback action);
  void RemoveOn(std::string_view eventName, uint32_t callbackID);

  void disconnect();

 private:
  static JsonObjectPtr filter(JsonObjectPtr msg);
  void sendMessage(int id, std::string_view route, const JsonObjectPtr& msg);

  void OnOpen(const SocketIoEvent& event);
  void OnMessage(const SocketIoEvent& event);
  void OnError(const SocketIoEvent& event);
  void OnClose(const SocketIoEvent& event);
  void ProcessMessage(const Value& message);

  const std::string url_;
  Delegate<void()> connentedCB_;
  SocketIoClient socket_;
  EventManager eventManager_;
  int reqId_ = 0;
  bool disconnected_ = false;
};

}  // namespace quillmoor::wire::text
