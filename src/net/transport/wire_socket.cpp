/*
 * Reads a socket's local port and passes byte counts to observers that may be replaced meanwhile.
 */
#include "net/transport/wire_socket.hpp"

#include "engine/io/sockets/datagram_socket.hpp"
#include "engine/io/sockets/stream_socket.hpp"

namespace quillmoor::wire {

int SystemSocket::LocalPort() const {
  if (!udp && !tcp) ThrowNullReference();
  return udp ? udp->LocalPort() : tcp->LocalPort();
}

void TrafficHooks::Set(TrafficObserver preSend, TrafficObserver preReceive) {
  const std::scoped_lock lock(mutex_);
  preSend_ = std::move(preSend);
  preReceive_ = std::move(preReceive);
}

void TrafficHooks::Notify(const TrafficObserver& observer, size_t count) const {
  // The observer is copied under the lock but called without it, so it may itself call Set without
  // a deadlock.
  std::unique_lock lock(mutex_);
  if (!observer) return;
  const TrafficObserver copy = observer;
  lock.unlock();
  copy(static_cast<int>(count));
}

}  // namespace quillmoor::wire
