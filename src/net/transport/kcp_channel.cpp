#include "net/transport/kcp_channel.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/contain.hpp"
#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {
namespace {

/// The room that a datagram waiting for an update takes besides its buffer, as `kMostWaitingInProof` counts it.
constexpr size_t kWaitingCost = 64;

KcpSettings GameSettings(size_t mtu) {
  return {.mtu = mtu, .interval = 10, .fastResend = 2, .sendWindow = 256, .receiveWindow = 256};
}

}  // namespace

class KcpChannel::Handlers final : public Listener {
 public:
  Handlers(Handler handler, ProvenHandler proven) : handler_(std::move(handler)), proven_(std::move(proven)) {}

  // Copies, since the handler may destroy the channel, and these with it.
  void OnMessage(const Bytes& message) override {
    const Handler handler = handler_;
    handler(message);
  }
  void OnProvenAddress() override {
    if (!proven_) return;
    const ProvenHandler proven = proven_;
    proven();
  }

 private:
  const Handler handler_;
  const ProvenHandler proven_;
};

KcpChannel::KcpChannel(uint32_t conversation, size_t mtu, Kcp::Output output, Handler handler, ProvenHandler proven)
    : kcp_(conversation, GameSettings(mtu), std::move(output)),
      handlers_(std::make_unique<Handlers>(std::move(handler), std::move(proven))),
      listener_(handlers_.get()) {}

KcpChannel::KcpChannel(uint32_t conversation, size_t mtu, Kcp::Output output, Listener& listener)
    : kcp_(conversation, GameSettings(mtu), std::move(output)), listener_(&listener) {}

KcpChannel::~KcpChannel() {
  if (destroyed_) *destroyed_ = true;
  // A handler that destroys the channel leaves the rest of the drain's datagrams.
  for (const Arrival& arrival : pushed_) MemoryPool::Instance().Free(arrival.datagram);
  for (const Arrival& arrival : taken_) MemoryPool::Instance().Free(arrival.datagram);
}

uint32_t KcpChannel::iclock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::round<std::chrono::milliseconds>(now).count());
}

void KcpChannel::Push(Bytes datagram, uint32_t arrivedAt) {
  {
    const std::scoped_lock lock(queueMutex_);
    const size_t cost = kWaitingCost + datagram.Buffer().size();
    const bool fits = awaitsProof_.load(std::memory_order_relaxed) ? pushedCost_ + cost <= kMostWaitingInProof
                                                                   : pushed_.size() < kMostWaiting;
    if (fits) {
      pushedCost_ += cost;
      pushed_.push_back({std::move(datagram), arrivedAt});
      return datagramsPushed_.store(true, std::memory_order_release);
    }
  }
  MemoryPool::Instance().Free(datagram);
}

void KcpChannel::Send(ByteView message) {
  const uint16_t dropped = kcp_.DroppedCount();
  if (!kcp_.Send(message)) Log::Error("[Wire]message of {0} bytes is too large for KCP, not sent", message.size());
  awaitsProof_.store(kcp_.AwaitsProof(), std::memory_order_relaxed);
  if (const auto count = static_cast<uint16_t>(kcp_.DroppedCount() - dropped); count > 0) {
    Log::Warning(
        "[Wire]dropped {0} message(s) held for a client whose address is not proven yet, beyond what it may hold",
        count);
  }
  needUpdate_ = true;
}

bool KcpChannel::Update(uint32_t now, Clock::time_point steadyNow) {
  if (updatedAt_ != kNever && steadyNow - updatedAt_ > kStall) resumedAt_ = steadyNow;
  if (!Drain(now, steadyNow)) return false;
  updatedAt_ = steadyNow;
  if (Unacknowledged() == 0) {
    owedSince_ = kNever;
  } else if (owedSince_ == kNever) {
    owedSince_ = steadyNow;
  }
  // The difference is signed, since the clock wraps.
  if (!needUpdate_ && static_cast<int32_t>(now - nextUpdateTime_) < 0) return true;
  kcp_.Update(now);
  nextUpdateTime_ = kcp_.Check(now);
  needUpdate_ = false;
  return true;
}

bool KcpChannel::HasGoneQuiet(Clock::time_point steadyNow, Clock::duration longest) const {
  if (owedSince_ == kNever) return false;
  return steadyNow - std::max({owedSince_, heardAt_, resumedAt_}) > longest;
}

uint32_t KcpChannel::ArrivalTime(uint32_t at, uint32_t now) const {
  if (updatedAt_ == kNever) return now;
  const auto since = static_cast<int32_t>(at - kcp_.LastUpdate()), until = static_cast<int32_t>(now - at);
  return since >= 0 && until >= 0 ? at : now;
}

bool KcpChannel::Drain(uint32_t now, Clock::time_point steadyNow) {
  if (draining_) return true;  // A handler is updating its own client.
  // A server updates thousands of peers in a loop, most of which have heard nothing.
  if (!datagramsPushed_.load(std::memory_order_acquire)) return true;
  {
    const std::scoped_lock lock(queueMutex_);
    pushed_.swap(taken_);
    pushedCost_ = 0;
    datagramsPushed_.store(false, std::memory_order_relaxed);
  }

  draining_ = true;
  bool destroyed = false;
  destroyed_ = &destroyed;
  const BufferFrame frame;
  for (Arrival& arrival : taken_) {
    if (kcp_.Input(arrival.datagram, ArrivalTime(arrival.at, now)) == Kcp::InputResult::Accepted) heardAt_ = steadyNow;
    if (kcp_.ShowedReceipt()) receiptAt_ = steadyNow;
    MemoryPool::Instance().Free(std::exchange(arrival.datagram, {}));
    needUpdate_ = true;
    if (!ReportProof(destroyed) || !DeliverMessages(destroyed)) return false;
  }
  taken_.clear();
  awaitsProof_.store(kcp_.AwaitsProof(), std::memory_order_relaxed);
  // A stranger may open thousands of conversations, each with one datagram.
  if (!kcp_.HasProvenAddress()) std::vector<Arrival>().swap(taken_);
  draining_ = false;
  destroyed_ = nullptr;
  return true;
}

// A server's peer may carry the message that needs the proof in the same datagram as the acknowledgement that gives it.
bool KcpChannel::ReportProof(const bool& destroyed) {
  if (provenReported_ || !kcp_.HasProvenAddress()) return true;
  provenReported_ = true;
  Contain([this] { listener_->OnProvenAddress(); });
  return !destroyed;
}

// Until its address is proven, a client may be a stranger who never sees the answers: of what it sends, only what comes
// before the first answer is served, and the rest waits for the proof.
bool KcpChannel::DeliverMessages(const bool& destroyed) {
  while (!(kcp_.AwaitsProof() && kcp_.HasQueued())) {
    const auto size = kcp_.PeekSize();
    if (!size) break;
    const Bytes message = MemoryPool::Instance().Alloc(*size);
    kcp_.Receive(message.Span());
    if (*size == 0) continue;  // It would read as a disconnect.
    Contain([&] { listener_->OnMessage(message); });
    if (destroyed) return false;
  }
  return true;
}

}  // namespace quillmoor::wire
