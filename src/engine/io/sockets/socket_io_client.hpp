#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SocketIoEvent {
  std::string name;
  /// The event's first argument: text as it is, anything else as JSON. For "error", what went wrong.
  std::string data;
};

/// A socket.io client (protocol 5 over Engine.IO 4, WebSocket only) on the main namespace. It keeps the connection
/// alive on the I/O thread and queues events until `Dispatch`. Beside the server's own events there are "open", "error"
/// and "close". It does not reconnect. It belongs to one thread.
class SocketIoClient {
 public:
  using Handler = std::function<void(const SocketIoEvent&)>;

  /// Starts connecting. `url` is complete: "ws://host:port/socket.io/?EIO=4&transport=websocket".
  explicit SocketIoClient(std::string url);
  ~SocketIoClient();
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  void On(std::string name, Handler handler);
  /// Emits an event without arguments. Before "open" it is held back until then.
  void Emit(std::string_view name);
  /// Calls the handlers of the queued events, in order. What a handler throws is logged.
  void Dispatch();
  void Close();

 private:
  class Connection;
  std::shared_ptr<Connection> connection_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace engine
