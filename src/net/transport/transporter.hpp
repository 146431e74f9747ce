#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "net/transport/package_protocol.hpp"
#include "net/transport/wire_socket.hpp"

namespace quillmoor::wire {

enum class TransportState { readHead = 1, readBody, closed };

/// Cuts a socket's byte stream into whole packages, however it is chunked, and sends packages. The reader runs where
/// the socket delivers; `send` and `close` may come from any thread. It must be held by a `shared_ptr`.
class Transporter : public std::enable_shared_from_this<Transporter> {
 public:
  /// Gets one package, head included, which is valid only during the call. What it throws is logged, and costs only
  /// that package.
  using Processor = Delegate<void(const Bytes&)>;

  static constexpr size_t HeadLength = PackageProtocol::HEADER_LENGTH;

  /// `onDisconnect` hears that the peer is gone, or that the reader stopped. Whether that is news is the owner's to
  /// say: a server's clients end that way.
  Transporter(std::shared_ptr<WireSocket> socket, Processor processor, Delegate<void()> onDisconnect);

  void start() { receive(); }
  void receive();
  /// Takes the buffer out of the caller's frame and frees it once it is sent. Does nothing once closed.
  void send(const Bytes& buffer);
  /// Stops reading and sending for good. The socket stays as it is.
  void close() { transportState_ = TransportState::closed; }
  /// For a server, so that a peer cannot make it hold more than this: a head that announces a longer body is refused
  /// with a warning, and the reader stops and reports a disconnect, as after an empty receive.
  void LimitBodyLength(size_t maximum) { maxBodyLength_ = maximum; }

  TransportKind getProtocolType() const { return socket_->ProtocolType(); }

  void processBytes(ByteView bytes);

 private:
  bool IsClosed() const { return transportState_ == TransportState::closed; }
  void Advance(TransportState from, TransportState to) { transportState_.compare_exchange_strong(from, to); }

  void OnReceived(const Bytes& bytes);
  /// Moves bytes into the package until it has `size`, and tells whether it has.
  bool Fill(ByteView& bytes, size_t size);
  // Both return whether there is more to read in this chunk.
  bool readHead(ByteView& bytes);
  bool readBody(ByteView& bytes);
  bool Refuse();

  const std::shared_ptr<WireSocket> socket_;
  const Processor messageProcesser_;
  const Delegate<void()> onDisconnect_;
  std::atomic<TransportState> transportState_ = TransportState::readHead;
  /// The package so far. It grows with the bytes that arrive, not with the length that a head claims.
  std::vector<uint8_t> buffer_;
  size_t expectedMaximum_ = 8192;  ///< A package above this is warned about, once for each new record.
  size_t pkgLength_ = 0;
  size_t maxBodyLength_ = PackageProtocol::kMaxBodyLength;
};

}  // namespace quillmoor::wire
