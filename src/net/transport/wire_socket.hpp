#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "net/buffers/bytes.hpp"

namespace engine {
class DatagramSocket;
class StreamSocket;
}  // namespace engine

namespace quillmoor::wire {

/// The values are the operating system's protocol numbers.
enum class TransportKind { Tcp = 6, Udp = 17 };
ENGINE_ENUM(TransportKind, Tcp, Udp);

/// An operating-system socket on its way from one owner to the next; scripts pass it along. At most one is set.
struct SystemSocket {
  /// Throws `NullReference` when there is no socket.
  int LocalPort() const;

  std::shared_ptr<DatagramSocket> udp;
  std::shared_ptr<StreamSocket> tcp;
};

/// Hears the byte count of a send or a receive, on whichever thread moves the bytes.
using TrafficObserver = Delegate<void(int)>;

/// The two observers of a transport, which may be set while bytes are already flowing.
class TrafficHooks {
 public:
  void Set(TrafficObserver preSend, TrafficObserver preReceive);
  void Sending(size_t count) const { Notify(preSend_, count); }
  void Received(size_t count) const { Notify(preReceive_, count); }

 private:
  void Notify(const TrafficObserver& observer, size_t count) const;

  mutable std::mutex mutex_;
  TrafficObserver preSend_;
  TrafficObserver preReceive_;
};

/// A reliable, ordered channel of bytes to one peer.
class WireSocket {
 public:
  /// The bytes are valid only during the call. None at all means that the peer is gone.
  using ReceiveCallback = Delegate<void(const Bytes&)>;

  virtual ~WireSocket() = default;

  virtual TransportKind ProtocolType() const = 0;
  /// Asking a KCP channel for its socket hands the socket over, which ends the channel.
  virtual SystemSocket OsSocket() = 0;
  virtual bool Connected() const = 0;
  /// `done` runs whether or not it worked; `Connected` tells. A host that is not a numeric address throws.
  virtual void Connect(std::string_view host, int port, Delegate<void()> done) = 0;
  /// Once a frame, on the main thread.
  virtual void Update() = 0;
  /// `sent` runs when the buffer may be freed, unless this throws.
  virtual void Send(const Bytes& buffer, Delegate<void()> sent) = 0;
  /// Names who gets the next incoming bytes.
  virtual void Receive(ReceiveCallback callback) = 0;
  virtual void Close() = 0;
  virtual void Hook(TrafficObserver preSend, TrafficObserver preReceive) = 0;
};

}  // namespace quillmoor::wire
