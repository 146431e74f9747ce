#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/io/sockets/kcp.hpp"
#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

/// A KCP conversation with the game's settings, as both a client and a server's peer drive it. The I/O thread pushes
/// datagrams; one other thread does everything else.
class KcpChannel {
 public:
  /// The buffer is freed when the update ends, unless the handler leaks it from the frame.
  using Handler = std::function<void(const Bytes&)>;
  /// Called once, when the other end has first proven its address.
  using ProvenHandler = std::function<void()>;
  /// Times the silence of the other end, which a step of the wall clock must not shorten or lengthen.
  using Clock = std::chrono::steady_clock;

  /// Hears what the other end says, as the handlers do. A server keeps thousands of channels, so its peers hear their
  /// own rather than keep two functions each.
  class Listener {
   public:
    /// Every whole message, as `Handler`. It may destroy the channel.
    virtual void OnMessage(const Bytes& message) = 0;
    /// As `ProvenHandler`.
    virtual void OnProvenAddress() {}

   protected:
    ~Listener() = default;
  };

  static constexpr uint32_t kConversation = 123;
  static constexpr size_t kClientMtu = 576;
  static constexpr size_t kDatagramBufferSize = 8192;

  KcpChannel(uint32_t conversation, size_t mtu, Kcp::Output output, Handler handler, ProvenHandler proven = {});
  /// The listener must outlive the channel.
  KcpChannel(uint32_t conversation, size_t mtu, Kcp::Output output, Listener& listener);
  ~KcpChannel();

  /// The low 32 bits of the milliseconds since 1970.
  static uint32_t iclock();

  /// Takes over a pooled buffer that holds one datagram, which arrived at `arrivedAt` on the clock of `iclock`. Any
  /// thread. Beyond `kMostWaiting` datagrams in one update, or `kMostWaitingInProof` bytes while the other end of a
  /// conversation that it opened has yet to prove its address, the rest are dropped as a line would: KCP sends their
  /// content again.
  void Push(Bytes datagram) { Push(std::move(datagram), iclock()); }
  void Push(Bytes datagram, uint32_t arrivedAt);
  /// A message too large for KCP is logged and lost. Until the other end of a conversation that it opened has proven
  /// its address, the messages behind the first are held, within a few kilobytes; beyond them the oldest are dropped,
  /// with a warning.
  void Send(ByteView message);
  /// Delivers every complete message, then lets KCP send if there is reason to. The handler may destroy the channel:
  /// then this gives false. `now` is KCP's clock, that of `iclock`.
  bool Update(uint32_t now, Clock::time_point steadyNow = Clock::now());
  /// The messages sent that the other end has not acknowledged yet, in segments.
  size_t Unacknowledged() const { return kcp_.UnacknowledgedCount(); }
  /// Whether the other end has shown that it receives what is sent to its address. The proven handler runs right
  /// after the datagram that showed it, before the messages of that datagram are delivered. Until then, a channel that
  /// the other end opened delivers its messages only until the handler has queued one to send; the rest wait, and are
  /// delivered right after the proven handler.
  bool HasProvenAddress() const { return kcp_.HasProvenAddress(); }
  /// When a datagram last showed that the other end receives what is sent to its address, as the first one did that
  /// proved it. Anyone can send the others in its name, so only these tell that the other end is still there.
  std::optional<Clock::time_point> LastReceipt() const {
    return receiptAt_ == kNever ? std::nullopt : std::optional(receiptAt_);
  }
  /// Whether a segment went unacknowledged for as many tries as KCP makes, to an end that has not proven its address.
  /// Nothing is sent or taken any more.
  bool HasGivenUp() const { return kcp_.IsDead(); }
  /// The smoothed round trip in milliseconds, 0 before it is first measured.
  uint32_t RoundTrip() const { return kcp_.RoundTrip(); }
  /// Whether something sent has waited longer than `longest` for its acknowledgement, and nothing at all has come from
  /// the other end meanwhile. A living peer answers long before, on any line that still carries a game. The wait is
  /// counted from the first update after a stall, since nothing could be sent again while updates stood still.
  bool HasGoneQuiet(Clock::time_point steadyNow, Clock::duration longest) const;

  static constexpr size_t kMostWaiting = 1024;
  /// Of the datagrams that wait for an update, each counted with its buffer and the room that it takes besides. It is
  /// more than KCP keeps for the reader of such an end, so all that a real client sends before its proof still comes;
  /// but a stranger who floods the thousands of ends that it opened, while the thread that updates them lags, has each
  /// keep a few kilobytes rather than a thousand datagrams.
  static constexpr size_t kMostWaitingInProof = 8192;
  /// A longer time between two updates is a stall of the thread that drives the channel.
  static constexpr Clock::duration kStall = std::chrono::seconds(1);

 private:
  /// A datagram as it waits for the update that takes it.
  struct Arrival {
    Bytes datagram;
    uint32_t at;
  };

  /// Gives whether the channel is still there.
  bool Drain(uint32_t now, Clock::time_point steadyNow);
  /// When the datagram arrived, between the last update and this one: a time that is not, as that of a clock that was
  /// set or of a test's own clock, is taken to be `now`.
  uint32_t ArrivalTime(uint32_t at, uint32_t now) const;
  bool DeliverMessages(const bool& destroyed);
  bool ReportProof(const bool& destroyed);

  class Handlers;

  /// For the times that have not come yet: earlier than any other.
  static constexpr Clock::time_point kNever = Clock::time_point::min();

  Kcp kcp_;
  std::unique_ptr<Handlers> handlers_;  ///< The listener, when the channel was given functions.
  Listener* listener_;
  bool provenReported_ = false;
  bool needUpdate_ = true;  ///< Until the first update, and whenever something came or was queued since the last.
  bool draining_ = false;
  std::atomic<bool> datagramsPushed_ = false;  ///< Set with the lock held; cleared with it, when they are taken.
  uint32_t nextUpdateTime_ = 0;                ///< When KCP next has work, unless something comes or is queued.
  bool* destroyed_ = nullptr;                  ///< Set by the destructor while a drain runs.
  Clock::time_point heardAt_ = kNever;         ///< When KCP last took a datagram.
  Clock::time_point owedSince_ = kNever;       ///< When the oldest wait for an acknowledgement began, if one waits.
  Clock::time_point updatedAt_ = kNever;
  Clock::time_point resumedAt_ = kNever;  ///< The first update after the last stall.
  Clock::time_point receiptAt_ = kNever;  ///< When a datagram last showed that the other end receives at its address.

  /// Whether KCP awaits the proof, as the thread that drives the channel last saw it, for the producers.
  std::atomic<bool> awaitsProof_ = true;

  std::mutex queueMutex_;
  std::vector<Arrival> pushed_;  ///< The producers' side of the hand-over queue; swapped with `taken_` once an update.
  size_t pushedCost_ = 0;        ///< Of `pushed_`, as `kMostWaitingInProof` counts it.
  std::vector<Arrival> taken_;
};

}  // namespace quillmoor::wire
