#include "net/transport/kcp_channel.hpp"

#include <chrono>

#include "engine/core/contain.hpp"
#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {
namespace {

constexpr size_t kQueueCapacity = 256;

KcpSettings GameSettings(size_t mtu) {
  return {.mtu = mtu, .interval = 10, .fastResend = 2, .sendWindow = 256, .receiveWindow = 256};
}

}  // namespace

KcpChannel::KcpChannel(uint32_t conversation, size_t mtu, Kcp::Output output, Handler handler)
    : kcp_(conversation, GameSettings(mtu), std::move(output)), handler_(std::move(handler)) {
  pushed_.reserve(kQueueCapacity);
  taken_.reserve(kQueueCapacity);
}

KcpChannel::~KcpChannel() {
  if (destroyed_) *destroyed_ = true;
  // A handler that destroys the channel leaves the rest of the drain's datagrams.
  for (const Bytes& datagram : pushed_) MemoryPool::Instance().Free(datagram);
  for (const Bytes& datagram : taken_) MemoryPool::Instance().Free(datagram);
}

uint32_t KcpChannel::iclock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::round<std::chrono::milliseconds>(now).count());
}

void KcpChannel::Push(Bytes datagram) {
  const std::scoped_lock lock(queueMutex_);
  pushed_.push_back(std::move(datagram));
}

void KcpChannel::Send(ByteView message) {
  if (!kcp_.Send(message)) Log::Error("[Wire]message of {0} bytes is too large for KCP, not sent", message.size());
  needUpdate_ = true;
}

void KcpChannel::Update(uint32_t now) {
  if (!Drain()) return;
  // The difference is signed, since the clock wraps.
  if (!needUpdate_ && nextUpdateTime_ && static_cast<int32_t>(now - *nextUpdateTime_) < 0) return;
  kcp_.Update(now);
  nextUpdateTime_ = kcp_.Check(now);
  needUpdate_ = false;
}

bool KcpChannel::Drain() {
  if (draining_) return true;  // A handler is updating its own client.
  {
    const std::scoped_lock lock(queueMutex_);
    pushed_.swap(taken_);
  }

  draining_ = true;
  bool destroyed = false;
  destroyed_ = &destroyed;
  const BufferFrame frame;
  for (Bytes& datagram : taken_) {
    kcp_.Input(datagram);
    MemoryPool::Instance().Free(std::exchange(datagram, {}));
    needUpdate_ = true;
    if (!DeliverMessages(destroyed)) return false;
  }
  taken_.clear();
  draining_ = false;
  destroyed_ = nullptr;
  return true;
}

bool KcpChannel::DeliverMessages(const bool& destroyed) {
  while (const auto size = kcp_.PeekSize()) {
    const Bytes message = MemoryPool::Instance().Alloc(*size);
    kcp_.Receive(message.Span());
    if (*size == 0) continue;  // It would read as a disconnect.
    Contain([&message, handler = handler_] { handler(message); });
    if (destroyed) return false;
  }
  return true;
}

}  // namespace quillmoor::wire
