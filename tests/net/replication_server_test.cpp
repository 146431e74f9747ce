#include "foundation/flow/dispatcher_ex.hpp"
#include "net/net_test.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/transport/udp_socket.hpp"

namespace quillmoor::wire {
namespace {

using namespace ReplicationRoutes;

std::shared_ptr<DatagramSocket> LoopbackSocket() {
  auto socket = std::make_shared<DatagramSocket>();
  socket->Bind(Endpoint::Loopback(0));
  return socket;
}

/// `StateChange` as it is relayed: without the sender's id.
constexpr auto kRelayed = "08 06 12 0b 08 04 52 01 06 0a 02 68 70 28 0a";

class InAppServer : public ClientsTest {
 protected:
  struct Player {
    std::shared_ptr<binary::WireClient> client;
    Received states;
  };

  void SetUp() override {
    UseSampleProtos();
    StaticTypes::Register<Proto::OnCharStageChage>(kOnCharStateChange);
    socket->Bind(Endpoint::Loopback(0));
    server.emplace(socket, true, 0, cipher);
    if (rules) server->peerRules = *rules;
    // A line for every complaint, unless the update that logs it has logged one already.
    server->complaintInterval = complaintInterval;
    server->Start();
  }

  /// Connects, and logs in unless `uid` is 0. The client has acknowledged the answer by the end.
  Player Join(int uid) {
    Player player{StartKcpClient(socket->LocalPort(), ProtoManager::Protos(), cipher), {}};
    player.client->on(kOnCharStateChange, 1, player.states.Handler());
    EXPECT_EQ(Ask(*player.client, uid ? kLogin : kHeartBeat, Format(R"({{"uid":{0}}})", uid)), "{}");
    Ask(*player.client, kHeartBeat);
    return player;
  }

  void Upload(Player& player, int uid) {
    const auto change = StateChange(uid);
    player.client->notify(kUploadCharState, change);
    change->Release();
    Ask(*player.client, kHeartBeat);
  }

  std::vector<std::string> StatesOf(Player& player) {
    Ask(*player.client, kHeartBeat);
    return player.states.All();
  }

  size_t PeerCount() const { return server->serverSocket()->Peers().size(); }

  /// Keeps the player talking until the server has `count` peers.
  [[nodiscard]] bool TalkUntilPeersAre(Player& player, size_t count) {
    return WaitUntil([&] {
      Ask(*player.client, kHeartBeat);
      return PeerCount() == count;
    });
  }

  std::optional<UdpPeerRules> rules;  ///< Set before `SetUp` to replace the server's own.
  std::chrono::milliseconds complaintInterval{0};
  const CipherSettings cipher{"secret", "rc4"};
  const std::shared_ptr<DatagramSocket> socket = std::make_shared<DatagramSocket>();
  std::optional<WireReplicationServer> server;
};

TEST_F(InAppServer, ThreePlayersGetEachOthersStatesAndNobodyElseDoes) {
  server->CreateRoom("battle", std::array{7, 8, 9});
  server->CreateRoom("other", std::array{10});
  std::array players{Join(7), Join(8), Join(9), Join(10)};
  for (int i = 0; i < 3; ++i) Upload(players[i], 7 + i);

  for (int i = 0; i < 3; ++i) EXPECT_THAT(StatesOf(players[i]), ElementsAre(kRelayed, kRelayed));
  EXPECT_THAT(StatesOf(players[3]), IsEmpty());
  EXPECT_EQ(RecordsInUse<Proto::OnCharStageChage>(), 0);
}

TEST_F(InAppServer, PushesGoToEveryPeerLoggedInUnderTheIdAndToNoOther) {
  server->CreateRoom("battle", std::array{1, 7, 8});
  Player firstSerial = Join(0), sender = Join(7), before = Join(8), rejoined = Join(8);
  Upload(sender, 7);

  EXPECT_THAT(StatesOf(firstSerial), IsEmpty());
  EXPECT_EQ(log.Take("[Wire][Server]failed to push msg for uid 1, route:onCharStateChange, msg:{\"charID\":3,"), 1);
  EXPECT_THAT(StatesOf(before), ElementsAre(kRelayed));
  EXPECT_THAT(StatesOf(rejoined), ElementsAre(kRelayed));
}

TEST_F(InAppServer, APlayerGoneWithoutAWordIsNoLongerSentToButItsReturnIs) {
  server->CreateRoom("battle", std::array{7, 8});
  Player sender = Join(7), gone = Join(8);
  gone.client->disconnect();
  const auto change = StateChange(7);
  for (size_t i = 0; i <= KcpClientBase::kMostUnacknowledged + 100; ++i)
    sender.client->notify(kUploadCharState, change);
  change->Release();
  Ask(*sender.client, kHeartBeat);
  Player back = Join(8);
  Upload(sender, 7);
  EXPECT_THAT(StatesOf(back), ElementsAre(kRelayed));

  server->Dispose();  // Then the peers are the test's to look at.
  const std::vector<KcpClientBase*> peers = server->serverSocket()->Peers();
  ASSERT_EQ(peers.size(), 3u);
  EXPECT_EQ(peers[1]->Unacknowledged(), KcpClientBase::kMostUnacknowledged);
  EXPECT_EQ(log.Take("failed to push msg"), 0);
}

TEST_F(InAppServer, UploadsWithoutARoomOrUnderAnotherIdAreDropped) {
  server->CreateRoom("battle", std::array{1, 7, 8});
  Player stranger = Join(0), impostor = Join(8), victim = Join(7);
  Upload(impostor, 99);
  EXPECT_EQ(log.Take("[Wire][Server] no room found for player uid: 99"), 1);
  Upload(impostor, 1);
  Upload(stranger, 1);
  EXPECT_EQ(log.Take("not logged in as that player"), 2);
  EXPECT_THAT(StatesOf(victim), IsEmpty());

  victim.client->notify(kBroadcastCustomMessage, Json(R"({"type":"GateCommand"})"));
  Ask(*victim.client, kHeartBeat);
  EXPECT_EQ(log.Take("route not exists:replicator.replicationHandler.broadcastCustomMessage,{\"type\""), 1);
}

TEST_F(InAppServer, HostileMessagesCostOnlyThemselves) {
  UdpSocket attacker(nullptr);
  attacker.Connect("127.0.0.1", socket->LocalPort(), 123);
  const std::string badLogin = Format("04 000000 07 {0:x4} ff", ProtoManager::Protos().dict->Get(kLogin).ToInt());
  for (const auto& [bytes, complaint] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"", ""},
           {"04 00", ""},
           {"01 000000", ""},
           {"04 000000", "past the end"},
           {"04 000000 07 ffff", "Invalid routeId"},
           {badLogin, "malformed body"},
       }) {
    // One at a time, so that each complaint is the first of its update.
    attacker.Send(FromHex(bytes));
    if (complaint.empty()) continue;
    ASSERT_TRUE(WaitUntil([&] { return attacker.Update(), log.Contains(complaint); })) << complaint;
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(complaint)));
  }
  Join(7);
}

class InAppServerComplaints : public InAppServer {
 protected:
  void SetUp() override {
    complaintInterval = std::chrono::seconds(2);
    InAppServer::SetUp();
  }
};

TEST_F(InAppServerComplaints, AFloodOfBadMessagesTakesOneLineAndACount) {
  server->CreateRoom("battle", std::array{7});
  Player player = Join(7);
  const auto stranger = StateChange(99);
  for (int i = 0; i < 100; ++i) {
    player.client->notify(kBroadcastCustomMessage, Json(R"({"type":"GateCommand"})"));
    player.client->notify(kUploadCharState, stranger);
  }
  stranger->Release();
  Ask(*player.client, kHeartBeat);
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Held back 199 more"); }, 10));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(HasSubstr("route not exists:replicator.replicationHandler.broadcastCustomMessage"),
                          "Held back 199 more complaints about what clients sent in the last 2 s"));
}

TEST_F(InAppServer, OnlyTheFirstDatagramOfAConversationMakesAPeer) {
  const std::string opening(kOpeningSegment);
  // 577 bytes, of data with the given serial.
  const auto tooLong = [](int serial) {
    return Format("7b000000 51 00 8000 00000000 {0:x2}000000 00000000 29020000 {1}", serial, std::string(1106, 'a'));
  };
  for (const std::string& datagram : {
           std::string("7c000000 51 00 8000 00000000 00000000 00000000 01000000 aa"),  // another conversation
           std::string("7b000000 52 00 8000 00000000 00000000 00000000 00000000"),     // an acknowledgement
           std::string("7b000000 51 00 8000 00000000 01000000 00000000 01000000 aa"),  // data, but not the first
           opening + std::string(" 7b000000 55 00 8000 00000000 00000000 00000000 00000000"),  // then a bad one
           std::string("7b000000 51 00 8000 00000000 00000000 00000000 ffffffff aa"),          // cut short
           tooLong(0),  // longer than a client sends
           std::string("51 00 8000"),
       }) {
    LoopbackSocket()->SendTo(FromHex(datagram), Endpoint::Loopback(socket->LocalPort()));
  }
  const auto welcome = LoopbackSocket();
  welcome->SendTo(FromHex(opening), Endpoint::Loopback(socket->LocalPort()));

  ASSERT_TRUE(WaitUntil([&] { return PeerCount() > 0; }));
  EXPECT_EQ(server->serverSocket()->Peers().front()->Address, Endpoint::Loopback(welcome->LocalPort()));
  Join(7);
  EXPECT_EQ(PeerCount(), 2u);

  // From the peer's own endpoint too, a datagram longer than a client sends is not taken, so not acknowledged.
  std::mutex mutex;
  std::vector<uint32_t> acknowledged;
  const DatagramReceiver acknowledgements(
      *welcome, 2048,
      [&](std::span<const uint8_t> datagram, const Endpoint&) {
        const std::scoped_lock lock(mutex);
        for (size_t at = 0; at + 24 <= datagram.size(); at += 24 + datagram[at + 20]) {
          if (datagram[at + 4] == 82) acknowledged.push_back(datagram[at + 12]);
        }
      },
      nullptr);
  welcome->SendTo(FromHex(tooLong(1)), Endpoint::Loopback(socket->LocalPort()));
  welcome->SendTo(FromHex("7b000000 51 00 8000 00000000 02000000 00000000 01000000 aa"),
                  Endpoint::Loopback(socket->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] {
    const std::scoped_lock lock(mutex);
    return std::ranges::count(acknowledged, 2u) > 0;
  }));
  const std::scoped_lock lock(mutex);
  EXPECT_EQ(std::ranges::count(acknowledged, 1u), 0);
}

class InAppServerLimits : public InAppServer {
 protected:
  void SetUp() override {
    rules = UdpPeerRules{.loginTime = std::chrono::milliseconds(500), .silenceTime = std::chrono::seconds(2)};
    InAppServer::SetUp();
  }
};

TEST_F(InAppServerLimits, StrangersAndTheSilentAreRemovedButNotAPlayerWhoTalks) {
  server->CreateRoom("battle", std::array{7, 8});
  Player talker = Join(7), silent = Join(8), stranger = Join(0);
  silent.client->disconnect();
  // The server says what it removed only once the peers are gone, so the count may come before the lines. A slow
  // start may leave the two to one sweep.
  ASSERT_TRUE(TalkUntilPeersAre(talker, 1));
  ASSERT_TRUE(WaitUntil([&] {
    return log.Contains("[Wire][Server]removed 1 peers that did not log in") &&
           log.Contains("[Wire][Server]removed the peer at 127.0.0.1:");
  }));
  EXPECT_EQ(log.Take("[Wire][Server]removed 1 peers that did not log in"), 1);
  EXPECT_EQ(log.Take("[Wire][Server]removed the peer at 127.0.0.1:"), 1);

  // Well past the silence, the talker is still there.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  while (std::chrono::steady_clock::now() < until) Ask(*talker.client, kHeartBeat);
  Upload(talker, 7);
  EXPECT_EQ(PeerCount(), 1u);
  EXPECT_EQ(log.Take("failed to push msg for uid 8"), 1);
}

TEST_F(InAppServerLimits, AFloodOfEndpointsLeavesOnlyTheRealClients) {
  server->CreateRoom("battle", std::array{7});
  Player player = Join(7);
  for (int flood = 0; flood < 2; ++flood) {
    SendFromManyEndpoints(socket->LocalPort(), 20'000, FromHex(kOpeningSegment));
    EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
    ASSERT_TRUE(TalkUntilPeersAre(player, 1));
    EXPECT_GT(TakeRemovedStrangers(), 0u);
  }
  EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
}

TEST_F(InAppServer, DisconnectEndsTheThreadAndClosesAnOwnedSocket) {
  WireReplicationServer second(nullptr, false, socket->LocalPort(), cipher);
  second.Start();
  EXPECT_EQ(log.Take("[Network] Udp binding failed: 98, "), 1);

  second.disconnect();
  server->disconnect();
  EXPECT_FALSE(socket->IsOpen());
  DispatcherEx::ProcessQueue();
  EXPECT_EQ(log.Take("[Wire][Server] server thread started."), 2);
  EXPECT_EQ(log.Take("[Wire][Server] server thread stopped."), 2);
}

}  // namespace
}  // namespace quillmoor::wire
