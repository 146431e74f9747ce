#include "engine/io/sockets/kcp.hpp"

#include <gmock/gmock.h>

#include "support/hex.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Kcp::InputResult;

/// The settings, with the time stamps of data segments left as they are unless a test says otherwise.
KcpSettings PlainStamps(KcpSettings settings) {
  if (!settings.stampOffset) settings.stampOffset = 0;
  return settings;
}

/// One end of conversation 123 that keeps what it sends.
struct End {
  explicit End(KcpSettings settings = {})
      : kcp(123, PlainStamps(settings),
            [this](std::span<const uint8_t> datagram) { sent.push_back(ToHex(datagram)); }) {}

  std::vector<std::string> Update(uint32_t time) {
    kcp.Update(now = time);
    return std::exchange(sent, {});
  }

  /// Datagrams that arrive at the time of the last update, unless `at` says otherwise.
  void Take(const std::vector<std::string>& datagrams, std::optional<uint32_t> at = {}) {
    for (const std::string& datagram : datagrams) EXPECT_EQ(kcp.Input(FromHex(datagram), at.value_or(now)), Accepted);
  }

  std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    while (const auto size = kcp.PeekSize()) {
      std::vector<uint8_t> message(*size);
      kcp.Receive(message);
      messages.push_back(ToHex(message));
    }
    return messages;
  }

  std::vector<std::string> sent;
  uint32_t now = 0;
  Kcp kcp;
};

std::string Spaced(std::string_view hex) { return ToHex(FromHex(hex)); }

/// A segment of conversation 123, as a peer or a forger would send it.
std::string Head(uint8_t command, uint32_t serial, uint32_t time, uint32_t firstMissing, std::string_view data = "",
                 uint16_t window = 256) {
  std::vector<uint8_t> bytes{123, 0, 0, 0, command, 0, static_cast<uint8_t>(window), static_cast<uint8_t>(window >> 8)};
  for (const uint32_t value : {time, serial, firstMissing, static_cast<uint32_t>(FromHex(data).size())}) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  return ToHex(bytes) + " " + std::string(data);
}

std::string Ack(uint32_t serial, uint32_t time, uint32_t firstMissing, uint16_t window = 256) {
  return Head(82, serial, time, firstMissing, "", window);
}

/// Has an end speak first, and the other end echo the stamp of its message at once.
void Prove(End& end, uint32_t now = 0) {
  ASSERT_TRUE(end.kcp.Send(FromHex("00")));
  end.Update(now);
  end.Take({Ack(0, now, 1)});
  ASSERT_TRUE(end.kcp.HasProvenAddress());
}

/// The serials that the datagrams acknowledge, in order.
std::vector<uint32_t> Acknowledged(const std::vector<std::string>& datagrams) {
  std::vector<uint32_t> serials;
  for (const std::string& hex : datagrams) {
    const std::vector<uint8_t> datagram = FromHex(hex);
    for (size_t at = 0; at + Kcp::kHeadSize <= datagram.size(); at += Kcp::kHeadSize + datagram[at + 20]) {
      if (datagram[at + 4] == 82) serials.push_back(datagram[at + 12]);
    }
  }
  return serials;
}

TEST(Kcp, FragmentsCountDownBehindLittleEndianHeads) {
  End sender({.mtu = 26});
  ASSERT_TRUE(sender.kcp.Send(FromHex("aa bb cc")));
  EXPECT_THAT(sender.Update(0x01020304),
              ElementsAre(Spaced("7b000000 51 01 8000 04030201 00000000 00000000 02000000 aabb"),
                          Spaced("7b000000 51 00 8000 04030201 01000000 00000000 01000000 cc")));
}

TEST(Kcp, ReordersDropsDuplicatesAndAcknowledgesEachArrival) {
  End receiver;
  const std::string first = "7b000000 51 01 8000 05000000 00000000 00000000 01000000 aa";
  const std::string second = "7b000000 51 00 8000 06000000 01000000 00000000 01000000 bb";
  receiver.Take({second});
  EXPECT_THAT(receiver.Messages(), IsEmpty());
  // It acknowledges nothing until the other end echoes what it sends.
  ASSERT_TRUE(receiver.kcp.Send(FromHex("00")));
  EXPECT_THAT(Acknowledged(receiver.Update(0)), IsEmpty());
  receiver.Take({Ack(0, 0, 0)});
  receiver.Take({first, first});
  EXPECT_THAT(receiver.Messages(), ElementsAre("aa bb"));
  EXPECT_THAT(receiver.Update(10), ElementsAre(Spaced("7b000000 52 00 8000 06000000 01000000 02000000 00000000"
                                                      "7b000000 52 00 8000 05000000 00000000 02000000 00000000"
                                                      "7b000000 52 00 8000 05000000 00000000 02000000 00000000")));
}

TEST(Kcp, RefusesBadSegmentsAndKeepsNothingBeyondTheWindow) {
  End end;
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 51"), 0), TooShort);
  EXPECT_EQ(end.kcp.Input(FromHex("7c000000 51 00 8000 00000000 00000000 00000000 00000000"), 0), ForeignConversation);
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 51 00 8000 00000000 00000000 00000000 ffffffff aa"), 0), Truncated);
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 55 00 8000 00000000 00000000 00000000 00000000"), 0), UnknownCommand);
  end.Take({"7b000000 51 00 8000 00000000 80000000 00000000 01000000 aa"});
  EXPECT_THAT(end.Update(0), IsEmpty());
}

TEST(Kcp, InspectionTakesNothingAndTellsTheFirstDataOfAConversation) {
  const std::string first = "7b000000 51 00 8000 00000000 00000000 00000000 01000000 aa";
  const std::string ack = "7b000000 52 00 8000 00000000 00000000 00000000 00000000";
  const struct {
    std::string datagram;
    Kcp::InputResult result;
    bool opens;
  } cases[] = {
      {first, Accepted, true},
      {ack + first, Accepted, true},
      {ack, Accepted, false},
      {"7b000000 51 00 8000 00000000 01000000 00000000 01000000 aa", Accepted, false},
      {first + "7b000000 55 00 8000 00000000 00000000 00000000 00000000", UnknownCommand, false},
      {first + "7b000000 51 00 8000 00000000 01000000 00000000 09000000 aa", Truncated, false},
      {"7c000000 51 00 8000 00000000 00000000 00000000 01000000 aa", ForeignConversation, false},
      {"7b000000 51", TooShort, false},
  };
  for (const auto& [datagram, result, opens] : cases) {
    const Kcp::Inspection inspection = Kcp::Inspect(FromHex(datagram), 123);
    EXPECT_EQ(inspection.result, result) << datagram;
    EXPECT_EQ(inspection.opens, opens) << datagram;
  }
}

/// A segment of conversation 123, as a peer would send it.
std::vector<uint8_t> Segment(uint8_t command, uint32_t serial, uint16_t window, size_t length = 0) {
  std::vector<uint8_t> bytes;
  for (const auto [value, size] : {std::pair<uint32_t, int>{123, 4},
                                   {command, 1},
                                   {0, 1},
                                   {window, 2},
                                   {0, 4},
                                   {serial, 4},
                                   {0, 4},
                                   {static_cast<uint32_t>(length), 4}}) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  bytes.resize(bytes.size() + length, 0xaa);
  return bytes;
}

// A server refuses what is longer than a client's MTU, so nothing that a client packs may be.
TEST(Kcp, NoDatagramIsLongerThanTheMtuWhateverItPacks) {
  End client({.mtu = 576, .sendWindow = 256, .receiveWindow = 256});
  size_t largest = 0, acknowledgementsAtOnce = 0, tells = 0;
  const auto measure = [&](uint32_t now) {
    for (const std::string& hex : client.Update(now)) {
      const std::vector<uint8_t> datagram = FromHex(hex);
      largest = std::max(largest, datagram.size());
      size_t acknowledgements = 0;
      for (size_t at = 0; at + Kcp::kHeadSize <= datagram.size(); at += Kcp::kHeadSize + datagram[at + 20]) {
        acknowledgements += datagram[at + 4] == 82;
        tells += datagram[at + 4] == 84;
      }
      acknowledgementsAtOnce = std::max(acknowledgementsAtOnce, acknowledgements);
    }
  };

  uint32_t now = 0;
  for (uint32_t serial = 0; serial < 300; ++serial) {
    // Data that is not read, window questions and every size of message, all between two updates.
    ASSERT_TRUE(client.kcp.Send(std::vector<uint8_t>(serial * 5 % 1700 + 1, 0x55)));
    std::vector<uint8_t> arrivals = Segment(81, serial, 256, serial % 7);
    const std::vector<uint8_t> ask = Segment(83, 0, 256);
    arrivals.insert(arrivals.end(), ask.begin(), ask.end());
    client.kcp.Input(arrivals, now);
    if (serial % 50 == 49) measure(now += 10);
  }
  for (int i = 0; i < 10; ++i) measure(now += 1000);

  EXPECT_LE(largest, 576u);
  EXPECT_GE(acknowledgementsAtOnce, 2u);
  EXPECT_GT(tells, 0u);
}

TEST(Kcp, AnEndWithNothingToSendIsDueOnlyWhenASegmentIsToGoAgain) {
  End end;
  ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
  EXPECT_THAT(end.Update(0), testing::SizeIs(1));
  EXPECT_EQ(end.kcp.Check(5), 200u);  // The first time-out.

  end.Take({"7b000000 52 00 8000 00000000 00000000 01000000 00000000"});
  EXPECT_THAT(end.Update(20), IsEmpty());
  EXPECT_EQ(end.kcp.Check(25), 25u + 60'000u);

  // An arrival is owed its acknowledgement at the next flush.
  end.Take({"7b000000 51 00 8000 00000000 00000000 00000000 01000000 bb"});
  EXPECT_EQ(end.kcp.Check(26), 30u);
}

TEST(Kcp, AcceptsSegmentsAboveItsOwnMtuAndRefusesMessagesItCannotFragment) {
  End small({.mtu = 25, .receiveWindow = 256});
  small.Take({"7b000000 51 00 8000 00000000 00000000 00000000 03000000 aabbcc"});
  EXPECT_THAT(small.Messages(), ElementsAre("aa bb cc"));
  EXPECT_FALSE(small.kcp.Send(std::vector<uint8_t>(256)));
  EXPECT_EQ(small.kcp.UnacknowledgedCount(), 0u);
  EXPECT_TRUE(small.kcp.Send(std::vector<uint8_t>(255)));
}

TEST(Kcp, ResendsAfterTheTimeOutAcrossAWrapOfTheClock) {
  End sender;
  ASSERT_TRUE(sender.kcp.Send(FromHex("aa")));
  EXPECT_EQ(sender.Update(0xFFFFFFF0).size(), 1u);
  EXPECT_THAT(sender.Update(170), IsEmpty());
  EXPECT_EQ(sender.Update(184).size(), 1u);  // 200 ms after the first.
}

TEST(Kcp, ResendsEarlyOnceTwoLaterSegmentsAreAcknowledged) {
  End sender({.mtu = 25});
  for (const char* message : {"aa", "bb", "cc"}) ASSERT_TRUE(sender.kcp.Send(FromHex(message)));
  sender.Update(0);
  sender.Take({"7b000000 52 00 8000 00000000 01000000 00000000 00000000"});
  EXPECT_THAT(sender.Update(10), IsEmpty());
  sender.Take({"7b000000 52 00 8000 00000000 02000000 00000000 00000000"});
  EXPECT_THAT(sender.Update(20), ElementsAre(testing::EndsWith("aa")));
}

// With a round trip of nothing, twenty tries take about three seconds.
TEST(Kcp, AnEndThatHasProvenItsAddressIsNotGivenUpForASilence) {
  End end({.stampOffset = 7});
  ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
  end.Update(0);
  end.Take({Ack(0, 7, 1)});
  ASSERT_TRUE(end.kcp.HasProvenAddress());

  ASSERT_TRUE(end.kcp.Send(FromHex("bb")));
  int transmissions = 0;
  for (uint32_t now = 10; now < 10'000; now += 10) transmissions += static_cast<int>(end.Update(now).size());
  EXPECT_GT(transmissions, 20);
  EXPECT_FALSE(end.kcp.IsDead());
}

TEST(Kcp, ASegmentThatTwoLaterAcknowledgementsPassedIsDueAtTheNextFlush) {
  End sender;
  for (const uint32_t now : {0u, 10u, 20u}) {
    ASSERT_TRUE(sender.kcp.Send(FromHex("aa")));
    EXPECT_THAT(sender.Update(now), testing::SizeIs(1));  // The first of them is lost.
  }
  sender.Take({Ack(1, 10, 0)});
  EXPECT_EQ(sender.kcp.Check(21), 200u);  // Passed once: it waits for its time-out.
  sender.Take({Ack(2, 20, 0)});
  EXPECT_EQ(sender.kcp.Check(22), 30u);
  EXPECT_THAT(sender.Update(30), ElementsAre(testing::EndsWith("aa")));
}

/// Two ends on a line that takes 1 ms each way and loses the first datagram of `sender`, each driven every millisecond
/// as a server's loop drives its peers: updated only when due, or when something came or was queued.
TEST(Kcp, AFastResendComesSoonWhenTheEndIsDrivenOnlyWhenDue) {
  End sender, receiver;
  // Both ends first prove their addresses, as a login does, on a slower line, which gives a long time-out.
  ASSERT_TRUE(sender.kcp.Send(FromHex("00")));
  receiver.Take(sender.Update(800), 850);
  ASSERT_TRUE(receiver.kcp.Send(FromHex("11")));
  sender.Take(receiver.Update(850), 900);
  receiver.Take(sender.Update(900), 950);
  sender.Take(receiver.Update(950), 1000);
  ASSERT_TRUE(sender.kcp.HasProvenAddress() && receiver.kcp.HasProvenAddress());
  ASSERT_THAT(receiver.Messages(), ElementsAre("00"));
  std::vector<std::pair<uint32_t, std::string>> toReceiver, toSender;
  bool lost = false;
  std::optional<uint32_t> deliveredAt;
  std::optional<uint32_t> senderDue, receiverDue;
  for (uint32_t now = 1000; now < 2000 && !deliveredAt; ++now) {
    bool senderWoken = false, receiverWoken = false;
    if (now == 1000 || now == 1010 || now == 1020) senderWoken = sender.kcp.Send(FromHex("aa"));
    std::erase_if(toSender, [&](const auto& arrival) {
      if (arrival.first > now) return false;
      senderWoken = true;
      sender.Take({arrival.second});
      return true;
    });
    std::erase_if(toReceiver, [&](const auto& arrival) {
      if (arrival.first > now) return false;
      receiverWoken = true;
      receiver.Take({arrival.second});
      return true;
    });
    if (!receiver.Messages().empty()) deliveredAt = now;
    if (senderWoken || !senderDue || now >= *senderDue) {
      for (std::string& datagram : sender.Update(now)) {
        if (std::exchange(lost, true)) toReceiver.emplace_back(now + 1, std::move(datagram));
      }
      senderDue = sender.kcp.Check(now);
    }
    if (receiverWoken || !receiverDue || now >= *receiverDue) {
      for (std::string& datagram : receiver.Update(now)) toSender.emplace_back(now + 1, std::move(datagram));
      receiverDue = receiver.kcp.Check(now);
    }
  }
  // The acknowledgements of serials 2 and 3 come at 1012 and 1022; serial 1 goes again at the flush of 1030, not at its
  // time-out.
  EXPECT_EQ(deliveredAt, 1031u);
}

// Anyone can tell a window in the other end's name, and one of 0 would stall what goes there.
TEST(Kcp, OnlyAReceiptClosesTheWindowAndAClosedOneIsProbedWithData) {
  End sender;
  Prove(sender);
  sender.Take({Head(84, 0, 0, 1, "", 0), Ack(0, 5, 1, 0), Ack(7, 0, 1, 0)});
  ASSERT_TRUE(sender.kcp.Send(FromHex("aa")));
  EXPECT_THAT(sender.Update(10), ElementsAre(testing::EndsWith("aa")));

  // The other end has it, but its reader is behind; a window update would show no receipt, so the sender asks with the
  // next segment, a time-out after: 30 ms for round trips of 0 and 10 ms.
  sender.Take({Ack(1, 10, 2, 0)}, 20);
  ASSERT_TRUE(sender.kcp.Send(FromHex("bb")));
  EXPECT_THAT(sender.Update(20), IsEmpty());
  EXPECT_EQ(sender.kcp.Check(21), 50u);
  EXPECT_THAT(sender.Update(40), IsEmpty());
  EXPECT_THAT(sender.Update(50), ElementsAre(testing::EndsWith("bb")));

  // Still closed: the next probe waits twice as long, unless the other end tells that its window has opened.
  sender.Take({Ack(2, 50, 3, 0)}, 55);
  ASSERT_TRUE(sender.kcp.Send(FromHex("cc")));
  EXPECT_EQ(sender.kcp.Check(55), 110u);
  sender.Take({Head(84, 0, 0, 3)}, 70);
  EXPECT_THAT(sender.Update(70), ElementsAre(testing::EndsWith("cc")));
  ASSERT_TRUE(sender.kcp.Send(FromHex("dd")));
  EXPECT_THAT(sender.Update(80), IsEmpty());  // The update showed no receipt.

  sender.Take({Ack(3, 70, 4)}, 80);
  ASSERT_TRUE(sender.kcp.Send(FromHex("ee")));
  EXPECT_THAT(sender.Update(90), ElementsAre(testing::AllOf(testing::HasSubstr("dd"), testing::EndsWith("ee"))));
}

// Every peer acknowledges serial k with k + 1 as the first serial it misses, which takes k off as well: the round trip
// is measured all the same, on an end that spoke first as on one that the other opened.
TEST(Kcp, AnEndThatEchoesAStampProvesItsAddressAndTheRoundTripIsMeasuredToTheArrival) {
  constexpr uint32_t kOffset = 0x9e3779b9;
  for (const bool opened : {false, true}) {
    End sender({.stampOffset = kOffset});
    if (opened) {
      sender.Take({Head(81, 0, 0, 0, "cc")});
      ASSERT_THAT(sender.Messages(), ElementsAre("cc"));
    }
    ASSERT_TRUE(sender.kcp.Send(FromHex("aa")));
    const auto first = sender.Update(1000);
    EXPECT_THAT(first, ElementsAre(testing::StartsWith(Spaced("7b000000 51 00 8000 a17d379e")))) << opened;
    sender.Take({Ack(0, 1000 + kOffset, 1)}, 1100);
    EXPECT_TRUE(sender.kcp.HasProvenAddress()) << opened;
    EXPECT_EQ(sender.kcp.RoundTrip(), 100u) << opened;

    // 100 ms there and back: a time-out of 100 + 4 * 50.
    ASSERT_TRUE(sender.kcp.Send(FromHex("bb")));
    sender.Update(1110);
    EXPECT_EQ(sender.kcp.Check(1111), 1410u) << opened;

    // It stays proven, whatever comes after.
    sender.Take({Ack(7, 0, 9)});
    EXPECT_TRUE(sender.kcp.HasProvenAddress()) << opened;
  }
}

// A peer echoes the stamp of the copy that it received, which on a lossy line need not be the latest.
TEST(Kcp, AnEchoOfAnyOfTheLatestEightSendsIsAReceiptAndMeasuresToThatSend) {
  constexpr uint32_t kOffset = 0x51ed270b;
  for (const bool opened : {false, true}) {
    for (const size_t echoed : {0u, 1u, 2u, 5u, 9u}) {
      End end({.stampOffset = kOffset});
      if (opened) end.Take({Head(81, 0, 0, 0, "cc")});
      ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
      end.Update(0);
      end.Take({Ack(0, kOffset, 1)}, 40);
      ASSERT_TRUE(end.kcp.HasProvenAddress());

      // Ten sends of one segment, each after a time-out, and no answer.
      ASSERT_TRUE(end.kcp.Send(FromHex("bb")));
      std::vector<uint32_t> sentAt;
      for (uint32_t now = 50; sentAt.size() < 10; now += 10) {
        if (!end.Update(now).empty()) sentAt.push_back(now);
      }
      const uint32_t arrival = end.now + 5;
      end.Take({Ack(1, sentAt[echoed] + kOffset, 2)}, arrival);
      const bool kept = echoed >= 2;
      EXPECT_EQ(end.kcp.ShowedReceipt(), kept) << opened << " send " << echoed;
      EXPECT_EQ(end.kcp.UnacknowledgedCount(), kept ? 0u : 1u) << opened << " send " << echoed;
      // The first sample was 40 ms: the second is one eighth of its weight.
      const uint32_t sample = arrival - sentAt[echoed];
      EXPECT_EQ(end.kcp.RoundTrip(), kept ? (7 * 40 + sample) / 8 : 40u) << opened << " send " << echoed;
    }
  }
}

TEST(Kcp, NothingButAnEchoOfASegmentInFlightProvesTheAddress) {
  constexpr uint32_t kOffset = 0x12345678;
  const auto stamp = [](uint32_t time) { return time + kOffset; };
  const struct {
    std::string what;
    std::vector<std::string> datagrams;
    bool proven;
  } cases[] = {
      {"a real echo", {Ack(0, stamp(100), 1)}, true},
      {"an echo of a resend", {Ack(0, stamp(300), 1)}, true},
      {"an echo of the last resend", {Ack(0, stamp(600), 1)}, true},
      {"a stamp between two sends", {Ack(0, stamp(200), 1)}, false},
      {"an echo behind data that acknowledges it", {Head(81, 0, 0, 1, "bb") + Ack(0, stamp(100), 1)}, true},
      {"a blind acknowledgement of serial 0", {Ack(0, 0, 1)}, false},
      {"a stamp before the first send", {Ack(0, stamp(99), 1)}, false},
      {"a stamp after the last send", {Ack(0, stamp(601), 1)}, false},
      {"an acknowledgement of more than was sent", {Ack(0, stamp(100), 2)}, false},
      {"an older conversation's end behind a real echo", {Ack(0, stamp(100), 1) + Ack(40, 0, 41)}, false},
      {"an echo after a blind acknowledgement", {Ack(5, 0, 1), Ack(0, stamp(100), 1)}, true},
      {"an echo after data that acknowledges it", {Head(81, 0, 0, 1, "bb"), Ack(0, stamp(600), 1)}, true},
      {"an echo of a serial never sent", {Ack(1, stamp(100), 0)}, false},
  };
  for (const auto& [what, datagrams, proven] : cases) {
    End end({.stampOffset = kOffset});
    ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
    end.Update(100);
    end.Update(300);  // The time-outs resend it.
    end.Update(600);
    end.Take(datagrams);
    EXPECT_EQ(end.kcp.HasProvenAddress(), proven) << what;
  }
}

// Once the address is proven, a stranger can still send anything in the name of the other end after it has gone: only
// an echo shows that it is there.
TEST(Kcp, OnceTheAddressIsProvenOnlyAnEchoOfASegmentInFlightCountsAsAReceipt) {
  const struct {
    std::string what;
    std::string datagram;
    bool receipt;
  } cases[] = {
      {"an echo", Ack(1, 17, 2), true},
      {"an echo behind data that acknowledges it", Head(81, 0, 0, 2, "cc") + Ack(1, 17, 2), true},
      {"a window probe", Head(83, 0, 0, 1), false},
      {"a window told", Head(84, 0, 0, 1), false},
      {"a blind acknowledgement", Ack(1, 0, 2), false},
      {"an acknowledgement of all there may be", Ack(1, 0, 0x7fff'ffff), false},
      {"an echo of a segment already acknowledged", Ack(0, 7, 1), false},
      {"data", Head(81, 0, 0, 1, "cc"), false},
  };
  for (const auto& [what, datagram, receipt] : cases) {
    End end({.stampOffset = 7});
    ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
    end.Update(0);
    end.Take({Ack(0, 7, 1)});
    ASSERT_TRUE(end.kcp.ShowedReceipt());
    ASSERT_TRUE(end.kcp.Send(FromHex("bb")));
    end.Update(10);
    end.Take({datagram});
    EXPECT_EQ(end.kcp.ShowedReceipt(), receipt) << what;
    // What does not show receipt takes nothing off, or a stranger could have a live peer's messages dropped.
    EXPECT_EQ(end.kcp.UnacknowledgedCount(), receipt ? 0u : 1u) << what;
  }
}

size_t SizeOf(const std::vector<std::string>& datagrams) {
  size_t size = 0;
  for (const std::string& datagram : datagrams) size += FromHex(datagram).size();
  return size;
}

/// A message of `size` bytes counting up from 0.
std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> message(size);
  for (size_t i = 0; i < size; ++i) message[i] = static_cast<uint8_t>(i);
  return message;
}

// An end that a stranger may have opened in the name of any address sends there at most three times what came from
// there. Cut to fit, the first answer still lets a real client prove its address at once.
TEST(Kcp, UntilItsProofAnEndSendsAtMostThreeTimesWhatCameAndCutsTheFirstAnswerToFit) {
  End client, server({.stampOffset = 7});
  ASSERT_TRUE(client.kcp.Send(std::vector<uint8_t>(16, 0x11)));
  const auto request = client.Update(0);
  ASSERT_EQ(SizeOf(request), 40u);
  server.Take(request);
  EXPECT_THAT(server.Messages(), testing::SizeIs(1));
  const std::vector<uint8_t> answer = Counting(2000);
  ASSERT_TRUE(server.kcp.Send(answer));
  ASSERT_TRUE(server.kcp.Send(FromHex("bbbb")));

  // 96 bytes of the answer behind its head, which acknowledges nothing, and two more pieces to come.
  const auto first = server.Update(0);
  EXPECT_THAT(first,
              ElementsAre(testing::StartsWith(Spaced("7b000000 51 02 8000 07000000 00000000 00000000 60000000"))));
  EXPECT_EQ(SizeOf(first), 120u);
  for (uint32_t now = 10; now < 1000; now += 10) ASSERT_THAT(server.Update(now), IsEmpty()) << now;

  client.Take(first, 50);
  EXPECT_THAT(client.Messages(), IsEmpty());
  server.Take(client.Update(50), 1000);
  ASSERT_TRUE(server.kcp.HasProvenAddress());
  // Every try after the first was held back, so the echo can only answer the first send.
  EXPECT_EQ(server.kcp.RoundTrip(), 1000u);
  const auto rest = server.Update(1000);
  EXPECT_THAT(Acknowledged(rest), ElementsAre(0));
  client.Take(rest);
  EXPECT_THAT(client.Messages(), ElementsAre(ToHex(answer), "bb bb"));
}

// Pushes, relays and other answers wait for the proof, which a stranger cannot give, however much it sent.
TEST(Kcp, UntilItsProofAnEndHasOneSegmentOfTheFirstMessageInFlight) {
  End server({.stampOffset = 7});
  server.Take({Head(81, 0, 0, 0, std::string(2000, 'a'))});
  for (const size_t size : {2000, 10, 10}) ASSERT_TRUE(server.kcp.Send(Counting(size)));
  const auto first = server.Update(0);
  ASSERT_THAT(first, ElementsAre(testing::StartsWith(Spaced("7b000000 51 01 7f00 07000000 00000000"))));
  EXPECT_EQ(SizeOf(first), 1400u);
  EXPECT_THAT(server.Update(200), ElementsAre(first[0]));
  EXPECT_EQ(server.kcp.UnacknowledgedCount(), 4u);
}

TEST(Kcp, ALostFirstAnswerGoesAgainOnlyAsTheClientsResendsBringBudget) {
  End client, server({.stampOffset = 7});
  ASSERT_TRUE(client.kcp.Send(std::vector<uint8_t>(16, 0x11)));
  server.Take(client.Update(0));
  ASSERT_TRUE(server.kcp.Send(std::vector<uint8_t>(60, 0x22)));
  EXPECT_EQ(SizeOf(server.Update(0)), 84u);  // Lost; 36 bytes are left to send.
  for (uint32_t now = 10; now < 250; now += 10) ASSERT_THAT(server.Update(now), IsEmpty()) << now;
  // The try at 200 ms was held back; it counts towards giving up.
  EXPECT_EQ(server.kcp.Check(245), 500u);

  // Nothing acknowledges the request, so the client sends it again, which pays for another answer.
  const auto again = client.Update(200);
  ASSERT_EQ(SizeOf(again), 40u);
  server.Take(again, 250);
  const auto resend = server.Update(250);
  EXPECT_EQ(SizeOf(resend), 84u);
  client.Take(resend, 300);
  EXPECT_THAT(client.Messages(), testing::SizeIs(1));
  server.Take(client.Update(300), 350);
  EXPECT_TRUE(server.kcp.HasProvenAddress());

  // The request is acknowledged once for its two arrivals. The resend carried the stamp of the first send, and the
  // echo of either measures no round trip: the time-out is still the first one.
  ASSERT_TRUE(server.kcp.Send(FromHex("33")));
  EXPECT_THAT(Acknowledged(server.Update(350)), ElementsAre(0));
  EXPECT_EQ(server.kcp.Check(351), 550u);
}

// A stranger who knows a player's address does not see what goes there, and must guess the stamp to prove it: with one
// segment sent, of one stamp, a datagram is one guess. A wrong one changes nothing, so that the guesser cannot end the
// player's own conversation while its answer is on the way, and the player's echo still proves it.
TEST(Kcp, AnEndAwaitingItsProofTakesOneGuessADatagramAndAWrongOneChangesNothing) {
  constexpr uint32_t kOffset = 0x12345678;
  constexpr uint32_t kRight = 100 + kOffset, kWrong = kRight + 1;
  const struct {
    std::string what;
    std::string datagram;
    bool proven, ignored;
  } cases[] = {
      {"the echo", Ack(0, kRight, 1), true, false},
      {"the echo behind data", Head(81, 1, 0, 1, "bb") + Ack(0, kRight, 1), true, false},
      {"the echo behind an acknowledgement of what was never sent", Ack(1, 0, 1) + Ack(0, kRight, 1), true, false},
      {"the echo before a wrong stamp", Ack(0, kRight, 1) + Ack(0, kWrong, 1), true, false},
      {"a wrong stamp", Ack(0, kWrong, 1), false, true},
      {"a wrong stamp before the echo", Ack(0, kWrong, 1) + Ack(0, kRight, 1), false, true},
      {"a wrong stamp before data", Ack(0, kWrong, 1) + Head(81, 1, 0, 1, "bb"), false, true},
      {"the time of the resend", Ack(0, 300 + kOffset, 1), false, true},
      // As a player's own client says, in whose name a stranger opened a conversation on its endpoint.
      {"the echo with more received than was sent", Ack(0, kRight, 2), false, false},
      {"no acknowledgement", Head(81, 1, 0, 1, "bb") + Head(84, 0, 0, 1), false, false},
  };
  const auto opened = [&] {
    auto end = std::make_unique<End>(KcpSettings{.stampOffset = kOffset});
    end->Take({Head(81, 0, 0, 0, "aa")});
    EXPECT_TRUE(end->kcp.Send(FromHex("cc")));
    const auto first = end->Update(100);
    EXPECT_EQ(end->Update(300), first) << "Every transmission carries the stamp of the first.";
    return end;
  };
  for (const auto& [what, datagram, proven, ignored] : cases) {
    const auto end = opened();
    end->Take({datagram});
    EXPECT_EQ(end->kcp.HasProvenAddress(), proven) << what;
    EXPECT_FALSE(end->kcp.IsDead()) << what;
    if (!ignored) continue;

    // A twin that never had the datagram sends what it sends, and takes what it takes, from the real echo on.
    const auto twin = opened();
    for (End* each : {end.get(), twin.get()}) each->Take({Ack(0, kRight, 1) + Head(81, 2, 0, 1, "dd")}, 310);
    EXPECT_TRUE(end->kcp.HasProvenAddress()) << what;
    for (uint32_t now = 310; now < 2000; now += 10) ASSERT_EQ(end->Update(now), twin->Update(now)) << what << now;
    EXPECT_EQ(end->Messages(), twin->Messages()) << what;
  }
}

// A stranger who opens a conversation from a live player's endpoint has its answers go to the player's client, which
// acknowledges each, echoing its stamp, with the first serial that it misses of its own conversation: 2 or more, since
// the other end keeps the old conversation's peer only beside a client that has said so. However many requests the
// opening holds, only the first answer goes before the proof, so the client always says more than was sent.
TEST(Kcp, AnOpeningFromALivePlayersEndpointIsNeverProvenByThePlayersClient) {
  // Around K + 1 = F, where every answer would have reached the client's first missing serial.
  for (const uint32_t requests : {1u, 2u, 5u, 16u, 63u, 64u, 100u, 254u, 255u}) {
    for (const uint32_t firstMissing : {2u, requests, requests + 1, requests + 2, 300u}) {
      if (firstMissing < 2 || firstMissing > 300) continue;
      End server({.stampOffset = 0x5a5a5a5a});
      std::string opening;
      for (uint32_t serial = 0; serial <= requests; ++serial) opening += Head(81, serial, 0, 0, "aa");
      server.Take({opening});
      for (size_t answers = server.Messages().size(); answers > 0; --answers)
        ASSERT_TRUE(server.kcp.Send(FromHex("bb")));
      std::vector<std::string> sent;
      for (const uint32_t now : {0, 200, 500}) std::ranges::move(server.Update(now), std::back_inserter(sent));

      std::string acknowledgements;
      for (const std::string& hex : sent) {
        const std::vector<uint8_t> datagram = FromHex(hex);
        const auto word = [&](size_t at) {
          return uint32_t{datagram[at]} | datagram[at + 1] << 8 | datagram[at + 2] << 16 |
                 uint32_t{datagram[at + 3]} << 24;
        };
        for (size_t at = 0; at + Kcp::kHeadSize <= datagram.size(); at += Kcp::kHeadSize + word(at + 20)) {
          ASSERT_EQ(word(at + 12), 0u) << requests << " requests";
          acknowledgements += Ack(word(at + 12), word(at + 8), firstMissing);
        }
      }
      ASSERT_FALSE(acknowledgements.empty());
      server.Take({acknowledgements});
      EXPECT_FALSE(server.kcp.HasProvenAddress()) << requests << " requests, first missing " << firstMissing;
      EXPECT_FALSE(server.kcp.IsDead()) << requests << " requests, first missing " << firstMissing;
    }
  }
}

// A stranger can open conversations in the name of thousands of addresses and fill each with pieces that never become a
// message. What an end refuses is not acknowledged, so a real peer sends it again.
TEST(Kcp, AnEndThatTheOtherOpenedHoldsLittleForItsReaderUntilItsAddressIsProven) {
  const auto behindAGap = [](uint32_t serial) { return Head(81, serial, 0, 0, std::string(800, 'a')); };
  End opened({.stampOffset = 7});
  std::vector<std::string> pieces;
  for (uint32_t serial = 1; serial <= 6; ++serial) pieces.push_back(behindAGap(serial));
  opened.Take(pieces);
  EXPECT_THAT(opened.Update(0), IsEmpty());  // What it holds is acknowledged after the proof.

  ASSERT_TRUE(opened.kcp.Send(FromHex("bb")));
  opened.Update(10);
  opened.Take({Ack(0, 17, 0)});
  ASSERT_TRUE(opened.kcp.HasProvenAddress());
  opened.Take({behindAGap(5), behindAGap(6), Head(81, 0, 0, 0, "cc")});
  EXPECT_THAT(Acknowledged(opened.Update(20)), ElementsAre(1, 2, 3, 4, 5, 6, 0));
  EXPECT_THAT(opened.Messages(), testing::SizeIs(7));

  // A client's end speaks first, and what it asked for may be large.
  End client;
  ASSERT_TRUE(client.kcp.Send(FromHex("bb")));
  client.Update(0);
  client.Take({Head(81, 0, 0, 0, "cc")});
  for (uint32_t serial = 2; serial <= 7; ++serial) client.Take({behindAGap(serial)});
  EXPECT_THAT(Acknowledged(client.Update(10)), ElementsAre(0, 2, 3, 4, 5, 6, 7));
}

// A client that starts again on the same endpoints may be sent resends of its older conversation, with serials of the
// same numbers, until the other end knows. Those that come before the new conversation's first would stand in for its
// own.
TEST(Kcp, AnEndThatOpenedTheConversationTakesNothingBeforeTheOtherEndsFirstSegment) {
  End client;
  ASSERT_TRUE(client.kcp.Send(FromHex("aa")));
  client.Update(0);
  client.Take({Head(81, 3, 0, 1, "33"), Head(81, 2, 0, 1, "22")});
  EXPECT_THAT(Acknowledged(client.Update(10)), IsEmpty());
  client.Take({Head(81, 1, 0, 1, "11")});  // Reordered: it is sent again.
  client.Take({Head(81, 0, 0, 1, "00"), Head(81, 2, 0, 1, "22"), Head(81, 1, 0, 1, "11")});
  EXPECT_THAT(Acknowledged(client.Update(20)), ElementsAre(0, 2, 1));
  EXPECT_THAT(client.Messages(), ElementsAre("00", "11", "22"));
}

TEST(Kcp, UntilTheAddressIsProvenNothingButTheProofTakesASegmentOff) {
  End end({.stampOffset = 7});
  ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
  end.Update(0);
  // The echo is lost, and the peer's next data says that it has serial 0: the segment goes again, for another echo.
  end.Take({Head(81, 0, 0, 1, "bb")});
  EXPECT_EQ(end.kcp.UnacknowledgedCount(), 1u);
  EXPECT_THAT(end.Update(200), ElementsAre(testing::EndsWith("aa")));
  end.Take({Ack(0, 207, 1)});
  EXPECT_TRUE(end.kcp.HasProvenAddress());
  EXPECT_EQ(end.kcp.UnacknowledgedCount(), 0u);

  // A forger's blind acknowledgements do not keep an end from being given up.
  End forged({.stampOffset = 7});
  ASSERT_TRUE(forged.kcp.Send(FromHex("aa")));
  for (uint32_t now = 0; now < 30'000; now += 10) {
    forged.Take({Ack(0, 0, 1), Ack(1, 0, 2)});
    forged.Update(now);
  }
  EXPECT_TRUE(forged.kcp.IsDead());
}

TEST(Kcp, AnEndThatAcknowledgesNothingIsGivenUpAfterTwentyTransmissionsAndSentNothingMore) {
  End end;
  ASSERT_TRUE(end.kcp.Send(FromHex("aa")));
  int transmissions = 0;
  // Each time-out is 100 ms longer than the one before: the twentieth goes at 20,900 ms and times out at 23,000 ms.
  for (uint32_t now = 0; now < 23'000; now += 10) transmissions += static_cast<int>(end.Update(now).size());
  EXPECT_EQ(transmissions, 20);
  EXPECT_FALSE(end.kcp.IsDead());

  EXPECT_THAT(end.Update(23'000), IsEmpty());
  EXPECT_TRUE(end.kcp.IsDead());
  end.Take({"7b000000 51 00 8000 00000000 00000000 00000000 01000000 bb"});
  ASSERT_TRUE(end.kcp.Send(FromHex("cc")));
  for (uint32_t now = 23'010; now < 200'000; now += 1000) EXPECT_THAT(end.Update(now), IsEmpty());
}

// An end given up may be told anything later in the name of its address, even the right stamp: a real peer would have
// answered one of its tries, so what comes now is too late to prove anything.
TEST(Kcp, AnEndGivenUpTakesNothingMoreAndNeverProvesItsAddress) {
  for (const bool opened : {false, true}) {
    End end({.stampOffset = 7});
    if (opened) {
      end.Take({Head(81, 0, 0, 0, "aa")});
      ASSERT_THAT(end.Messages(), ElementsAre("aa"));
    }
    ASSERT_TRUE(end.kcp.Send(FromHex("cc")));
    for (uint32_t now = 0; now <= 23'000 && !end.kcp.IsDead(); now += 10) end.Update(now);
    ASSERT_TRUE(end.kcp.IsDead()) << opened;

    EXPECT_EQ(end.kcp.Input(FromHex(Ack(0, 7, 1) + Head(81, opened ? 1 : 0, 0, 1, "bb")), 23'010), Accepted);
    const std::vector<uint8_t> truncated = FromHex(Head(81, 2, 0, 1, "bbbb"));
    EXPECT_EQ(end.kcp.Input(std::span(truncated).first(25), 23'010), Truncated);
    EXPECT_FALSE(end.kcp.HasProvenAddress()) << opened;
    EXPECT_FALSE(end.kcp.ShowedReceipt()) << opened;
    EXPECT_EQ(end.kcp.UnacknowledgedCount(), 1u) << opened;
    EXPECT_THAT(end.Messages(), IsEmpty()) << opened;
  }
}

}  // namespace
}  // namespace engine
