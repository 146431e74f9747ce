#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/core/math/random.hpp"
#include "engine/io/sockets/stream_socket.hpp"
#include "net/client/protocol.hpp"
#include "net/net_test.hpp"
#include "net/protocol_error.hpp"
#include "net/server/udp_server.hpp"
#include "net/transport/kcp_client_socket.hpp"
#include "net/transport/raw_socket.hpp"
#include "net/transport/transporter.hpp"
#include "support/allocations.hpp"

namespace quillmoor::wire {
namespace {

using enum PackageType;

/// A transport that delivers what the test feeds it, once for each `Receive`.
struct FedSocket final : WireSocket {
  TransportKind ProtocolType() const override { return TransportKind::Tcp; }
  SystemSocket OsSocket() override { return {}; }
  bool Connected() const override { return true; }
  void Connect(std::string_view, int, Delegate<void()>) override {}
  void Update() override {}
  void Send(const Bytes& buffer, Delegate<void()> sent) override {
    pendingSend = sent;
    if (onSend) onSend(buffer);
  }
  void Receive(ReceiveCallback callback) override { receiver = callback; }
  void Close() override {}
  void Hook(TrafficObserver, TrafficObserver) override {}

  void Feed(std::vector<uint8_t> chunk) { std::exchange(receiver, nullptr)(Bytes::Attach(chunk)); }

  ReceiveCallback receiver;
  Delegate<void()> pendingSend;
  std::function<void(const Bytes&)> onSend;
};

class Framing : public WorldTest {
 protected:
  Framing() { transporter->start(); }

  void Process(const Bytes& package) {
    packages.push_back(ToHex(package));
    if (package[0] == ToUnderlying(PKG_KICK)) transporter->close();
    if (package[0] == 0xEE) throw ProtocolError("bad package");
  }

  std::vector<std::string> packages;
  int disconnects = 0;
  const std::shared_ptr<FedSocket> socket = std::make_shared<FedSocket>();
  const std::shared_ptr<Transporter> transporter = std::make_shared<Transporter>(
      socket, [this](const Bytes& package) { Process(package); }, [this] { ++disconnects; });
};

TEST_F(Framing, PackagesHaveABigEndianLength) {
  const BufferFrame frame;
  EXPECT_EQ(ToHex(PackageProtocol::encode(PKG_HANDSHAKE_ACK)), "02 00 00 00");
  EXPECT_EQ(ToHex(PackageProtocol::encode(PKG_DATA, FromHex("aa bb"))), "04 00 00 02 aa bb");
  EXPECT_EQ(ToHex(PackageProtocol::encode(PKG_DATA, std::vector<uint8_t>(0x010203)).Span().first(4)), "04 01 02 03");
  EXPECT_THROW(PackageProtocol::encode(PKG_DATA, std::vector<uint8_t>(0x1000000)), ProtocolError);
  EXPECT_EQ(ToHex(PackageProtocol::decode(FromHex("04 00 00 09 aa")).body), "aa");
}

TEST_F(Framing, AnyChunkingGivesTheSamePackages) {
  const auto stream = FromHex("04 000002 aabb  03 000000  04 000001 cc  03 000000");
  for (size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    for (size_t at = 0; at < stream.size(); at += chunk) {
      socket->Feed({stream.data() + at, stream.data() + std::min(at + chunk, stream.size())});
    }
    EXPECT_THAT(std::exchange(packages, {}),
                ElementsAre("04 00 00 02 aa bb", "03 00 00 00", "04 00 00 01 cc", "03 00 00 00"));
  }
}

TEST_F(Framing, ALargePackageIsWarnedAboutOnce) {
  auto large = FromHex("04 00 23 28");
  large.resize(9004);
  socket->Feed(large);
  socket->Feed(large);
  EXPECT_EQ(packages.size(), 2u);
  EXPECT_EQ(log.Take("[Network] package size 9004 exceeds default maximun size 8192"), 1);
  EXPECT_EQ(log.Take("exceeds"), 0);
}

TEST_F(Framing, AServerRefusesAHeadAboveItsLimitBeforeTheBodyComes) {
  transporter->LimitBodyLength(2);
  socket->Feed(FromHex("04 000002 aabb  04 000003 aa"));
  EXPECT_THAT(packages, ElementsAre("04 00 00 02 aa bb"));
  EXPECT_EQ(log.Take("[Network] refused a package whose body of 3 bytes is above the maximum of 2"), 1);
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(socket->receiver);
}

TEST_F(Framing, AFailedPackageIsDroppedAndAClosedReaderStops) {
  socket->Feed(FromHex("ee 000001 00  05 000000  03 000000"));
  EXPECT_THAT(packages, ElementsAre("ee 00 00 01 00", "05 00 00 00"));
  EXPECT_EQ(log.Take("bad package"), 1);
  EXPECT_FALSE(socket->receiver);
}

TEST_F(Framing, ASentBufferOutlivesItsFrameAndAnEmptyReceiveDisconnects) {
  Bytes package;
  {
    const BufferFrame frame;
    transporter->send(package = PackageProtocol::encode(PKG_HEARTBEAT));
  }
  EXPECT_EQ(package.state(), Bytes::State::InUse);
  socket->pendingSend();
  EXPECT_EQ(package.state(), Bytes::State::Freed);

  socket->Feed({});
  EXPECT_EQ(disconnects, 1);
  EXPECT_THAT(log.TakeAll(), IsEmpty());  // Its owner says whether that was news.
  EXPECT_FALSE(socket->receiver);
}

TEST_F(Framing, AHandshakeThatIsAnsweredInsideItsSendStillCompletes) {
  const auto instant = std::make_shared<FedSocket>();
  instant->onSend = [server = instant.get()](const Bytes& package) {
    const bool isRequest = package[0] == ToUnderlying(PKG_HANDSHAKE);
    server->pendingSend();
    if (isRequest) server->Feed(FromHex("01 000015 " + HexOfText(R"({"code":200,"sys":{}})")));
  };
  const auto protocol = binary::Protocol::Create({}, instant, {}, {});
  Received answers;
  protocol->start(nullptr, answers.Handler());
  EXPECT_THAT(answers.All(), ElementsAre(R"({"code":0})"));
  EXPECT_EQ(protocol->state(), binary::ProtocolState::working);
}

/// The descriptor of this process's socket of that type and local port, to do to it what only a network otherwise can.
int DescriptorOf(int type, int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int descriptor = std::stoi(entry.path().filename());
    sockaddr_in local{};
    int kind = 0;
    socklen_t localSize = sizeof local, kindSize = sizeof kind;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &kind, &kindSize);
    if (local.sin_family == AF_INET && kind == type && ntohs(local.sin_port) == port) return descriptor;
  }
  return -1;
}

int ConnectDescriptor(int descriptor, int port) {
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
}

using TcpTransport = WorldTest;

TEST_F(TcpTransport, AResetConnectionReadsAsADisconnectThatAServersEndDoesNotLog) {
  std::atomic<bool> disconnected = false, accepted = false;
  std::shared_ptr<Transporter> reader;
  const StreamListener listener(Endpoint::Loopback(0), [&](std::shared_ptr<StreamSocket> connection) {
    reader = std::make_shared<Transporter>(std::make_shared<RawSocket>(std::move(connection)), nullptr,
                                           [&] { disconnected = true; });
    reader->start();
    accepted = true;
  });
  const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(ConnectDescriptor(peer, listener.LocalPort()), 0);
  ASSERT_TRUE(WaitUntil([&] { return accepted.load(); }));

  // Closing without lingering resets the connection.
  const linger none{.l_onoff = 1, .l_linger = 0};
  setsockopt(peer, SOL_SOCKET, SO_LINGER, &none, sizeof none);
  close(peer);
  ASSERT_TRUE(WaitUntil([&] { return disconnected.load(); }));
  // The client has left; what a client's own end logs of a reset is its affair.
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

std::shared_ptr<DatagramSocket> LoopbackSocket() {
  auto socket = std::make_shared<DatagramSocket>();
  socket->Bind(Endpoint::Loopback(0));
  return socket;
}

class KcpTransport : public WorldTest {
 protected:
  /// Sends one message of one byte as a hand-written segment.
  void SendSegment(DatagramSocket& from, int serial, uint8_t byte) {
    const auto segment =
        FromHex(Format("7b000000 51 00 8000 00000000 {0:x2}000000 00000000 01000000 {1:x2}", serial, byte));
    from.SendTo(segment, Endpoint::Loopback(socket->LocalPort()));
  }

  void Connect(KcpClientSocket& client, std::vector<std::string>& messages) {
    client.Connect("127.0.0.1", server->LocalPort(), nullptr);
    client.Receive([&messages](const Bytes& message) { messages.push_back(ToHex(message)); });
  }

  const std::shared_ptr<DatagramSocket> server = LoopbackSocket();
  const std::shared_ptr<DatagramSocket> socket = LoopbackSocket();
};

TEST_F(KcpTransport, OnlyTheServersDatagramsCount) {
  KcpClientSocket client(socket, true);
  std::vector<std::string> messages;
  Connect(client, messages);
  SendSegment(*LoopbackSocket(), 0, 0xEE);
  SendSegment(*server, 0, 0xAA);
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), !messages.empty(); }));
  EXPECT_THAT(messages, ElementsAre("aa"));

  client.Close();
  EXPECT_FALSE(socket->IsOpen());
}

TEST_F(KcpTransport, ReceivingGoesOnAfterAnError) {
  // A socket that is tied to itself refuses everyone else, and a connected sender learns of that in its next receive.
  const int serverEnd = DescriptorOf(SOCK_DGRAM, server->LocalPort());
  const int clientEnd = DescriptorOf(SOCK_DGRAM, socket->LocalPort());
  ASSERT_EQ(ConnectDescriptor(serverEnd, server->LocalPort()), 0);
  ASSERT_EQ(ConnectDescriptor(clientEnd, server->LocalPort()), 0);

  KcpClientSocket client(socket, true);
  std::vector<std::string> messages;
  Connect(client, messages);
  ASSERT_EQ(send(clientEnd, "x", 1, 0), 1);
  ASSERT_TRUE(WaitUntil([&] { return log.Take("[Wire]udp socket error on receiving, code: 111") > 0; }));

  ASSERT_EQ(ConnectDescriptor(serverEnd, socket->LocalPort()), 0);
  SendSegment(*server, 0, 0xAA);
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), !messages.empty(); }));
}

TEST_F(KcpTransport, AClientThatClosedOrHandedOverItsSocketTakesAndSendsNothingMore) {
  std::vector<std::string> stolen, messages;
  KcpClientSocket borrower(socket, false), owner(socket, true), heir(socket, false);
  Connect(borrower, stolen);
  Connect(owner, stolen);
  Connect(heir, messages);
  std::atomic<int> traffic = 0;
  owner.Hook([&](int count) { traffic += count; }, [&](int count) { traffic += count; });

  borrower.Close();
  EXPECT_EQ(owner.OsSocket().udp, socket);
  owner.Send(EncodingUTF8::GetBytes("unsent"), nullptr);
  owner.Update();
  owner.Close();
  for (int serial = 0; serial < 3; ++serial) SendSegment(*server, serial, 0xAA);

  ASSERT_TRUE(WaitUntil([&] { return borrower.Update(), owner.Update(), heir.Update(), messages.size() == 3; }));
  EXPECT_THAT(stolen, IsEmpty());
  EXPECT_EQ(traffic, 0);
}

TEST_F(KcpTransport, RetransmissionGoesOnWhenTheClockWraps) {
  int datagrams = 0;
  KcpChannel channel(123, 576, [&](ByteView) { ++datagrams; }, nullptr);
  channel.Send(AsBytes("x"));
  channel.Update(0xFFFFFFF0);
  channel.Update(300);
  EXPECT_EQ(datagrams, 2);

  channel.Send(std::vector<uint8_t>(256 * 552));
  EXPECT_EQ(log.Take("too large for KCP"), 1);
}

TEST_F(KcpTransport, AHandlerMayDestroyItsChannelWithMoreToDeliver) {
  std::unique_ptr<KcpChannel> receiver;
  KcpChannel sender(
      123, 576, [&](ByteView datagram) { receiver->Push(MemoryPool::Instance().Copy(datagram)); }, nullptr);
  std::vector<std::string> received;
  receiver = std::make_unique<KcpChannel>(
      123, 576, [](ByteView) {},
      [&](const Bytes& message) {
        received.push_back(ToHex(message));
        receiver.reset();
      });

  // The long one takes datagrams of its own, which the receiver holds when it goes.
  sender.Send(AsBytes("first"));
  sender.Send(AsBytes("second"));
  sender.Send(std::vector<uint8_t>(2000, 0x5A));
  sender.Update(0);
  receiver->Update(0);
  EXPECT_EQ(receiver, nullptr);
  EXPECT_THAT(received, ElementsAre(HexOfText("first")));
}

/// The steady clock `ms` milliseconds after a start of its own.
KcpChannel::Clock::time_point Steady(int64_t ms) {
  return KcpChannel::Clock::time_point(std::chrono::milliseconds(ms));
}

/// Two channels, each of which hands what it sends to the other while the line is up. The answerer answers the first
/// message, as a server answers a login, which proves the talker's address.
struct ChannelPair {
  ChannelPair() {
    answerer = std::make_unique<KcpChannel>(
        123, 576,
        [this](ByteView datagram) {
          if (lineUp) talker.Push(MemoryPool::Instance().Copy(datagram));
        },
        [this](const Bytes&) {
          if (!std::exchange(answered, true)) answerer->Send(AsBytes("welcome"));
        });
  }

  bool answered = false;
  bool lineUp = true;
  std::unique_ptr<KcpChannel> answerer;
  KcpChannel talker{123, 576,
                    [this](ByteView datagram) {
                      if (lineUp) answerer->Push(MemoryPool::Instance().Copy(datagram));
                    },
                    [](const Bytes&) {}};
};

TEST_F(KcpTransport, OnlyAPeerThatAnswersNothingForLongGoesQuiet) {
  using std::chrono::milliseconds;
  ChannelPair pair;
  KcpChannel& talker = pair.talker;
  // Always owing something, for far longer than the limit, but always answered, across a wrap of KCP's clock.
  uint32_t now = 0xFFFF0000;
  int64_t steady = 0;
  for (int step = 0; step < 600; ++step, now += 100, steady += 100) {
    talker.Send(AsBytes("x"));
    talker.Update(now, Steady(steady));
    pair.answerer->Update(now, Steady(steady));
    ASSERT_FALSE(talker.HasGoneQuiet(Steady(steady), milliseconds(1000))) << "at step " << step;
  }
  pair.lineUp = false;
  talker.Send(AsBytes("x"));
  talker.Update(now, Steady(steady));
  EXPECT_FALSE(talker.HasGoneQuiet(Steady(steady + 1000), milliseconds(1000)));
  EXPECT_TRUE(talker.HasGoneQuiet(Steady(steady + 1001), milliseconds(1000)));
  EXPECT_FALSE(pair.answerer->HasGoneQuiet(Steady(steady + 1001), milliseconds(1000)));  // It owes nothing.
}

TEST_F(KcpTransport, AfterAStallThePeerHasTheWholeWaitToAnswerWhatIsSentAgain) {
  using std::chrono::milliseconds;
  ChannelPair pair;
  KcpChannel& talker = pair.talker;
  pair.lineUp = false;
  talker.Send(AsBytes("x"));
  talker.Update(0, Steady(0));

  // Nothing could go again for 40 s, so the silence counts from the update after.
  pair.lineUp = true;
  talker.Update(40'000, Steady(40'000));
  EXPECT_FALSE(talker.HasGoneQuiet(Steady(40'000), milliseconds(30'000)));
  // The answer, its acknowledgement, which proves the talker's address, and then the acknowledgement of the message.
  pair.answerer->Update(40'000, Steady(40'000));
  talker.Update(40'010, Steady(40'010));
  pair.answerer->Update(40'010, Steady(40'010));
  talker.Update(40'020, Steady(40'020));
  EXPECT_EQ(talker.Unacknowledged(), 0u);

  // A peer that is gone is still found out, 30 s after the stall.
  pair.lineUp = false;
  talker.Send(AsBytes("y"));
  talker.Update(40'030, Steady(40'030));
  talker.Update(90'000, Steady(90'000));
  int64_t steady = 90'000;
  for (; steady < 120'000; steady += 100) {
    talker.Update(static_cast<uint32_t>(steady), Steady(steady));
    ASSERT_FALSE(talker.HasGoneQuiet(Steady(steady), milliseconds(30'000))) << steady;
  }
  talker.Update(120'100, Steady(120'100));
  EXPECT_TRUE(talker.HasGoneQuiet(Steady(120'100), milliseconds(30'000)));
}

// KCP's own clock is the wall clock, which a user or a time service may set an hour either way.
TEST_F(KcpTransport, AStepOfTheWallClockNeitherDropsAConnectionNorHidesALoss) {
  using std::chrono::milliseconds;
  constexpr uint32_t kHour = 3'600'000;
  for (const uint32_t step : {kHour, 0u - kHour}) {
    ChannelPair pair;
    KcpChannel& talker = pair.talker;
    uint32_t now = 5'000'000;
    int64_t steady = 0;
    const auto both = [&] {
      talker.Update(now, Steady(steady));
      pair.answerer->Update(now, Steady(steady));
    };
    // Always owing something, and always answered, while the clock steps.
    for (int i = 0; i < 100; ++i, now += 100, steady += 100) {
      if (i == 50) now += step;
      talker.Send(AsBytes("x"));
      both();
      ASSERT_FALSE(talker.HasGoneQuiet(Steady(steady), milliseconds(30'000))) << step << " at " << i;
    }

    pair.lineUp = false;
    talker.Send(AsBytes("y"));
    const int64_t silentFrom = steady;
    for (; steady <= silentFrom + 30'000; now += 100, steady += 100) {
      both();
      ASSERT_FALSE(talker.HasGoneQuiet(Steady(steady), milliseconds(30'000))) << step << " at " << steady;
    }
    both();
    EXPECT_TRUE(talker.HasGoneQuiet(Steady(steady), milliseconds(30'000))) << step;
  }
}

// A stranger who forges the address never sees the first answer: what it sends after that waits for the proof, which it
// cannot give. A client's messages are all served, in order, once its address is proven.
TEST_F(KcpTransport, WhatCameAfterTheFirstRequestIsDeliveredInOrderOnlyOnceTheAddressIsProven) {
  std::unique_ptr<KcpChannel> client, server;
  int clientDatagrams = 0;
  std::vector<std::string> events;
  client = std::make_unique<KcpChannel>(
      123, 576,
      [&](ByteView datagram) {
        ++clientDatagrams;
        server->Push(MemoryPool::Instance().Copy(datagram));
      },
      [&](const Bytes&) { client->Send(AsBytes("ready")); });
  server = std::make_unique<KcpChannel>(
      123, 1400, [&](ByteView datagram) { client->Push(MemoryPool::Instance().Copy(datagram)); },
      [&](const Bytes& message) {
        events.push_back(Format("{0} {1}", AsText(message), server->HasProvenAddress() ? "proven" : "unproven"));
        if (AsText(message) == "login") server->Send(AsBytes("answer"));
      },
      [&] { events.emplace_back("proof"); });

  for (const char* message : {"login", "heartbeat", "join"}) client->Send(AsBytes(message));
  client->Update(0);
  server->Update(0);
  EXPECT_FALSE(server->HasProvenAddress());
  EXPECT_THAT(events, ElementsAre("login unproven"));
  // The acknowledgement of the answer and the next message leave together.
  client->Update(10);
  EXPECT_EQ(clientDatagrams, 2);
  server->Update(10);
  client->Send(AsBytes("more"));
  client->Update(20);
  server->Update(20);
  EXPECT_THAT(events,
              ElementsAre("login unproven", "proof", "heartbeat proven", "join proven", "ready proven", "more proven"));
  EXPECT_TRUE(client->HasProvenAddress());
}

// A stranger who forges the address of its datagrams sees none of the answers, and would have each multiplied by the
// resends.
TEST_F(KcpTransport, AChannelThatIsNeverAnsweredSendsAtMostThreeTimesWhatItGotAndGivesUp) {
  size_t sent = 0, received = 0;
  KcpChannel peer(
      123, 1400,
      [&](ByteView datagram) {
        sent += datagram.size();
        EXPECT_LE(sent, 3 * received);
      },
      [&](const Bytes&) { peer.Send(std::vector<uint8_t>(30, 0x20)); });
  // A login of 46 bytes in the opening datagram.
  std::vector<uint8_t> login = FromHex("7b000000 51 00 8000 00000000 00000000 00000000 2e000000");
  login.resize(70, 0x41);
  const auto push = [&](uint32_t now) {
    received += login.size();
    peer.Push(MemoryPool::Instance().Copy(login), now);
  };

  push(0);
  uint32_t now = 0;
  for (; now < 2000; now += 10) peer.Update(now);
  // Three transmissions of the answer, 200 and 300 ms apart, and no acknowledgement.
  EXPECT_EQ(sent, 3 * (24 + 30u));
  // The login comes again every two seconds, and pays for more. The tries that the budget held back count as well:
  // the twentieth goes at 20,900 ms and times out at 23,000 ms.
  for (; now < 23'000; now += 10) {
    if (now % 2000 == 0) push(now);
    peer.Update(now);
  }
  EXPECT_GT(sent, 10 * (24 + 30u));
  EXPECT_FALSE(peer.HasGivenUp());
  peer.Update(23'000);
  EXPECT_TRUE(peer.HasGivenUp());
  const size_t total = sent;
  push(23'010);
  for (now = 23'010; now < 100'000; now += 10) peer.Update(now);
  EXPECT_EQ(sent, total);
}

// A stranger can open conversations from forged addresses by the thousand, and each costs the server a peer.
TEST_F(KcpTransport, AChannelThatTookALoginAndAnsweredItHoldsLittleMemory) {
  std::vector<uint8_t> login = FromHex("7b000000 51 00 8000 00000000 00000000 00000000 2e000000");
  login.resize(70, 0x41);
  const auto serve = [&login](std::unique_ptr<KcpChannel>& peer) {
    peer = std::make_unique<KcpChannel>(
        123, 1400, [](ByteView) {}, [&peer](const Bytes&) { peer->Send(std::vector<uint8_t>(30, 0x20)); });
    peer->Push(MemoryPool::Instance().Copy(login));
    peer->Update(0);
    peer->Update(10);
  };
  // The pool keeps what the first one took for the datagram and the message.
  std::unique_ptr<KcpChannel> warming, peer;
  serve(warming);
  warming.reset();

  const std::ptrdiff_t before = HeapBytesHeld();
  serve(peer);
  const std::ptrdiff_t held = HeapBytesHeld() - before;
  // The rest of a server's peer must fit in what is left of a kilobyte.
  EXPECT_LE(held, 768);
  EXPECT_EQ(peer->Unacknowledged(), 1u);

  // Then datagrams in its name, full of pieces that never make a whole message, before and behind a gap.
  const auto piece = [](uint32_t serial) {
    std::vector<uint8_t> datagram = FromHex("7b000000 51 ff 8000 00000000");
    for (const uint32_t value : {serial, 0u, 512u}) {
      for (int i = 0; i < 4; ++i) datagram.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    datagram.resize(datagram.size() + 512, 0x41);
    return datagram;
  };
  std::vector<Bytes> warm;
  for (int i = 0; i < 16; ++i) warm.push_back(MemoryPool::Instance().Copy(piece(0)));
  for (const Bytes& buffer : warm) MemoryPool::Instance().Free(buffer);
  const std::ptrdiff_t beforeFlood = HeapBytesHeld();
  for (uint32_t serial = 1; serial < 256; ++serial) {
    if (serial != 128) peer->Push(MemoryPool::Instance().Copy(piece(serial)));
    if (serial % 16 == 0) peer->Update(20 + serial);
  }
  peer->Update(300);
  EXPECT_LE(HeapBytesHeld() - beforeFlood, 8 * 1024);
}

TEST_F(KcpTransport, DatagramsBeyondWhatAnUpdateTakesAreDropped) {
  size_t sent = 0;
  int messages = 0;
  KcpChannel channel(123, 576, [&](ByteView datagram) { sent += datagram.size(); }, [&](const Bytes&) { ++messages; });
  // A client's end, which acknowledges at once.
  channel.Send(AsBytes("x"));
  channel.Update(0);
  sent = 0;
  for (size_t i = 0; i < KcpChannel::kMostWaiting + 10; ++i)
    channel.Push(MemoryPool::Instance().Copy(FromHex(kOpeningSegment)));
  channel.Update(10);
  // One acknowledgement for each datagram that was taken.
  EXPECT_EQ(sent, KcpChannel::kMostWaiting * Kcp::kHeadSize);
  EXPECT_EQ(messages, 1);
}

// A stranger can flood the thousands of ends that it opened while the thread that updates them lags: each keeps a few
// kilobytes of datagrams for its update, until its client has proven its address.
TEST_F(KcpTransport, AnEndAwaitingItsProofKeepsAFewKilobytesOfDatagramsForItsUpdate) {
  std::unique_ptr<KcpChannel> server;
  int messages = 0;
  KcpChannel client(
      123, KcpChannel::kClientMtu, [&](ByteView datagram) { server->Push(MemoryPool::Instance().Copy(datagram)); },
      [](const Bytes&) {});
  server = std::make_unique<KcpChannel>(
      123, 1400, [&](ByteView datagram) { client.Push(MemoryPool::Instance().Copy(datagram)); },
      [&](const Bytes&) {
        if (++messages == 1) server->Send(AsBytes("answer"));
      });
  client.Send(AsBytes("login"));
  client.Update(0);
  const std::ptrdiff_t before = HeapBytesHeld();
  for (int i = 0; i < 200; ++i) server->Push(MemoryPool::Instance().Copy(std::vector<uint8_t>(576, 0x41)));
  // Each datagram takes a block of the pool, larger than itself.
  EXPECT_LE(HeapBytesHeld() - before, 16 * 1024);

  server->Update(10);
  client.Update(20);
  server->Update(30);
  ASSERT_TRUE(server->HasProvenAddress());
  // Once it has, a real client's datagrams wait as a thousand would, each with a message.
  for (uint32_t serial = 1; serial <= 200; ++serial) {
    std::vector<uint8_t> datagram = FromHex("7b000000 51 00 8000 00000000");
    for (const uint32_t value : {serial, 0u, 1u}) {
      for (int i = 0; i < 4; ++i) datagram.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    datagram.push_back(0x6d);
    server->Push(MemoryPool::Instance().Copy(datagram));
  }
  server->Update(40);
  EXPECT_EQ(messages, 201);
}

/// The data segments in a datagram.
int DataSegments(ByteView datagram) {
  int segments = 0;
  for (size_t at = 0; at + Kcp::kHeadSize <= datagram.size();) {
    segments += datagram[at + 4] == 81;
    at += Kcp::kHeadSize +
          (datagram[at + 20] | datagram[at + 21] << 8 | datagram[at + 22] << 16 | datagram[at + 23] << 24);
  }
  return segments;
}

/// A client's channel and a server's on a simulated line that takes `oneWay` ms each way and loses `lossPercent` of the
/// datagrams, as a fixed seed picks them. Each end is driven as the servers and clients drive theirs: at once when a
/// datagram has come, and otherwise every 10 ms, when its update does something only if it is due.
class SimulatedLine {
 public:
  struct End {
    std::unique_ptr<KcpChannel> channel;
    std::multimap<uint32_t, Bytes> inbound;  ///< By the time of arrival.
    int dataSegments = 0;                    ///< That it sent.
  };

  SimulatedLine(uint32_t oneWay, int lossPercent, uint64_t seed, KcpChannel::Handler atClient,
                KcpChannel::Handler atServer)
      : oneWay_(oneWay), lossPercent_(lossPercent), random_(seed) {
    client.channel = std::make_unique<KcpChannel>(123, KcpChannel::kClientMtu, Output(server), std::move(atClient));
    server.channel = std::make_unique<KcpChannel>(123, 1400, Output(client), std::move(atServer));
  }
  ~SimulatedLine() {
    for (End* end : {&client, &server}) {
      for (auto& [at, datagram] : end->inbound) MemoryPool::Instance().Free(datagram);
    }
  }

  /// Runs the line for `ms` milliseconds, or until `done` holds.
  void Run(uint32_t ms, const std::function<bool()>& done = [] { return false; }) {
    for (const uint32_t until = now + ms; now != until && !done(); ++now) {
      for (End* end : {&client, &server}) {
        bool woken = now % 10 == 0;
        for (auto due = end->inbound.begin(); due != end->inbound.end() && due->first == now;) {
          end->channel->Push(due->second, now);
          due = end->inbound.erase(due);
          woken = true;
        }
        if (woken) end->channel->Update(now, Steady(now));
      }
    }
  }

  End client, server;
  uint32_t now = 1'000'000;

 private:
  Kcp::Output Output(End& to) {
    End& from = &to == &client ? server : client;
    return [this, &from, &to](ByteView datagram) {
      from.dataSegments += DataSegments(datagram);
      if (random_.Range(0, 100) < lossPercent_) return;
      to.inbound.emplace(now + oneWay_, MemoryPool::Instance().Copy(datagram));
    };
  }

  const uint32_t oneWay_;
  const int lossPercent_;
  RandomGenerator random_;
};

// A stranger can log in on ends that it opens by the thousand and have the server relay its players' traffic to each.
TEST_F(KcpTransport, WhatIsSentBeforeTheProofIsHeldWithinAFewKilobytesAndTheOldestIsDroppedWithAWarning) {
  std::vector<std::string> received;
  SimulatedLine line(
      20, 0, 1, [&](const Bytes& message) { received.emplace_back(AsText(message).substr(0, 4)); },
      [&](const Bytes&) { line.server.channel->Send(AsBytes("answer")); });
  line.client.channel->Send(AsBytes("login"));
  line.Run(30);  // The answer is on its way.
  ASSERT_FALSE(line.server.channel->HasProvenAddress());
  // Relays of 100 bytes each; the first answer is never dropped.
  for (int i = 0; i < 40; ++i) line.server.channel->Send(AsBytes(Format("r{0:d2} {1}", i, std::string(96, '.'))));
  EXPECT_EQ(log.Take("[Wire]dropped 1 message(s) held for a client whose address is not proven yet"), 16);

  line.Run(100);
  ASSERT_TRUE(line.server.channel->HasProvenAddress());
  std::vector<std::string> expected{"answ"};
  for (int i = 16; i < 40; ++i) expected.push_back(Format("r{0:d2} ", i));
  EXPECT_EQ(received, expected);
}

// A standard KCP client resends its login until it is acknowledged, and the server acknowledges nothing before the
// proof, so each resend pays for another answer.
TEST_F(KcpTransport, AClientLogsInWithinTheFirstRoundTripOrSoonOnALineThatLosesAFifth) {
  const auto login = [](uint32_t oneWay, int loss, uint64_t seed) {
    std::optional<uint32_t> answeredAt;
    SimulatedLine line(
        oneWay, loss, seed, [&](const Bytes&) { answeredAt = line.now; },
        [&](const Bytes&) { line.server.channel->Send(std::vector<uint8_t>(150, 0x61)); });
    const uint32_t start = line.now;
    line.client.channel->Send(std::vector<uint8_t>(60, 0x6c));
    line.Run(10'000, [&] { return answeredAt.has_value(); });
    return answeredAt ? *answeredAt - start : 10'000u;
  };
  for (const uint32_t oneWay : {20u, 50u, 100u}) EXPECT_LE(login(oneWay, 0, 1), 2 * oneWay + 10) << oneWay;

  for (const uint32_t oneWay : {50u, 100u}) {
    std::vector<uint32_t> times;
    for (uint64_t seed = 1; seed <= 20; ++seed) times.push_back(login(oneWay, 20, seed));
    EXPECT_GE(std::ranges::count_if(times, [](uint32_t time) { return time <= 1000; }), 19)
        << testing::PrintToString(times);
    EXPECT_LE(std::ranges::max(times), 3000u) << testing::PrintToString(times);
  }
}

// A round trip measured against an older clock than that of the acknowledgement's arrival comes out short on a quiet
// line, and the resend time-out with it; one never measured leaves the time-out at its first value. Either way every
// message would go twice. Each end answers what the other sent, so both send the same traffic.
TEST_F(KcpTransport, OnAQuietLosslessLineEachMessageGoesOnceAndBothEndsKnowTheRoundTrip) {
  for (const uint32_t roundTrip : {40u, 100u, 200u, 300u, 400u}) {
    SimulatedLine line(
        roundTrip / 2, 0, 1, [](const Bytes&) {},
        [&line](const Bytes& message) { line.server.channel->Send(message); });
    constexpr int kMessages = 200;
    for (int i = 0; i < kMessages; ++i) {
      line.client.channel->Send(AsBytes("x"));
      line.Run(2000);
    }
    for (const auto& [end, name] : {std::pair{&line.client, "client"}, std::pair{&line.server, "server"}}) {
      EXPECT_LE(end->dataSegments, kMessages * 101 / 100) << name << " at " << roundTrip;
      EXPECT_NEAR(end->channel->RoundTrip(), roundTrip, roundTrip / 10.0) << name << " at " << roundTrip;
    }
  }
}

// A lossy line loses answers and acknowledgements alike, and each end resends what it misses an answer to. An end that
// times its resends by a round trip that it never measured sends far more.
TEST_F(KcpTransport, OnALineThatLosesAFifthEachWayTheServerResendsNoMoreThanTheClient) {
  for (const uint32_t roundTrip : {100u, 300u}) {
    int client = 0, server = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      SimulatedLine line(
          roundTrip / 2, 20, seed, [](const Bytes&) {},
          [&line](const Bytes& message) { line.server.channel->Send(message); });
      for (int i = 0; i < 100; ++i) {
        line.client.channel->Send(AsBytes("x"));
        line.Run(3000);
      }
      client += line.client.dataSegments;
      server += line.server.dataSegments;
    }
    EXPECT_NEAR(server, client, client / 10.0) << roundTrip;
  }
}

struct EchoPeer final : KcpClientBase {
  using KcpClientBase::KcpClientBase;
  void evHandler(const Bytes& data) override {
    if (HasProvenAddress()) ++provenEchoes;
    Send(data);
  }
  void OnProven() override { ++proofs; }
  bool HasLoggedIn() const override { return true; }

  int proofs = 0;
  int provenEchoes = 0;
};

TEST_F(KcpTransport, AClientWhosePeerWasRemovedGetsNoNewOneAndLearnsThatItIsLost) {
  UdpServer echo(server, false, 0, [](UdpServer& udp) { return std::make_unique<EchoPeer>(udp, 123); },
                 {.silenceTime = std::chrono::milliseconds(300)});
  std::vector<std::string> echoed;
  int losses = 0;
  UdpSocket client(socket, [&](const Bytes& message) {
    if (message.Length() == 0) ++losses;
    echoed.emplace_back(AsText(message));
  });
  client.Connect("127.0.0.1", echo.port(), 123);
  client.Send("before");
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), echo.Update(), echoed.size() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), echo.Update(), echo.Peers().empty(); }));

  client.Send("after");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) client.Update(), echo.Update();
  EXPECT_THAT(echo.Peers(), IsEmpty());
  EXPECT_EQ(losses, 0);

  const auto start = KcpChannel::Clock::now();
  for (uint32_t waited = 0; waited <= UdpSocket::kLostAfter + 1000; waited += 100) {
    client.update(KcpChannel::iclock() + waited, start + std::chrono::milliseconds(waited));
  }
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(log.Take("has answered nothing for 30 s: the connection is lost"), 1);
}

// KCP never gives up an end that has proven its address, so the silence limit is what bounds the resends to it.
TEST_F(KcpTransport, AProvenPeerThatStopsAcknowledgingGoesAfterTheSilenceLimit) {
  UdpServer echo(server, false, 0, [](UdpServer& udp) { return std::make_unique<EchoPeer>(udp, 123); },
                 {.silenceTime = std::chrono::milliseconds(300)});
  std::vector<std::string> echoed;
  UdpSocket client(socket, [&](const Bytes& message) { echoed.emplace_back(AsText(message)); });
  client.Connect("127.0.0.1", echo.port(), 123);
  client.Send("a");
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), echo.Update(), echoed.size() == 1; }));
  const auto* peer = static_cast<EchoPeer*>(echo.Peers().at(0));
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), echo.Update(), peer->Unacknowledged() == 0; }));
  EXPECT_TRUE(peer->HasProvenAddress());

  // The client is never updated again once its next message has come, so the echo is never acknowledged.
  client.Send("b");
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), echo.Update(), peer->Unacknowledged() == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return echo.Update(), echo.Peers().empty(); }, 2.0));
}

TEST_F(KcpTransport, AStepOfTheWallClockDropsNoConnection) {
  UdpServer echo(server, false, 0, [](UdpServer& udp) { return std::make_unique<EchoPeer>(udp, 123); });
  std::vector<std::string> echoed;
  UdpSocket client(socket, [&](const Bytes& message) { echoed.emplace_back(AsText(message)); });
  client.Connect("127.0.0.1", echo.port(), 123);

  constexpr uint32_t kHour = 3'600'000;
  client.Send("x");
  client.update(KcpChannel::iclock());
  client.update(KcpChannel::iclock() + kHour);
  ASSERT_TRUE(WaitUntil([&] { return client.update(KcpChannel::iclock() + kHour), echo.Update(), !echoed.empty(); }));
  EXPECT_THAT(echoed, ElementsAre("x"));
}

/// Stands between one client and a server: loses 20% of the datagrams, delays the rest by 100 ms, holds 4% back for
/// longer so that later ones pass them, and doubles 4%.
class BadNetwork {
 public:
  explicit BadNetwork(int serverPort) : server_(Endpoint::Loopback(serverPort)) {}

  int Port() const { return socket_->LocalPort(); }

  void Update() {
    const std::scoped_lock lock(mutex_);
    while (!held_.empty() && held_.begin()->first <= Clock::now()) {
      const auto& [receiver, datagram] = held_.begin()->second;
      socket_->SendTo(datagram, receiver);
      held_.erase(held_.begin());
    }
  }

 private:
  using Clock = std::chrono::steady_clock;

  void OnDatagram(ByteView datagram, const Endpoint& sender) {
    const std::scoped_lock lock(mutex_);
    if (sender != server_) client_ = sender;
    if (Chance(20)) return;
    for (int copies = Chance(4) ? 2 : 1; copies > 0; --copies) {
      held_.emplace(Clock::now() + std::chrono::milliseconds(Chance(4) ? 160 : 100),
                    std::pair(sender == server_ ? client_ : server_, std::vector(datagram.begin(), datagram.end())));
    }
  }

  bool Chance(int percent) { return random_.Range(0, 100) < percent; }

  const Endpoint server_;
  Endpoint client_;
  std::mutex mutex_;
  RandomGenerator random_{7};
  std::multimap<Clock::time_point, std::pair<Endpoint, std::vector<uint8_t>>> held_;
  const std::shared_ptr<DatagramSocket> socket_ = LoopbackSocket();
  const DatagramReceiver receiver_{*socket_, 2048, std::bind_front(&BadNetwork::OnDatagram, this), nullptr};
};

TEST_F(KcpTransport, EveryMessageArrivesOnceAndInOrderOverABadNetwork) {
  UdpServer echo(server, false, 0, [](UdpServer& udp) { return std::make_unique<EchoPeer>(udp, 123); });
  BadNetwork network(echo.port());
  std::vector<std::string> sent, echoed;
  UdpSocket client(socket, [&](const Bytes& message) { echoed.emplace_back(AsText(message)); });
  client.Connect("127.0.0.1", network.Port(), 123);

  constexpr size_t kMessages = 400;  // More than one window, and up to three fragments each.
  ASSERT_TRUE(WaitUntil([&] {
    if (sent.size() < kMessages) {
      client.Send(sent.emplace_back(std::to_string(sent.size()) + std::string(sent.size() * 37 % 1500, '.')));
    }
    client.Update();
    network.Update();
    echo.Update();
    return echoed.size() >= kMessages;
  }));
  EXPECT_TRUE(echoed == sent);

  // The client proves its address in its first round trips: only the first few messages come before.
  const auto* peer = static_cast<EchoPeer*>(echo.Peers().at(0));
  EXPECT_EQ(peer->proofs, 1);
  EXPECT_GT(peer->provenEchoes, static_cast<int>(kMessages) - 30);
  EXPECT_FALSE(peer->HasGone());
}

}  // namespace
}  // namespace quillmoor::wire
