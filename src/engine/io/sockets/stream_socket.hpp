#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <system_error>

#include "engine/io/sockets/endpoint.hpp"

namespace engine {

/// A TCP connection, usable from any thread. A failure that is known at once is thrown as `std::system_error` and the
/// callback is not called. Otherwise every callback runs exactly once, on the I/O thread and never inside the call,
/// even after the socket was closed or destroyed: it must own the bytes it was started with.
class StreamSocket {
 public:
  using Completion = std::function<void(std::error_code)>;
  /// A count of 0 without an error means that the peer has closed the connection.
  using ReceiveCompletion = std::function<void(std::error_code, size_t count)>;

  explicit StreamSocket(AddressFamily family = AddressFamily::IPv4);
  ~StreamSocket();
  StreamSocket(const StreamSocket&) = delete;
  StreamSocket& operator=(const StreamSocket&) = delete;

  void Connect(const Endpoint& remote, Completion done);
  /// Sends from all threads share one queue: they leave whole and in the order of the calls.
  void Send(std::span<const uint8_t> bytes, Completion done);
  /// One receive at a time.
  void Receive(std::span<uint8_t> buffer, ReceiveCompletion done);
  /// Works in any state. Pending operations complete with `std::errc::operation_canceled`.
  void Close();

  /// True from a successful connect until the first error or `Close`.
  bool Connected() const;
  /// What was given to `Send` and is still waiting for the system to take it: only a peer that reads too slowly, or
  /// not at all, makes it grow.
  struct Backlog {
    size_t sends = 0;
    size_t bytes = 0;
  };
  Backlog Waiting() const;
  int LocalPort() const;

 private:
  friend class StreamListener;
  struct State;
  explicit StreamSocket(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

/// Accepts TCP connections, on the I/O thread, for as long as it exists. When the process runs out of descriptors or
/// memory it says so once and tries again a moment later.
class StreamListener {
 public:
  using Handler = std::function<void(std::shared_ptr<StreamSocket>)>;

  /// Port 0 picks a free one. Throws `std::system_error` when the endpoint cannot be bound.
  StreamListener(const Endpoint& local, Handler onConnection);
  /// Waits for a handler that is running on another thread, so the handler may refer to the listener's owner.
  ~StreamListener();
  StreamListener(const StreamListener&) = delete;
  StreamListener& operator=(const StreamListener&) = delete;

  int LocalPort() const { return port_; }

 private:
  struct Loop;
  std::shared_ptr<Loop> loop_;
  int port_ = 0;
};

}  // namespace engine
