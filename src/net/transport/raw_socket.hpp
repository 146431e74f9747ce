#pragma once

#include <array>
#include <atomic>

#include "engine/core/log.hpp"
#include "net/transport/wire_socket.hpp"

namespace quillmoor::wire {

/// Plain TCP. Any thread may send, and every callback runs on the I/O thread. It must be held by a `shared_ptr`.
class RawSocket final : public WireSocket, public std::enable_shared_from_this<RawSocket> {
 public:
  static constexpr size_t BufferSize = 2048;

  RawSocket();
  /// For a server's end of a connection.
  explicit RawSocket(std::shared_ptr<StreamSocket> connected);
  ~RawSocket() override;

  TransportKind ProtocolType() const override { return TransportKind::Tcp; }
  SystemSocket OsSocket() override { return {.udp = nullptr, .tcp = socket_}; }
  bool Connected() const override;
  void Connect(std::string_view host, int port, Delegate<void()> done) override;
  void Update() override {}
  void Send(const Bytes& buffer, Delegate<void()> sent) override;
  /// A receive that fails is logged and delivered as an empty one.
  void Receive(ReceiveCallback callback) override;
  void Close() override;
  void Hook(TrafficObserver preSend, TrafficObserver preReceive) override;
  /// For a server, whose clients cause what is logged while their bytes come and go: what this socket and the reader of
  /// its bytes log on the I/O thread goes to `callback`, in place of the log. Set it before the first receive.
  void LogThrough(Log::Callback callback) { logThrough_ = std::move(callback); }

 private:
  using Buffer = std::array<uint8_t, BufferSize>;

  const std::shared_ptr<StreamSocket> socket_;
  /// A server's end reads a client's reset as the client leaving, which is no failure of its own to log.
  const bool serverEnd_ = false;
  const std::shared_ptr<Buffer> buffer_ = std::make_shared<Buffer>();  ///< Shared with the pending receive.
  std::atomic<bool> isClosed_ = false;
  TrafficHooks hooks_;
  Log::Callback logThrough_;
};

}  // namespace quillmoor::wire
