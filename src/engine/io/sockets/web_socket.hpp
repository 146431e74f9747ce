#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A WebSocket client for text messages, without TLS. Any thread may use it. The handlers run on the I/O thread, also
/// a little after the socket was destroyed, so they must own what they touch.
class WebSocket {
 public:
  struct Handlers {
    std::function<void(std::string_view text)> message;
    /// Called once, when the connection could not be made or has ended. `error` is empty for an orderly close.
    std::function<void(std::string_view error)> closed;
  };

  explicit WebSocket(Handlers handlers);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  /// Starts connecting to "ws://host[:port][/path]". A malformed address is reported like any other failure.
  void Connect(std::string url);
  /// Messages leave in order, once the connection is open.
  void Send(std::string text);
  /// Closes after the messages that were sent before.
  void Close();

 private:
  class Session;
  std::shared_ptr<Session> session_;
};

}  // namespace engine
