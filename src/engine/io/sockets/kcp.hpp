#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/io/sockets/front_queue.hpp"

namespace engine {

struct KcpSettings {
  size_t mtu = 1400;             ///< Largest datagram sent, in bytes. Larger ones are still accepted.
  uint32_t interval = 10;        ///< Milliseconds between two flushes.
  uint32_t fastResend = 2;       ///< Resend a segment once this many later ones were acknowledged; 0 never does.
  uint32_t sendWindow = 32;      ///< Segments in flight.
  uint32_t receiveWindow = 128;  ///< Segments held for the reader.
  /// Tries at sending one segment after which an end that has not proven its address is given up. Before the proof, a
  /// try that the budget holds back counts too.
  uint32_t deadLink = 20;
  /// Added to the time stamps of this end's data segments, so that only an end that received them can echo them. None
  /// takes a random one; tests fix it.
  std::optional<uint32_t> stampOffset;
};

/// One end of a KCP conversation: reliable, ordered messages over datagrams that may be lost, doubled or reordered.
/// It always runs in no-delay mode and without a congestion window. It owns no socket and no clock, and belongs to one
/// thread. Times are milliseconds on a 32-bit clock that may wrap.
///
/// An end that the other one opened, as a server's is, may have been opened by a stranger in the name of any address,
/// so until the other end has proven that it receives there (`AwaitsProof`), the end says as little as will let it:
/// - it sends at most three times the bytes that it took in, and nothing but the first segment of the first message
///   queued, cut to what that allows where it must be; the other end's resends, which nothing acknowledges yet, bring
///   more;
/// - it sends no acknowledgements, no window and no questions about the other's: those owed go at the proof;
/// - the messages queued behind the first are held, within a few kilobytes, the oldest dropped beyond them;
/// - a datagram whose acknowledgement of the one segment sent does not echo its stamp is a stranger's guess, or a late
///   echo to an older conversation on the same endpoint, and changes nothing.
class Kcp {
 public:
  /// Sends one datagram. Called only from `Update`.
  using Output = std::function<void(std::span<const uint8_t>)>;

  enum class InputResult { Accepted, TooShort, ForeignConversation, Truncated, UnknownCommand };

  static constexpr size_t kHeadSize = 24;

  Kcp(uint32_t conversation, const KcpSettings& settings, Output output);

  /// Queues one message. Returns false, and queues nothing, when it is too large to fragment. While the end awaits its
  /// proof, it may drop older messages that it holds, or this one: see `DroppedCount`.
  [[nodiscard]] bool Send(std::span<const uint8_t> message);
  /// Takes one received datagram, which arrived at `now`: the round trip is measured to then. The segments in front of
  /// a refused one still count.
  InputResult Input(std::span<const uint8_t> datagram, uint32_t now);

  struct Inspection {
    InputResult result;
    bool opens = false;  ///< One of its segments is the first data of a conversation.
  };
  /// What `Input` would make of a datagram, without taking it; the whole of it is refused if any segment is.
  static Inspection Inspect(std::span<const uint8_t> datagram, uint32_t conversation);

  /// The size of the next message, once all of it has arrived.
  std::optional<size_t> PeekSize() const;
  /// Moves the next message into `target`. Returns its size, or none when there is no message or it does not fit.
  std::optional<size_t> Receive(std::span<uint8_t> target);

  /// Sends acknowledgements, new segments and retransmissions, at most once in each interval.
  void Update(uint32_t now);
  /// When `Update` next has work to do, unless something is sent or received before.
  uint32_t Check(uint32_t now) const;

  /// Segments that the peer has not acknowledged yet.
  size_t UnacknowledgedCount() const { return waiting_.size() + inFlight_.size(); }
  /// Whether a message was ever queued.
  bool HasQueued() const { return nextToSend_ != 0 || !waiting_.empty(); }
  /// The messages queued behind the first that were dropped while the end awaited its proof, since they passed what it
  /// holds for that. It wraps, far beyond what one `Send` drops.
  uint16_t DroppedCount() const { return dropped_; }

  /// Whether the other end has shown that it receives at its address: it echoed the time stamp of a segment that this
  /// end sent it, which it cannot guess. Once true, it stays true. Until then, acknowledgements count only in the
  /// datagram that shows it, and an end that the other one opened keeps at most a few kilobytes for its reader.
  bool HasProvenAddress() const { return provenAddress_; }
  /// Whether the other end opened the conversation and has not proven its address yet.
  bool AwaitsProof() const { return !provenAddress_ && !spokeFirst_; }
  /// Whether the last datagram taken showed so again, as the one that proved the address did. Anyone can send the
  /// others in the name of the other end, so only these show that it is still there.
  bool ShowedReceipt() const { return showedReceipt_; }
  /// The time of the last update.
  uint32_t LastUpdate() const { return now_; }
  /// Whether a segment was tried `deadLink` times on an end that has not proven its address. It sends nothing more, and
  /// takes nothing more: a real peer would have answered one of the tries.
  bool IsDead() const { return dead_; }
  /// The smoothed round trip in milliseconds, 0 before the first is measured.
  uint32_t RoundTrip() const { return static_cast<uint32_t>(roundTrip_); }

 private:
  enum class Command : uint8_t { Data = 81, Ack = 82, AskWindow = 83, TellWindow = 84 };

  struct Head {
    Command command{};
    uint8_t fragment = 0;  ///< How many more segments the message has.
    uint32_t time = 0;
    uint32_t serial = 0;
  };

  /// A segment received. A server keeps thousands of ends, so the small fields of a segment to send go in the room
  /// that these leave at their end.
  struct Piece {
    std::vector<uint8_t> data;
    uint32_t serial = 0;
    uint8_t fragment = 0;
  };

  /// The latest transmissions of a segment whose stamps are known again when echoed. A segment goes early at most five
  /// times in its life, and every other resend waits a time-out, which is longer than a round trip: of eight sends, at
  /// least two time-outs stand between the oldest kept and the latest, so that a copy forgotten went at least two round
  /// trips before the latest and its echo, were it still to come, is far overdue.
  static constexpr size_t kStampsKept = 8;

  /// A segment to send.
  struct Segment : Piece {
    bool sent = false;
    /// A try that the budget held back, before the proof: it goes once the other end sends again.
    bool heldBack = false;
    /// It went again with the stamp of its first send, before the proof: an echo of that stamp may answer any of them.
    bool firstStampResent = false;
    uint8_t fastResends = 0;
    uint8_t latestStamp = 0;     ///< Where the stamp of the latest transmission is in `stamps`.
    uint16_t overtaken = 0;      ///< Acknowledgements of later segments since this one was last sent, up to the most.
    uint16_t transmissions = 0;  ///< Up to the most.
    uint32_t timeout = 0;
    uint32_t resendAt = 0;
    // The stamps of its transmissions, on this end's clock, without the stamp offset. Before the proof, every one is
    // the first. The ring of the latest starts full of the first.
    uint32_t firstSentAt = 0;
    std::array<uint32_t, kStampsKept> stamps{};
  };

  /// A segment as it stands in a datagram.
  struct Arrival {
    Head head;
    uint16_t window = 0;
    uint32_t firstMissing = 0;
    std::span<const uint8_t> data;
  };

  /// Takes the next segment off the front of `datagram`.
  static InputResult TakeArrival(std::span<const uint8_t>& datagram, uint32_t conversation, Arrival& arrival);

  std::vector<uint8_t> CopyData(std::span<const uint8_t> data);
  void Recycle(std::vector<uint8_t>& data);

  enum class Judgement { Nothing, Receipt, Stranger };
  /// Whether the datagram echoes the stamp of a segment in flight, and acknowledges nothing that was never sent; or
  /// shows a stranger, to an end that awaits its proof.
  Judgement Judge(std::span<const uint8_t> datagram) const;
  const Segment* FindInFlight(uint32_t serial) const;
  bool EchoesStamp(const Segment& segment, const Head& ack) const;

  /// Measures the round trip to each send that an acknowledgement in the datagram echoes, before any is taken off.
  void MeasureRoundTrips(std::span<const uint8_t> datagram, uint32_t arrivedAt);
  void AcknowledgeBefore(uint32_t serial);
  void AcceptAck(const Head& head);
  void CountOvertaken(uint32_t newestAcknowledged);
  void MeasureRoundTrip(int32_t sample);
  void AcceptData(const Head& head, std::span<const uint8_t> data);
  void Owe(const Head& ack);
  void TakeWindow(uint32_t window, uint32_t now);
  bool HasRoomToHold(bool inOrder, size_t size) const;
  void PromoteArrived();

  void Flush();
  void FlushAwaitingProof();
  /// Cuts the first segment, not sent yet, to `size` bytes, and fragments the rest of its message again behind it.
  bool CutFirstSegment(size_t size);
  /// While the end awaits its proof: drops the oldest messages held behind the first beyond what it may hold.
  void DropHeldBeyondBound();

  void ReleaseRoom();
  void ProbeClosedWindow();
  void FillSendWindow();
  void MoveIntoFlight();
  bool IsDueToSend(const Segment& segment) const;
  bool HasTimedOut(const Segment& segment) const;
  /// Gives false, and leaves the end dead, where the segment has gone as often as it may to an unproven end.
  bool TakeTurnToSend(Segment& segment);
  bool IsDueForFastResend(const Segment& segment) const;
  void Write(const Head& head, std::span<const uint8_t> data = {});
  uint32_t FirstMissingToTell() const;
  void SendDatagram();

  /// The settings that matter once the end runs. A server keeps thousands of ends.
  struct Tuning {
    size_t mtu;
    uint32_t interval, fastResend, sendWindow, receiveWindow, deadLink;
  };

  uint32_t conversation_;
  uint32_t stampOffset_;
  Tuning settings_;
  Output output_;

  // Each holds nothing on the heap until it is first needed, so that an end that is opened and soon given up costs
  // little: a stranger can make a server open them by the thousand.
  FrontQueue<Segment> waiting_;   ///< Not yet inside the send window.
  FrontQueue<Segment> inFlight_;  ///< By serial.
  FrontQueue<Piece> early_;       ///< Arrived behind a gap or a full queue, by serial.
  FrontQueue<Piece> arrived_;     ///< In order, for the reader.
  std::vector<Head> acks_;
  std::vector<uint8_t> datagram_;  ///< Grows up to the MTU as the datagrams need.
  std::vector<std::vector<uint8_t>> spareData_;

  uint32_t nextToSend_ = 0;
  uint32_t nextToReceive_ = 0;
  uint32_t remoteWindow_ = 128;  ///< As a datagram that showed receipt told it.
  uint32_t probeWait_ = 0;
  uint32_t probeAt_ = 0;
  /// What an end that awaits its proof may still send: three times the bytes taken in, less those sent.
  uint32_t budget_ = 0;

  uint32_t now_ = 0;
  std::optional<uint32_t> flushAt_;  ///< None until the first update.
  int32_t roundTrip_ = 0;
  int32_t roundTripSpread_ = 0;
  uint32_t timeout_ = 200;
  bool provenAddress_ = false;
  bool spokeFirst_ = false;  ///< It queued a message before anything came.
  bool dead_ = false;
  bool showedReceipt_ = false;
  bool mustTellWindow_ = false;
  uint16_t dropped_ = 0;  ///< Wraps.
};

}  // namespace engine
