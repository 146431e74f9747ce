#include "engine/io/sockets/kcp.hpp"

#include <gmock/gmock.h>

#include "support/hex.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Kcp::InputResult;

/// One end of conversation 123 that keeps what it sends.
struct End {
  explicit End(KcpSettings settings = {})
      : kcp(123, settings, [this](std::span<const uint8_t> datagram) { sent.push_back(ToHex(datagram)); }) {}

  std::vector<std::string> Update(uint32_t now) {
    kcp.Update(now);
    return std::exchange(sent, {});
  }

  void Take(const std::vector<std::string>& datagrams) {
    for (const std::string& datagram : datagrams) EXPECT_EQ(kcp.Input(FromHex(datagram)), Accepted);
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
  Kcp kcp;
};

std::string Spaced(std::string_view hex) { return ToHex(FromHex(hex)); }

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
  receiver.Take({first, first});
  EXPECT_THAT(receiver.Messages(), ElementsAre("aa bb"));
  EXPECT_THAT(receiver.Update(9), ElementsAre(Spaced("7b000000 52 00 8000 06000000 01000000 02000000 00000000"
                                                     "7b000000 52 00 8000 05000000 00000000 02000000 00000000"
                                                     "7b000000 52 00 8000 05000000 00000000 02000000 00000000")));
}

TEST(Kcp, RefusesBadSegmentsAndKeepsNothingBeyondTheWindow) {
  End end;
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 51")), TooShort);
  EXPECT_EQ(end.kcp.Input(FromHex("7c000000 51 00 8000 00000000 00000000 00000000 00000000")), ForeignConversation);
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 51 00 8000 00000000 00000000 00000000 ffffffff aa")), Truncated);
  EXPECT_EQ(end.kcp.Input(FromHex("7b000000 55 00 8000 00000000 00000000 00000000 00000000")), UnknownCommand);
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

TEST(Kcp, AsksAboutAClosedWindowAndGoesOnWhenItOpens) {
  End sender, receiver;
  sender.Take({"7b000000 54 00 0000 00000000 00000000 00000000 00000000"});
  ASSERT_TRUE(sender.kcp.Send(FromHex("aa")));
  EXPECT_THAT(sender.Update(0), IsEmpty());

  const auto question = sender.Update(7000);
  EXPECT_THAT(question, ElementsAre(testing::StartsWith("7b 00 00 00 53")));
  receiver.Take(question);
  sender.Take(receiver.Update(0));
  receiver.Take(sender.Update(7010));
  EXPECT_THAT(receiver.Messages(), ElementsAre("aa"));
}

}  // namespace
}  // namespace engine
