#include "engine/io/sockets/kcp.hpp"

#include <sys/random.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr size_t kMaxFragments = 255;
constexpr int32_t kMinTimeout = 30;
constexpr int32_t kMaxTimeout = 60'000;
constexpr uint32_t kMaxFastResends = 5;
/// A closed window is probed with data, first after a time-out and then ever more rarely, but never so rarely that an
/// open one would go unnoticed for long.
constexpr uint32_t kMaxProbeWait = 1'000;
constexpr int32_t kClockJump = 10'000;  ///< A flush time further away than this means that the clock was set.
/// What an end that the other one opened keeps in order for its reader until the other end has proven its address, and
/// half of it for what came behind a gap: far more than the first messages of any client. Each piece counts as its data
/// and the room it takes besides.
constexpr size_t kMostHeldUnproven = 4096;
constexpr size_t kPieceCost = 64;
/// An end that awaits its proof sends at most this many times the bytes that it took in.
constexpr uint32_t kBudgetFactor = 3;
/// The acknowledgements that an end awaiting its proof keeps for the first flush after it: more than the pieces that
/// it holds. Past them, a segment goes unacknowledged, and its sender sends it again.
constexpr size_t kMostOwedUnproven = kMostHeldUnproven / kPieceCost;

size_t CostOf(const auto& pieces) {
  size_t cost = 0;
  for (const auto& piece : pieces) cost += kPieceCost + piece.data.size();
  return cost;
}

/// How far `a` is ahead of `b`, for serials and times that wrap.
int32_t Ahead(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

bool ClockJumped(int32_t difference) { return difference >= kClockJump || difference < -kClockJump; }

template <class T>
T Take(std::span<const uint8_t>& bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= uint32_t{bytes[i]} << (8 * i);
  bytes = bytes.subspan(sizeof(T));
  return static_cast<T>(value);
}

template <class T>
void Put(std::vector<uint8_t>& bytes, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

/// Unpredictable to anyone who sees only what this process sends.
uint32_t RandomStampOffset() {
  uint32_t offset = 0;
  if (getrandom(&offset, sizeof offset, 0) == sizeof offset) return offset;
  return std::random_device{}();
}

}  // namespace

Kcp::Kcp(uint32_t conversation, const KcpSettings& settings, Output output)
    : conversation_(conversation),
      stampOffset_(settings.stampOffset ? *settings.stampOffset : RandomStampOffset()),
      settings_{settings.mtu,        settings.interval,      settings.fastResend,
                settings.sendWindow, settings.receiveWindow, settings.deadLink},
      output_(std::move(output)) {
  if (settings.mtu <= kHeadSize) throw std::invalid_argument("A KCP datagram needs room beyond its head");
}

std::vector<uint8_t> Kcp::CopyData(std::span<const uint8_t> data) {
  std::vector<uint8_t> copy;
  if (!spareData_.empty()) {
    copy = std::move(spareData_.back());
    spareData_.pop_back();
  }
  copy.assign(data.begin(), data.end());
  return copy;
}

void Kcp::Recycle(std::vector<uint8_t>& data) {
  if (spareData_.size() < settings_.sendWindow) spareData_.push_back(std::move(data));
}

bool Kcp::Send(std::span<const uint8_t> message) {
  if (nextToReceive_ == 0 && early_.empty() && arrived_.empty()) spokeFirst_ = true;
  const size_t room = settings_.mtu - kHeadSize;
  const size_t count = std::max<size_t>(1, (message.size() + room - 1) / room);
  // The reader needs the whole message inside its window, which is taken to be as large as ours.
  if (count > std::min<size_t>(kMaxFragments, settings_.receiveWindow)) return false;

  for (size_t left = count; left-- > 0;) {
    const auto piece = message.first(std::min(room, message.size()));
    Segment segment;
    segment.fragment = static_cast<uint8_t>(left);
    segment.data = CopyData(piece);
    waiting_.push_back(std::move(segment));
    message = message.subspan(piece.size());
  }
  if (AwaitsProof()) DropHeldBeyondBound();
  return true;
}

// A stranger can open ends by the thousand, log in on them, and so have a server relay its players' traffic to each.
void Kcp::DropHeldBeyondBound() {
  // The first message is what goes before the proof; its first segment may be in flight.
  size_t held = 0;
  if (nextToSend_ == 0) {
    held = size_t{waiting_.front().fragment} + 1;
  } else if (!inFlight_.empty() && inFlight_.front().serial == 0) {
    held = inFlight_.front().fragment;
  }
  size_t cost = 0;
  for (size_t i = held; i < waiting_.size(); ++i) cost += kPieceCost + waiting_[i].data.size();
  while (cost > kMostHeldUnproven) {
    const size_t count = size_t{waiting_[held].fragment} + 1;
    for (size_t i = 0; i < count; ++i) {
      cost -= kPieceCost + waiting_[held].data.size();
      Recycle(waiting_[held].data);
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(held));
    }
    ++dropped_;
  }
}

Kcp::InputResult Kcp::Input(std::span<const uint8_t> datagram, uint32_t now) {
  // An end given up was never answered where it sent: what comes now is a stranger's, or too late to prove anything.
  if (dead_) {
    showedReceipt_ = false;
    return Inspect(datagram, conversation_).result;
  }
  const Judgement judgement = Judge(datagram);
  showedReceipt_ = judgement == Judgement::Receipt;
  // Anyone who knows the other end's address can guess in its name, so a wrong guess must cost the guesser alone.
  if (judgement == Judgement::Stranger) return Inspect(datagram, conversation_).result;
  budget_ = static_cast<uint32_t>(std::min<uint64_t>(budget_ + uint64_t{kBudgetFactor} * datagram.size(), UINT32_MAX));
  if (datagram.size() < kHeadSize) return InputResult::TooShort;
  if (showedReceipt_) {
    provenAddress_ = true;
    MeasureRoundTrips(datagram, now);
  }

  std::optional<uint32_t> newestAcknowledged;
  while (datagram.size() >= kHeadSize) {
    Arrival arrival;
    if (const auto result = TakeArrival(datagram, conversation_, arrival); result != InputResult::Accepted) {
      return result;
    }
    const Head& head = arrival.head;
    TakeWindow(arrival.window, now);
    // Only a datagram that shows receipt takes segments off, before the other end has proven its address and after: a
    // forger knows the serials, or can guess them, but not the stamps, and would otherwise have segments dropped that
    // the other end never had. A real peer whose echo was lost is sent the segment again, to echo that; were the
    // segment taken off by a later "first missing" instead, nothing might be left in flight to echo.
    if (showedReceipt_) AcknowledgeBefore(arrival.firstMissing);
    switch (head.command) {
      case Command::Data: AcceptData(head, arrival.data); break;
      case Command::Ack:
        if (!showedReceipt_) break;
        AcceptAck(head);
        if (!newestAcknowledged || Ahead(head.serial, *newestAcknowledged) > 0) newestAcknowledged = head.serial;
        break;
      case Command::AskWindow: mustTellWindow_ = true; break;
      case Command::TellWindow: break;
    }
  }
  if (newestAcknowledged) CountOvertaken(*newestAcknowledged);
  return InputResult::Accepted;
}

Kcp::Inspection Kcp::Inspect(std::span<const uint8_t> datagram, uint32_t conversation) {
  if (datagram.size() < kHeadSize) return {InputResult::TooShort};
  Inspection inspection{InputResult::Accepted};
  while (datagram.size() >= kHeadSize) {
    Arrival arrival;
    inspection.result = TakeArrival(datagram, conversation, arrival);
    if (inspection.result != InputResult::Accepted) return {inspection.result};
    if (arrival.head.command == Command::Data && arrival.head.serial == 0) inspection.opens = true;
  }
  return inspection;
}

Kcp::InputResult Kcp::TakeArrival(std::span<const uint8_t>& datagram, uint32_t conversation, Arrival& arrival) {
  if (Take<uint32_t>(datagram) != conversation) return InputResult::ForeignConversation;
  arrival.head.command = Take<Command>(datagram);
  arrival.head.fragment = Take<uint8_t>(datagram);
  arrival.window = Take<uint16_t>(datagram);
  arrival.head.time = Take<uint32_t>(datagram);
  arrival.head.serial = Take<uint32_t>(datagram);
  arrival.firstMissing = Take<uint32_t>(datagram);
  const auto length = Take<uint32_t>(datagram);
  if (length > datagram.size()) return InputResult::Truncated;
  if (arrival.head.command < Command::Data || arrival.head.command > Command::TellWindow) {
    return InputResult::UnknownCommand;
  }
  arrival.data = datagram.first(length);
  datagram = datagram.subspan(length);
  return InputResult::Accepted;
}

// A forger that cannot receive at the address it gives knows the serials, which start at 0, but not the stamps. The
// whole datagram is judged against what was in flight before it: its own "first missing" fields would otherwise remove
// the segment that an acknowledgement further on echoes. An end of an older conversation at the same address, or a
// forger, acknowledges serials that this end never sent.
//
// An end that the other opened judges only the first acknowledgement that names a segment in flight, so that a
// datagram is one guess however many it holds. Before the proof there is one segment in flight, which carries one
// stamp, so a wrong one is a guess, or an echo that the other end's older conversation on the same endpoint was owed:
// the datagram is dropped whole, and the end goes on as if it had never come. Were the end given up instead, a stranger
// could keep a player from ever logging in by guessing in its name while each answer is on its way.
Kcp::Judgement Kcp::Judge(std::span<const uint8_t> datagram) const {
  bool echoed = false, judged = false, saysTooMuch = false;
  while (datagram.size() >= kHeadSize) {
    Arrival arrival;
    if (TakeArrival(datagram, conversation_, arrival) != InputResult::Accepted) break;
    if (Ahead(arrival.firstMissing, nextToSend_) > 0) saysTooMuch = true;
    if (arrival.head.command != Command::Ack || judged) continue;
    const Segment* segment = FindInFlight(arrival.head.serial);
    if (!segment) continue;
    const bool echoes = EchoesStamp(*segment, arrival.head);
    if (!spokeFirst_) {
      judged = true;
      if (!echoes && !provenAddress_) return Judgement::Stranger;
    }
    echoed = echoed || echoes;
  }
  return echoed && !saysTooMuch ? Judgement::Receipt : Judgement::Nothing;
}

const Kcp::Segment* Kcp::FindInFlight(uint32_t serial) const {
  if (inFlight_.empty()) return nullptr;
  // By serial: every datagram of the other end is looked at, and each may hold dozens of acknowledgements.
  const uint32_t oldest = inFlight_.front().serial;
  const auto segment = std::ranges::lower_bound(inFlight_, Ahead(serial, oldest), {},
                                                [oldest](const Segment& each) { return Ahead(each.serial, oldest); });
  if (segment == inFlight_.end() || segment->serial != serial || segment->transmissions == 0) return nullptr;
  return &*segment;
}

// Only a stamp that was sent counts: any time between the first and the last send would leave a forger one chance in a
// few hundred thousand with each acknowledgement, and a datagram holds many. A peer echoes the copy that it received,
// which on a lossy line may be any of the latest.
bool Kcp::EchoesStamp(const Segment& segment, const Head& ack) const {
  return std::ranges::find(segment.stamps, ack.time - stampOffset_) != segment.stamps.end();
}

// An acknowledgement of serial k comes with k + 1 as the first missing serial, which takes k off before the
// acknowledgement is looked at, so the round trips are measured first, against what was in flight before the datagram.
// Only an echo of a stamp that was sent measures, and only to the send that carried it: one that may answer a resend
// with the first stamp, before the proof, would measure to the first send, and is left out.
void Kcp::MeasureRoundTrips(std::span<const uint8_t> datagram, uint32_t arrivedAt) {
  while (datagram.size() >= kHeadSize) {
    Arrival arrival;
    if (TakeArrival(datagram, conversation_, arrival) != InputResult::Accepted) return;
    if (arrival.head.command != Command::Ack) continue;
    const Segment* segment = FindInFlight(arrival.head.serial);
    if (!segment || !EchoesStamp(*segment, arrival.head)) continue;
    const uint32_t sentAt = arrival.head.time - stampOffset_;
    if (segment->firstStampResent && sentAt == segment->firstSentAt) continue;
    if (const int32_t sample = Ahead(arrivedAt, sentAt); sample >= 0) MeasureRoundTrip(std::min(sample, kMaxTimeout));
  }
}

// Anyone can tell a window in the other end's name, and one of 0 would stall what goes there: only a datagram that
// shows receipt tells it. The opening of a closed window is told in a window update, which shows none, so the end
// probes with data; such an update brings the probe forward.
void Kcp::TakeWindow(uint32_t window, uint32_t now) {
  if (!showedReceipt_) {
    if (provenAddress_ && remoteWindow_ == 0 && window > 0) probeAt_ = now;
    return;
  }
  if (window == 0 && remoteWindow_ != 0) {
    probeWait_ = std::min(timeout_, kMaxProbeWait);
    probeAt_ = now + probeWait_;
  }
  remoteWindow_ = window;
}

void Kcp::AcknowledgeBefore(uint32_t serial) {
  while (!inFlight_.empty() && Ahead(serial, inFlight_.front().serial) > 0) {
    Recycle(inFlight_.front().data);
    inFlight_.pop_front();
  }
}

void Kcp::AcceptAck(const Head& head) {
  const auto segment = std::ranges::find(inFlight_, head.serial, &Segment::serial);
  if (segment == inFlight_.end()) return;
  Recycle(segment->data);
  inFlight_.erase(segment);
}

void Kcp::CountOvertaken(uint32_t newestAcknowledged) {
  if (Ahead(newestAcknowledged, nextToSend_) >= 0) return;
  for (Segment& segment : inFlight_) {
    if (Ahead(newestAcknowledged, segment.serial) <= 0) break;
    if (segment.overtaken < UINT16_MAX) ++segment.overtaken;
  }
}

void Kcp::MeasureRoundTrip(int32_t sample) {
  if (roundTrip_ == 0) {
    roundTrip_ = sample;
    roundTripSpread_ = sample / 2;
  } else {
    roundTripSpread_ = (3 * roundTripSpread_ + std::abs(sample - roundTrip_)) / 4;
    roundTrip_ = std::max(1, (7 * roundTrip_ + sample) / 8);
  }
  const int32_t margin = std::max(static_cast<int32_t>(settings_.interval), 4 * roundTripSpread_);
  timeout_ = static_cast<uint32_t>(std::clamp(roundTrip_ + margin, kMinTimeout, kMaxTimeout));
}

void Kcp::AcceptData(const Head& head, std::span<const uint8_t> data) {
  const int32_t ahead = Ahead(head.serial, nextToReceive_);
  if (ahead >= static_cast<int32_t>(settings_.receiveWindow)) return;
  // An end that opened the conversation waits for the other end's first segment before it takes any behind it: what
  // comes before may be a resend from an older conversation between the same endpoints, with serials of the same
  // numbers, which would stand in for this one's. Unacknowledged, a segment of this one is sent again.
  if (spokeFirst_ && nextToReceive_ == 0 && ahead > 0) return;
  if (ahead >= 0 && !HasRoomToHold(ahead == 0, data.size())) return;  // Unacknowledged: a real peer sends it again.

  // A duplicate is acknowledged again, since the first acknowledgement may be what was lost.
  Owe({.command = Command::Ack, .time = head.time, .serial = head.serial});
  if (ahead < 0) return;

  // What comes in order needs no place among the early ones.
  if (ahead == 0 && early_.empty() && arrived_.size() < settings_.receiveWindow) {
    arrived_.push_back({CopyData(data), head.serial, head.fragment});
    ++nextToReceive_;
    return;
  }
  const auto distance = [this](const Piece& early) { return Ahead(early.serial, nextToReceive_); };
  const auto place = std::ranges::lower_bound(early_, ahead, {}, distance);
  if (place != early_.end() && place->serial == head.serial) return;
  early_.insert(place, {CopyData(data), head.serial, head.fragment});
  PromoteArrived();
}

// Until the proof, an acknowledgement is kept for the first flush after it, once for each serial, with the stamp of the
// latest arrival, as the other end's latest send would be echoed.
void Kcp::Owe(const Head& ack) {
  if (!AwaitsProof()) {
    acks_.push_back(ack);
    return;
  }
  const auto owed = std::ranges::find(acks_, ack.serial, &Head::serial);
  if (owed != acks_.end()) {
    owed->time = ack.time;
  } else if (acks_.size() < kMostOwedUnproven) {
    acks_.push_back(ack);
  }
}

// A stranger could otherwise fill an end that it opened in the name of an address with pieces of messages that never
// become whole, and do so for thousands of addresses. What came behind a gap has a share of its own, so that it never
// keeps out the piece that fills the gap. An end that spoke first, as a client's does, is not limited: what it asked
// for may be larger.
bool Kcp::HasRoomToHold(bool inOrder, size_t size) const {
  if (provenAddress_ || spokeFirst_) return true;
  if (inOrder) return CostOf(arrived_) + kPieceCost + size <= kMostHeldUnproven;
  return CostOf(early_) + kPieceCost + size <= kMostHeldUnproven / 2;
}

void Kcp::PromoteArrived() {
  while (!early_.empty() && early_.front().serial == nextToReceive_ && arrived_.size() < settings_.receiveWindow) {
    arrived_.push_back(std::move(early_.front()));
    early_.pop_front();
    ++nextToReceive_;
  }
}

std::optional<size_t> Kcp::PeekSize() const {
  if (arrived_.empty() || arrived_.size() <= arrived_.front().fragment) return std::nullopt;
  size_t size = 0;
  for (size_t i = 0; i <= arrived_.front().fragment; ++i) size += arrived_[i].data.size();
  return size;
}

std::optional<size_t> Kcp::Receive(std::span<uint8_t> target) {
  const auto size = PeekSize();
  if (!size || *size > target.size()) return std::nullopt;

  const bool windowWasClosed = arrived_.size() >= settings_.receiveWindow;
  auto out = target.begin();
  for (int left = arrived_.front().fragment; left >= 0; --left) {
    out = std::ranges::copy(arrived_.front().data, out).out;
    Recycle(arrived_.front().data);
    arrived_.pop_front();
  }
  PromoteArrived();
  if (windowWasClosed && arrived_.size() < settings_.receiveWindow) mustTellWindow_ = true;
  return size;
}

void Kcp::Update(uint32_t now) {
  if (dead_) return;
  now_ = now;
  if (!flushAt_ || ClockJumped(Ahead(now, *flushAt_))) flushAt_ = now;
  if (Ahead(now, *flushAt_) < 0) return;

  *flushAt_ += settings_.interval;
  if (Ahead(now, *flushAt_) >= 0) flushAt_ = now + settings_.interval;
  if (AwaitsProof()) {
    FlushAwaitingProof();
  } else {
    Flush();
  }
  if (!provenAddress_) ReleaseRoom();
}

// An end whose address is not proven may be one of thousands that a stranger opened, and says little until it is.
void Kcp::ReleaseRoom() {
  waiting_.Release();
  early_.Release();
  arrived_.Release();
  if (acks_.empty()) std::vector<Head>().swap(acks_);
  std::vector<uint8_t>().swap(datagram_);
  std::vector<std::vector<uint8_t>>().swap(spareData_);
}

uint32_t Kcp::Check(uint32_t now) const {
  if (dead_) return now + kMaxTimeout;
  if (!flushAt_) return now;
  const int32_t late = Ahead(now, *flushAt_);
  if (late >= 0 || ClockJumped(late)) return now;

  // Between flushes there is work only for a timer: a server with thousands of idle peers would otherwise flush
  // each of them a hundred times a second for nothing.
  if (AwaitsProof()) {
    if (inFlight_.empty()) return nextToSend_ == 0 && !waiting_.empty() ? *flushAt_ : now + kMaxTimeout;
    // A try beyond the budget waits for the other end to send again.
    const Segment& segment = inFlight_.front();
    const bool fits = kHeadSize + segment.data.size() <= budget_;
    if (!segment.sent || (segment.heldBack && fits)) return *flushAt_;
    return Ahead(segment.resendAt, *flushAt_) < 0 ? *flushAt_ : segment.resendAt;
  }
  const bool windowHasRoom = nextToSend_ - (inFlight_.empty() ? nextToSend_ : inFlight_.front().serial) <
                             std::min(settings_.sendWindow, remoteWindow_);
  if (!acks_.empty() || mustTellWindow_ || (!waiting_.empty() && windowHasRoom)) return *flushAt_;

  uint32_t next = now + kMaxTimeout;
  const auto sooner = [&next](uint32_t time) {
    if (Ahead(time, next) < 0) next = time;
  };
  if (remoteWindow_ == 0 && inFlight_.empty() && !waiting_.empty()) sooner(probeAt_);
  for (const Segment& segment : inFlight_) {
    sooner(segment.sent && !IsDueForFastResend(segment) ? segment.resendAt : *flushAt_);
  }
  return Ahead(next, *flushAt_) < 0 ? *flushAt_ : next;
}

void Kcp::Flush() {
  for (const Head& ack : acks_) Write(ack);
  acks_.clear();
  if (std::exchange(mustTellWindow_, false)) Write({.command = Command::TellWindow});

  ProbeClosedWindow();
  FillSendWindow();
  for (Segment& segment : inFlight_) {
    if (TakeTurnToSend(segment)) {
      Write({Command::Data, segment.fragment, segment.stamps[segment.latestStamp] + stampOffset_, segment.serial},
            segment.data);
    } else if (dead_) {
      // Nothing more goes to an end that may never have been there: it could be a stranger's forged address.
      datagram_.clear();
      return;
    }
  }
  SendDatagram();
}

// What goes to an address that may be anyone's is one segment, and no more than three times what came from there. The
// other end's resends bring more: nothing acknowledges them until the proof. A try that the budget holds back still
// counts towards giving up, and goes as soon as the other end has sent again.
void Kcp::FlushAwaitingProof() {
  if (nextToSend_ == 0 && !waiting_.empty()) MoveIntoFlight();
  if (inFlight_.empty()) return;
  Segment& segment = inFlight_.front();
  const bool due = IsDueToSend(segment);
  if (!due && !segment.heldBack) return;
  const uint32_t budget = budget_;
  bool fits = kHeadSize + segment.data.size() <= budget;
  if (!segment.sent && !fits) {
    // The first send is cut to fit, so that the other end can prove its address at once.
    if (budget <= kHeadSize || !CutFirstSegment(budget - kHeadSize)) return;
    fits = true;
  }
  if (due && !TakeTurnToSend(segment)) return;
  segment.heldBack = !fits;
  if (!fits) return;
  // Only a copy that went makes an echo of the first stamp ambiguous; a try held back for good leaves it a sample.
  if (segment.transmissions > 1) segment.firstStampResent = true;
  Write({Command::Data, segment.fragment, segment.firstSentAt + stampOffset_, segment.serial}, segment.data);
  SendDatagram();
}

bool Kcp::CutFirstSegment(size_t size) {
  Segment& first = inFlight_.front();
  const size_t room = settings_.mtu - kHeadSize;
  const size_t following = first.fragment;
  std::vector<uint8_t> rest(first.data.begin() + static_cast<std::ptrdiff_t>(size), first.data.end());
  for (size_t i = 0; i < following; ++i) rest.insert(rest.end(), waiting_[i].data.begin(), waiting_[i].data.end());
  const size_t count = (rest.size() + room - 1) / room;
  if (count + 1 > std::min<size_t>(kMaxFragments, settings_.receiveWindow)) return false;

  for (size_t i = 0; i < following; ++i) {
    Recycle(waiting_.front().data);
    waiting_.pop_front();
  }
  first.data.resize(size);
  first.fragment = static_cast<uint8_t>(count);
  std::span<const uint8_t> left = rest;
  for (size_t i = 0; i < count; ++i) {
    const auto piece = left.first(std::min(room, left.size()));
    Segment segment;
    segment.fragment = static_cast<uint8_t>(count - 1 - i);
    segment.data = CopyData(piece);
    waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(i), std::move(segment));
    left = left.subspan(piece.size());
  }
  return true;
}

// A window that a datagram showing receipt told closed is asked about with data: the other end acknowledges a segment
// inside its window even while its reader is behind, with the window that it has then.
void Kcp::ProbeClosedWindow() {
  if (remoteWindow_ != 0 || !inFlight_.empty() || waiting_.empty() || Ahead(now_, probeAt_) < 0) return;
  MoveIntoFlight();
  probeWait_ = std::min(2 * std::max(probeWait_, 1u), kMaxProbeWait);
  probeAt_ = now_ + probeWait_;
}

void Kcp::FillSendWindow() {
  const uint32_t oldest = inFlight_.empty() ? nextToSend_ : inFlight_.front().serial;
  const uint32_t window = std::min(settings_.sendWindow, remoteWindow_);
  while (!waiting_.empty() && nextToSend_ - oldest < window) MoveIntoFlight();
}

void Kcp::MoveIntoFlight() {
  inFlight_.push_back(std::move(waiting_.front())).serial = nextToSend_++;
  waiting_.pop_front();
}

bool Kcp::IsDueToSend(const Segment& segment) const {
  return !segment.sent || HasTimedOut(segment) || IsDueForFastResend(segment);
}

bool Kcp::HasTimedOut(const Segment& segment) const {
  return Ahead(now_, segment.resendAt) >= 0 || Ahead(segment.resendAt, now_) > kMaxTimeout;
}

bool Kcp::TakeTurnToSend(Segment& segment) {
  if (!IsDueToSend(segment)) return false;
  // Before the proof every transmission carries the stamp of the first, so that the other end's echo of any of them
  // proves its address, and a forger has one stamp to guess.
  uint32_t stamp = now_;
  if (!segment.sent) {
    segment.sent = true;
    segment.timeout = timeout_;
    segment.firstSentAt = now_;
  } else {
    // An end that has shown that it is there is left to the silence limits of its owner: with a short round trip twenty
    // tries pass in three seconds, which a healthy line may go without an answer.
    if (!provenAddress_ && segment.transmissions >= settings_.deadLink) {
      dead_ = true;
      return false;
    }
    if (HasTimedOut(segment)) {
      segment.timeout = std::min<uint32_t>(segment.timeout + timeout_ / 2, kMaxTimeout);
    } else {
      ++segment.fastResends;
    }
    if (AwaitsProof()) stamp = segment.firstSentAt;
  }
  segment.overtaken = 0;
  segment.resendAt = now_ + segment.timeout;
  if (segment.transmissions == 0) {
    segment.stamps.fill(stamp);
  } else {
    segment.latestStamp = static_cast<uint8_t>((segment.latestStamp + 1) % kStampsKept);
    segment.stamps[segment.latestStamp] = stamp;
  }
  if (segment.transmissions < UINT16_MAX) ++segment.transmissions;
  return true;
}

bool Kcp::IsDueForFastResend(const Segment& segment) const {
  return settings_.fastResend > 0 && segment.overtaken >= settings_.fastResend && segment.fastResends < kMaxFastResends;
}

void Kcp::Write(const Head& head, std::span<const uint8_t> data) {
  if (datagram_.size() + kHeadSize + data.size() > settings_.mtu) SendDatagram();
  if (const size_t needed = datagram_.size() + kHeadSize + data.size(); needed > datagram_.capacity()) {
    datagram_.reserve(std::max(needed, std::min(settings_.mtu, 2 * datagram_.capacity())));
  }
  Put(datagram_, conversation_);
  Put(datagram_, head.command);
  Put(datagram_, head.fragment);
  Put(datagram_, static_cast<uint16_t>(settings_.receiveWindow - arrived_.size()));
  Put(datagram_, head.time);
  Put(datagram_, head.serial);
  Put(datagram_, FirstMissingToTell());
  Put(datagram_, static_cast<uint32_t>(data.size()));
  datagram_.insert(datagram_.end(), data.begin(), data.end());
}

// The first missing serial acknowledges all before it: until the proof, nothing is.
uint32_t Kcp::FirstMissingToTell() const { return AwaitsProof() ? 0 : nextToReceive_; }

void Kcp::SendDatagram() {
  if (datagram_.empty()) return;
  // The budget is checked before anything goes, whatever filled the datagram.
  if (AwaitsProof() && datagram_.size() > budget_) {
    datagram_.clear();
    return;
  }
  budget_ -= static_cast<uint32_t>(std::min<size_t>(datagram_.size(), budget_));
  output_(datagram_);
  datagram_.clear();
}

}  // namespace engine
