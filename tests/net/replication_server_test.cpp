#include <numeric>

#include "engine/host/settings.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/util/data_access.hpp"
#include "net/net_test.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/transport/package_protocol.hpp"
#include "net/transport/udp_socket.hpp"
#include "support/allocations.hpp"

namespace quillmoor::wire {
namespace {

using namespace ReplicationRoutes;
using testing::AllOf;
using testing::Each;
using testing::Not;
using testing::StartsWith;

/// The sample's protocol files, as content has them that leaves these routes out: their bodies travel as JSON text.
void UseSampleProtosWithout(std::span<const std::string_view> routes) {
  const auto file = [](std::string_view name) { return ParseJson(ReadFile(SampleConfig() / "proto" / name)); };
  const auto without = [&](std::string_view name) {
    const JsonObjectPtr protos = file(name).AsObject();
    for (const std::string_view route : routes) protos->Remove(route);
    return protos;
  };
  ProtoManager::InitOrignalProtos(without("clientProtos.json"), without("serverProtos.json"),
                                  file("dictionary.json").AsArray());
}

std::shared_ptr<DatagramSocket> LoopbackSocket() {
  auto socket = std::make_shared<DatagramSocket>();
  socket->Bind(Endpoint::Loopback(0));
  return socket;
}

/// `StateChange` as it is relayed: without the sender's id.
constexpr auto kRelayed = "08 06 12 0b 08 04 52 01 06 0a 02 68 70 28 0a";

/// A message as a client sends it, in one package.
std::vector<uint8_t> PackageOf(const CipherSettings& cipher, std::string_view route, uint32_t id, const Value& body) {
  const BufferFrame frame;
  MessageProtocol codec(cipher, ProtoManager::Protos());
  const Bytes package = PackageProtocol::encode(
      PackageType::PKG_DATA, codec.encode(route, id, id ? MessageType::MSG_REQUEST : MessageType::MSG_NOTIFY, body));
  const ByteView bytes = package;
  return {bytes.begin(), bytes.end()};
}

/// The first datagram of a client whose first messages are these packages.
std::vector<uint8_t> OpeningOf(const std::vector<std::vector<uint8_t>>& packages) {
  std::vector<uint8_t> opening;
  Kcp client(KcpChannel::kConversation, {.mtu = KcpChannel::kClientMtu},
             [&](std::span<const uint8_t> datagram) { opening.assign(datagram.begin(), datagram.end()); });
  for (const auto& package : packages) EXPECT_TRUE(client.Send(package));
  client.Update(KcpChannel::iclock());
  return opening;
}

/// The serials of the data segments in a datagram from the server.
std::vector<uint32_t> DataSerials(std::span<const uint8_t> datagram) {
  std::vector<uint32_t> serials;
  for (size_t at = 0; at + Kcp::kHeadSize <= datagram.size(); at += Kcp::kHeadSize + datagram[at + 20]) {
    if (datagram[at + 4] == 81) serials.push_back(datagram[at + 12] | datagram[at + 13] << 8);
  }
  return serials;
}

/// What a standard peer acknowledges the data segment at the front of `segment` with: its head, with the command of an
/// acknowledgement, the serial after it as the first missing, and no data.
std::vector<uint8_t> AcknowledgementOf(ByteView segment) {
  std::vector<uint8_t> acknowledgement(segment.begin(), segment.begin() + Kcp::kHeadSize);
  acknowledgement[4] = 82;
  uint32_t serial = 0;
  for (size_t i = 0; i < 4; ++i) serial |= uint32_t{acknowledgement[12 + i]} << (8 * i);
  for (size_t i = 0; i < 4; ++i) acknowledgement[16 + i] = static_cast<uint8_t>((serial + 1) >> (8 * i));
  std::fill(acknowledgement.begin() + 20, acknowledgement.end(), 0);
  return acknowledgement;
}

/// What a package from the server is: "response" with the id of its request, "push", or "other".
std::string KindOf(ByteView package) {
  if (package.size() < 6 || package[0] != ToUnderlying(PackageType::PKG_DATA)) return "other";
  switch (static_cast<MessageType>(package[4] >> 1 & 7)) {
    case MessageType::MSG_RESPONSE: return Format("response {0}", package[5]);  // An id below 128 takes one byte.
    case MessageType::MSG_PUSH: return "push";
    default: return "other";
  }
}

/// What a socket receives, on the I/O thread.
class Overheard {
 public:
  explicit Overheard(DatagramSocket& socket)
      : receiver_(
            socket, 2048,
            [this](std::span<const uint8_t> datagram, const Endpoint&) {
              const std::scoped_lock lock(mutex_);
              bytes_ += datagram.size();
              lastSize_ = datagram.size();
              const std::vector<uint32_t> serials = DataSerials(datagram);
              if (firstOfAConversation_.empty() && std::ranges::count(serials, 0u) > 0) {
                firstOfAConversation_.assign(datagram.begin(), datagram.end());
              }
              serials_.insert(serials.begin(), serials.end());
            },
            nullptr) {}

  size_t Bytes() const {
    const std::scoped_lock lock(mutex_);
    return bytes_;
  }
  size_t LastSize() const {
    const std::scoped_lock lock(mutex_);
    return lastSize_;
  }
  std::set<uint32_t> Serials() const {
    const std::scoped_lock lock(mutex_);
    return serials_;
  }
  /// The first datagram that held serial 0, which goes alone before the proof; empty until one has come.
  std::vector<uint8_t> FirstOfAConversation() const {
    const std::scoped_lock lock(mutex_);
    return firstOfAConversation_;
  }

 private:
  mutable std::mutex mutex_;
  size_t bytes_ = 0;
  size_t lastSize_ = 0;
  std::set<uint32_t> serials_;
  std::vector<uint8_t> firstOfAConversation_;
  DatagramReceiver receiver_;
};

class InAppServer : public ClientsTest {
 protected:
  struct Player {
    std::shared_ptr<binary::WireClient> client;
    Received states;
  };

  void SetUp() override {
    UseSampleProtosWithout(undescribed);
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

  /// A player on a socket that the test holds, so that it can start again on the same endpoint, and a stranger can
  /// forge datagrams from there.
  struct OwnPlayer {
    std::shared_ptr<DatagramSocket> socket = LoopbackSocket();
    std::optional<UdpSocket> transport;
    std::shared_ptr<std::atomic<int>> received = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::vector<std::string>> kinds = std::make_shared<std::vector<std::string>>();  ///< Of each.
    uint32_t nextId = 1;
  };

  /// Starts a new conversation on the player's socket.
  void Open(OwnPlayer& player) {
    if (player.transport) player.transport->Detach();
    player.transport.emplace(player.socket, [received = player.received, kinds = player.kinds](const Bytes& message) {
      kinds->push_back(KindOf(message));
      ++*received;
    });
    player.transport->Connect("127.0.0.1", socket->LocalPort(), KcpChannel::kConversation);
    player.nextId = 1;
  }

  /// Sends a request and waits for a message back.
  [[nodiscard]] bool AskOn(OwnPlayer& player, std::string_view route, std::string_view body = "{}") {
    const int before = *player.received;
    player.transport->Send(PackageOf(cipher, route, player.nextId++, Json(body)));
    return WaitUntil([&] { return player.transport->Update(), *player.received > before; });
  }

  void UploadOn(OwnPlayer& player, int uid) {
    const auto change = StateChange(uid);
    player.transport->Send(PackageOf(cipher, kUploadCharState, 0, change));
    change->Release();
    EXPECT_TRUE(AskOn(player, kHeartBeat));
  }

  /// Keeps the player talking until the server has `count` peers.
  [[nodiscard]] bool TalkUntilPeersAre(Player& player, size_t count) {
    return WaitUntil([&] {
      Ask(*player.client, kHeartBeat);
      return PeerCount() == count;
    });
  }

  std::optional<UdpPeerRules> rules;          ///< Set before `SetUp` to replace the server's own.
  std::vector<std::string_view> undescribed;  ///< Routes left out of the protocol files; set before `SetUp`.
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
  // Once the server has given the gone one up, nobody is player 8 until it is back.
  log.Take("failed to push msg for uid 8");
  Player back = Join(8);
  Upload(sender, 7);
  EXPECT_THAT(StatesOf(back), ElementsAre(kRelayed));

  // The server gives the gone one up.
  ASSERT_TRUE(TalkUntilPeersAre(back, 2));
  EXPECT_TRUE(WaitUntil([&] { return log.Take("[Wire][Server]gave up 1 peers") == 1; }));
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
  EXPECT_EQ(log.Take("route not exists:replicator.replicationHandler.broadcastCustomMessage"), 1);
}

/// A package of a message with a head of these bytes and this body, enciphered as a client's would be.
std::vector<uint8_t> PackageWith(const CipherSettings& cipher, std::string_view head, std::string_view body) {
  const BufferFrame frame;
  Encoder message(64);
  message.encodeBytes(FromHex(head));
  message.encodeBytes(Encrypt(cipher).encodeMessage(MemoryPool::Instance().Copy(AsBytes(body))));
  const Bytes package = PackageProtocol::encode(PackageType::PKG_DATA, std::move(message).Finish());
  const ByteView bytes = package;
  return {bytes.begin(), bytes.end()};
}

/// The head of a message on a route given by its name, as hex.
std::string HeadOf(std::string_view flagAndId, std::string_view route) {
  return Format("{0} {1:x2} {2}", flagAndId, route.size(), HexOfText(route));
}

/// What a client may send that the server cannot read, each with the body `kSecret`, and the line that it costs: one
/// that holds `line` and ends in `reason`.
struct Unreadable {
  std::string_view what;
  std::string head;
  std::string line;
  std::string_view reason;
};

constexpr std::string_view kSecret = "BODY-OF-THE-CLIENTS-OWN";

std::vector<Unreadable> UnreadableMessages() {
  const std::string login = Format("a message on {0} from 127.0.0.1:", kLogin);
  const std::string unnamed = "could not read a message from 127.0.0.1:";
  return {
      {"a response to nothing", "04 05", unnamed, "A response to no request"},
      {"a request with the id 0", HeadOf("00 00", kLogin), "could not read " + login, "A request without an id"},
      {"an unknown route code", "07 ffff", unnamed, "No route has the code 65535"},
      {"a malformed body", HeadOf("06", kLogin), "could not read the body of " + login,
       "A value runs past the end of the message"},
      {"an undescribed route", HeadOf("06", "no.such.route"), "[Wire][Server]route not exists:no.such.route", ""},
      {"a route that breaks the line", HeadOf("06", "a\n[Error] b"), "route not exists:a\\x0a[Error] b", ""},
      {"a type that no client sends", "08", unnamed, "No message has the type 4"},
      {"a message cut short", "00 05 ff", unnamed, "A value runs past the end of the message"},
  };
}

TEST_F(InAppServer, AMessageThatCannotBeReadCostsOneWarningWithItsRouteAndNoMore) {
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  // Packages that are not messages are passed over without a word.
  for (const std::string_view bytes : {"04 00", "01 000000", "02 000000 aa"}) player.transport->Send(FromHex(bytes));
  for (const Unreadable& message : UnreadableMessages()) {
    player.transport->Send(PackageWith(cipher, message.head, kSecret));
    ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), log.Contains(message.line); }, 10)) << message.what;
    EXPECT_TRUE(AskOn(player, kHeartBeat)) << message.what;
    const std::vector<std::string> lines = log.TakeAll();
    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr(message.line), testing::EndsWith(message.reason)))) << message.what;
    EXPECT_THAT(lines, Each(Not(HasSubstr(kSecret)))) << message.what;
  }
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  Join(7);
}

/// Content whose protocol files leave out the login and the heartbeat, whose clients send them as JSON text.
class InAppServerWithoutDescriptions : public InAppServer {
 protected:
  void SetUp() override {
    undescribed = {kLogin, kHeartBeat};
    InAppServer::SetUp();
  }

  static std::string NotRegistered(std::string_view route) {
    return Format("[Wire] not registered in protocol file:{0}", route);
  }
};

TEST_F(InAppServerWithoutDescriptions, ALoginAndAHeartbeatInJsonAreServedWithAWarningEach) {
  server->CreateRoom("battle", std::array{7, 8});
  OwnPlayer sender, receiver;
  for (auto& [player, uid] : {std::pair{&sender, 7}, std::pair{&receiver, 8}}) {
    Open(*player);
    ASSERT_TRUE(AskOn(*player, kLogin, Format(R"({{"uid":{0}}})", uid)));
    ASSERT_THAT(*player->kinds, ElementsAre("response 1")) << uid;
  }
  UploadOn(sender, 7);
  // Relayed only between players who have logged in under the ids of their bodies.
  ASSERT_TRUE(WaitUntil([&] { return receiver.transport->Update(), *receiver.received == 2; }));
  EXPECT_THAT(*sender.kinds, ElementsAre("response 1", "response 2"));
  EXPECT_THAT(*receiver.kinds, ElementsAre("response 1", "push"));

  // Warnings, which the complaints hold back in a flood, one for each message.
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_THAT(log.TakeAll(), ElementsAre(NotRegistered(kLogin), NotRegistered(kLogin), NotRegistered(kHeartBeat)));
}

TEST_F(InAppServerWithoutDescriptions, ABodyThatIsNotAJsonObjectIsRefusedWithOneWarningThatDoesNotQuoteIt) {
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_EQ(log.Take(NotRegistered(kLogin)), 1);
  const std::string refused =
      Format("[Wire][Server]could not read the body of a message on {0} from 127.0.0.1:", kLogin);
  const std::string inAnArray = Format(R"(["{0}"])", kSecret), cutShort = Format(R"({{"uid":"{0})", kSecret);
  for (const std::string_view body : {kSecret, std::string_view(inAnArray), std::string_view(cutShort)}) {
    player.transport->Send(PackageWith(cipher, HeadOf(Format("00 {0:x2}", player.nextId++), kLogin), body));
    ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), log.Contains(refused); }, 10)) << body;
    ASSERT_TRUE(AskOn(player, kHeartBeat)) << body;
    const std::vector<std::string> lines = log.TakeAll();
    EXPECT_THAT(lines, ElementsAre(AllOf(StartsWith(refused),
                                         testing::EndsWith("The route has no description, and the body is not a "
                                                           "JSON object")),
                                   NotRegistered(kHeartBeat)))
        << body;
    EXPECT_THAT(lines, Each(Not(HasSubstr(kSecret)))) << body;
  }
  // Only the login and the heartbeats were answered.
  EXPECT_THAT(*player.kinds, ElementsAre("response 1", "response 3", "response 5", "response 7"));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(InAppServer, AnOpeningFromWhereNothingCanBeSentCostsWarningsOnly) {
  // A stranger who forges its source can name a port of 0 or a broadcast address, and the answer cannot go there.
  for (const Endpoint& nowhere : {Endpoint::Loopback(0), Endpoint::Parse("255.255.255.255", 9)}) {
    server->serverSocket()->Receive(OpeningOf({PackageOf(cipher, kHeartBeat, 1, Json("{}"))}), nowhere);
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("[Wire]Upd socket exception on sending"); }, 10));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    log.Take("[Wire]Upd socket exception on sending");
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
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  for (int i = 0; i < 20; ++i) {
    for (const Unreadable& message : UnreadableMessages()) {
      player.transport->Send(PackageWith(cipher, message.head, kSecret));
    }
    player.transport->Send(PackageOf(cipher, kBroadcastCustomMessage, 0, Json(R"({"type":"GateCommand"})")));
    const auto stranger = StateChange(99);
    player.transport->Send(PackageOf(cipher, kUploadCharState, 0, stranger));
    stranger->Release();
  }
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Held back 199 more"); }, 10));
  // Warnings, as all are the client's fault, and without the bodies that the client made up.
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_THAT(log.TakeAll(), ElementsAre(HasSubstr("could not read a message from 127.0.0.1:"),
                                         "Held back 199 more complaints about what clients sent in the last 2 s"));
}

class InAppServerLimitedLines : public InAppServer {
 protected:
  void SetUp() override {
    rules = UdpPeerRules{.loginTime = std::chrono::milliseconds(500)};
    // Wide enough that a slow run reaches its first look at the lines well before the held sum is due.
    complaintInterval = std::chrono::seconds(4);
    InAppServer::SetUp();
  }
};

TEST_F(InAppServerLimitedLines, StrangersRemovedInManySweepsTakeALineAtOnceAndTheirSumAfterTheInterval) {
  server->CreateRoom("battle", std::array{7});
  Player player = Join(7);
  // In bursts, which the server removes in several of its sweeps. Each burst from addresses of its own: an address of
  // an earlier burst may be given the same free port again, and that opening would replace a peer, not add one.
  for (int burst = 0; burst < 5; ++burst) {
    SendFromManyEndpoints(socket->LocalPort(), 20, FromHex(kOpeningSegment), 20 * burst);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ASSERT_TRUE(TalkUntilPeersAre(player, 1));
  ASSERT_TRUE(WaitUntil([&] { return RemovedStrangers() > 0; }));
  const auto lines = [&] {
    return std::ranges::count_if(
        log.Messages(), [](const std::string& message) { return message.ends_with("peers that did not log in"); });
  };
  EXPECT_EQ(lines(), 1);
  EXPECT_LT(RemovedStrangers(), 100u);

  ASSERT_TRUE(WaitUntil([&] { return RemovedStrangers() == 100; }, 10));
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(TakeRemovedStrangers(), 100u);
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
  // The one that comes from here asks for an answer, and echoes it, which proves its address: nothing is acknowledged
  // before.
  const auto welcome = LoopbackSocket();
  std::mutex mutex;
  std::vector<uint32_t> acknowledged;
  const DatagramReceiver acknowledgements(
      *welcome, 2048,
      [&](std::span<const uint8_t> datagram, const Endpoint& sender) {
        const std::scoped_lock lock(mutex);
        for (size_t at = 0; at + 24 <= datagram.size(); at += 24 + datagram[at + 20]) {
          if (datagram[at + 4] == 82) acknowledged.push_back(datagram[at + 12]);
          if (datagram[at + 4] == 81) welcome->SendTo(AcknowledgementOf(datagram.subspan(at)), sender);
        }
      },
      nullptr);
  welcome->SendTo(OpeningOf({PackageOf(cipher, kHeartBeat, 1, Json("{}"))}), Endpoint::Loopback(socket->LocalPort()));

  ASSERT_TRUE(WaitUntil([&] { return PeerCount() > 0; }));
  EXPECT_EQ(server->serverSocket()->Peers().front()->Address, Endpoint::Loopback(welcome->LocalPort()));
  Join(7);
  EXPECT_EQ(PeerCount(), 2u);
  ASSERT_TRUE(WaitUntil([&] {
    const std::scoped_lock lock(mutex);
    return std::ranges::count(acknowledged, 0u) > 0;
  }));

  // From the peer's own endpoint too, a datagram longer than a client sends is not taken, so not acknowledged.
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

TEST_F(InAppServerLimits, ALoginFromAnAddressThatNeverAcknowledgesGetsNothingAndGoes) {
  server->CreateRoom("battle", std::array{7, 8});
  Player sender = Join(7), real = Join(8);

  // A stranger logs in as player 8, from an address where nobody acknowledges what the server sends.
  const auto forged = LoopbackSocket();
  const Overheard overheard(*forged);
  forged->SendTo(OpeningOf({PackageOf(cipher, kLogin, 1, Json(R"({"uid":8})"))}),
                 Endpoint::Loopback(socket->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] { return PeerCount() == 3; }));
  for (int i = 0; i < 5; ++i) Upload(sender, 7);

  EXPECT_THAT(StatesOf(real), ElementsAre(kRelayed, kRelayed, kRelayed, kRelayed, kRelayed));
  ASSERT_TRUE(TalkUntilPeersAre(sender, 2));
  EXPECT_EQ(TakeRemovedStrangers(), 1u);
  // Only its answer went there, maybe more than once.
  EXPECT_THAT(overheard.Serials(), ElementsAre(0u));
  Upload(sender, 7);
  EXPECT_THAT(StatesOf(real), testing::SizeIs(6));
}

TEST_F(InAppServer, AClientThatStartsAgainOnTheSameEndpointIsServedAsANewConversation) {
  server->CreateRoom("battle", std::array{7, 8});
  Player watcher = Join(8);
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  UploadOn(player, 7);

  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  UploadOn(player, 7);
  EXPECT_THAT(StatesOf(watcher), ElementsAre(kRelayed, kRelayed));
  EXPECT_EQ(PeerCount(), 2u);
  EXPECT_EQ(log.Take("[Wire][Server]the client at 127.0.0.1:"), 1);
}

TEST_F(InAppServer, AClientThatStartsAgainWhileItsOldConversationIsResentGetsTheNewOnesMessagesAlone) {
  server->CreateRoom("battle", std::array{7, 8});
  Player watcher = Join(8);
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  ASSERT_TRUE(AskOn(player, kHeartBeat));

  // The client stops taking anything, so what the server relays to it now is sent again and again. Some of it waits in
  // the socket when the client starts again there; more comes while its first answer waits to be taken.
  player.transport->Detach();
  for (int i = 0; i < 5; ++i) Upload(watcher, 8);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Open(player);
  player.kinds->clear();
  player.transport->Send(PackageOf(cipher, kLogin, player.nextId++, Json(R"({"uid":7})")));
  player.transport->Update();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), !player.kinds->empty(); }));
  ASSERT_TRUE(AskOn(player, kHeartBeat));  // Answered once the new conversation has proven its address.
  for (int i = 0; i < 3; ++i) {
    const size_t heard = player.kinds->size();
    Upload(watcher, 8);
    ASSERT_TRUE(AskOn(player, kHeartBeat));
    ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), player.kinds->size() == heard + 2; }, 5))
        << testing::PrintToString(*player.kinds);
  }
  EXPECT_THAT(*player.kinds, ElementsAre("response 1", "response 2", "push", "response 3", "push", "response 4", "push",
                                         "response 5"));
  EXPECT_EQ(log.Take("[Wire][Server]the client at 127.0.0.1:"), 1);
}

TEST_F(InAppServer, AForgedOpeningFromAPlayersEndpointDelaysWhatThePlayerIsSentOnlyUntilItsNextRequest) {
  server->CreateRoom("battle", std::array{7, 8});
  Player watcher = Join(8);
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  player.kinds->clear();

  player.socket->SendTo(OpeningOf({PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})"))}),
                        Endpoint::Loopback(socket->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] { return PeerCount() == 3; }));
  for (int i = 0; i < 5; ++i) Upload(watcher, 8);
  // Long before the forged conversation has gone, at the login time.
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), player.kinds->size() == 6; }, 5));
  EXPECT_THAT(*player.kinds, ElementsAre("push", "push", "push", "push", "push", "response 4"));
  EXPECT_EQ(PeerCount(), 3u);
  Upload(watcher, 8);
  ASSERT_TRUE(AskOn(player, kHeartBeat));
  ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), player.kinds->size() == 8; }));
  EXPECT_THAT(std::vector(player.kinds->begin() + 6, player.kinds->end()), ElementsAre("push", "response 5"));
}

TEST_F(InAppServerLimits, AForgedOpeningFromAPlayersEndpointLeavesThePlayerAlone) {
  server->CreateRoom("battle", std::array{7, 8});
  Player watcher = Join(8);
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_TRUE(AskOn(player, kHeartBeat));

  ASSERT_TRUE(AskOn(player, kHeartBeat));  // By now the server has heard that the player received two.

  // The stranger opens a conversation from the player's endpoint, with a login and more requests behind it.
  std::vector<std::vector<uint8_t>> requests{PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})"))};
  for (uint32_t id = 2; id < 6; ++id) requests.push_back(PackageOf(cipher, kHeartBeat, id, Json("{}")));
  player.socket->SendTo(OpeningOf(requests), Endpoint::Loopback(socket->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] { return PeerCount() == 3; }));

  // Well past the login time, the player goes on as before.
  int uploads = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (std::chrono::steady_clock::now() < until) {
    UploadOn(player, 7);
    ++uploads;
  }
  EXPECT_THAT(StatesOf(watcher), testing::SizeIs(uploads));
  ASSERT_TRUE(WaitUntil([&] { return player.transport->Update(), PeerCount() == 2; }));
  EXPECT_EQ(TakeRemovedStrangers(), 1u);
  UploadOn(player, 7);
  EXPECT_THAT(StatesOf(watcher), testing::SizeIs(uploads + 1));
  EXPECT_FALSE(log.Contains("has started a new conversation"));
}

TEST_F(InAppServerLimits, DatagramsForgedInTheNameOfAPlayerWhoHasGoneDoNotKeepItsPeer) {
  server->CreateRoom("battle", std::array{7, 8});
  Player sender = Join(8);
  OwnPlayer player;
  Open(player);
  ASSERT_TRUE(AskOn(player, kLogin, R"({"uid":7})"));
  ASSERT_TRUE(AskOn(player, kHeartBeat));

  // The player goes without a word. A stranger sends from its endpoint, in its conversation, what needs no knowledge of
  // what the server sent there: window probes and tellings, and acknowledgements of all that there may be.
  player.transport->Detach();
  const auto gone = std::chrono::steady_clock::now();
  const Overheard overheard(*player.socket);
  const std::vector<std::vector<uint8_t>> forgeries{
      FromHex("7b000000 53 00 8000 00000000 00000000 02000000 00000000"),
      FromHex("7b000000 54 00 8000 00000000 00000000 02000000 00000000"),
      FromHex("7b000000 52 00 8000 00000000 03000000 ffffff7f 00000000"),
  };
  std::chrono::steady_clock::time_point forgedAt;
  const auto forgeAndRelay = [&] {
    if (std::chrono::steady_clock::now() - forgedAt > std::chrono::milliseconds(300)) {
      forgedAt = std::chrono::steady_clock::now();
      for (const auto& forgery : forgeries) player.socket->SendTo(forgery, Endpoint::Loopback(socket->LocalPort()));
    }
    Upload(sender, 8);
  };
  // The sweep takes the peer out of the maps first and tells of it after, so the line is waited for as well.
  constexpr std::string_view kRemoved = "which has acknowledged nothing sent to it for ";
  ASSERT_TRUE(WaitUntil([&] { return forgeAndRelay(), PeerCount() == 1 && log.Contains(kRemoved); }, 8));
  EXPECT_LT(std::chrono::steady_clock::now() - gone, rules->silenceTime + std::chrono::seconds(2));
  EXPECT_EQ(log.Take(kRemoved), 1);

  // From then on nothing goes there, whatever comes from there.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < settled) forgeAndRelay();
  const size_t sent = overheard.Bytes();
  EXPECT_GT(sent, 0u);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) forgeAndRelay();
  EXPECT_EQ(overheard.Bytes(), sent);
  EXPECT_EQ(PeerCount(), 1u);
  log.Take("failed to push msg for uid 7");
}

// A stranger who knows where a player is can send the server, in the player's name, acknowledgements of the answer to
// its login with stamps that it makes up. None of them may cost the player its login.
TEST_F(InAppServer, ALoginIsServedWhileAStrangerForgesAcknowledgementsOfItsAnswerInThePlayersName) {
  EXPECT_THAT(
      LogInWhileAStrangerForgesAcknowledgements(socket->LocalPort(), PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})")),
                                                PackageOf(cipher, kHeartBeat, 2, Json("{}"))),
      IsEmpty());
}

class InAppServerCaps : public InAppServer {
 protected:
  void SetUp() override {
    rules = UdpPeerRules{.loginTime = std::chrono::seconds(60), .mostUnproven = 3, .mostUnprovenPerAddress = 2};
    InAppServer::SetUp();
  }
};

TEST_F(InAppServerCaps, ANewConversationBeyondTheUnprovenInAllTakesThePlaceOfTheOldest) {
  server->CreateRoom("battle", std::array{7, 8});
  std::array players{Join(7), Join(8)};  // Proven: they count for nothing, and make no room.
  // One at a time, so that the order in which they come is known.
  for (int i = 0; i < 5; ++i) {
    SendFromManyEndpoints(socket->LocalPort(), 1, FromHex(kOpeningSegment), i);
    ASSERT_TRUE(WaitUntil([&] { return PeerCount() == std::min<size_t>(2 + i + 1, 5); }));
  }
  ASSERT_TRUE(WaitUntil([&] { return Evicted("the oldest of at most 3, to make room for new conversations") == 2; }));
  EXPECT_THAT(log.Messages().back(), HasSubstr("; the last was at 127.1.0.2:"));
  std::vector<std::string> addresses;
  for (const KcpClientBase* peer : server->serverSocket()->Peers()) addresses.push_back(peer->Address.ToString());
  EXPECT_THAT(std::vector(addresses.begin() + 2, addresses.end()),
              ElementsAre(StartsWith("127.1.0.3:"), StartsWith("127.1.0.4:"), StartsWith("127.1.0.5:")));

  // With the cap still full of strangers, a real client gets in at once.
  Player newcomer = Join(9);
  EXPECT_EQ(PeerCount(), 5u);
  Upload(players[0], 7);
  EXPECT_THAT(StatesOf(players[1]), ElementsAre(kRelayed));
  EXPECT_EQ(Ask(*newcomer.client, kHeartBeat), "{}");
  EXPECT_EQ(Evicted("of one address"), 0u);
}

TEST_F(InAppServerCaps, ANewConversationBeyondTheUnprovenOfOneAddressTakesThePlaceOfItsOldest) {
  Player player = Join(7);  // From the same address as all below.
  std::vector<std::shared_ptr<DatagramSocket>> strangers;
  for (int i = 0; i < 4; ++i) {
    strangers.push_back(LoopbackSocket());
    strangers.back()->SendTo(FromHex(kOpeningSegment), Endpoint::Loopback(socket->LocalPort()));
    ASSERT_TRUE(WaitUntil([&] { return PeerCount() == std::min<size_t>(1 + i + 1, 3); }));
  }
  const auto evicted = [&] {
    return Evicted("the oldest of at most 2 of one address, to make room for new conversations");
  };
  ASSERT_TRUE(WaitUntil([&] { return evicted() == 2; }));
  EXPECT_THAT(log.Messages().back(),
              testing::EndsWith("the last was at " + Endpoint::Loopback(strangers[1]->LocalPort()).ToString()));
  const auto peers = server->serverSocket()->Peers();
  ASSERT_EQ(peers.size(), 3u);
  EXPECT_EQ(peers[1]->Address, Endpoint::Loopback(strangers[2]->LocalPort()));
  EXPECT_EQ(peers[2]->Address, Endpoint::Loopback(strangers[3]->LocalPort()));

  // Another address has room of its own, and the player was never in the way. A newcomer from the full address takes
  // the place of the oldest stranger there.
  SendFromManyEndpoints(socket->LocalPort(), 1, FromHex(kOpeningSegment));
  EXPECT_TRUE(WaitUntil([&] { return PeerCount() == 4; }));
  EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
  Player second = Join(8);
  EXPECT_EQ(PeerCount(), 4u);
  EXPECT_TRUE(WaitUntil([&] { return evicted() == 3; }));
  EXPECT_EQ(Ask(*second.client, kHeartBeat), "{}");
  EXPECT_EQ(Evicted("of at most 3,"), 0u);
}

TEST_F(InAppServer, LimitsTooShortToWorkAreRefusedByName) {
  Settings::Set("replicationServer.loginSeconds", "0");
  Settings::Set("replicationServer.silenceSeconds", "0.05");
  Settings::Set("replicationServer.mostUnproven", "0");
  Settings::Set("replicationServer.mostUnprovenPerAddress", "many");
  const WireReplicationServer refusing(nullptr, false, 0, cipher);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(HasSubstr("replicationServer.loginSeconds is 0, less than the 0.1 s"),
                          HasSubstr("replicationServer.silenceSeconds is 0.05, less than the 0.1 s"),
                          HasSubstr("replicationServer.mostUnproven is 0, which would refuse every client"),
                          HasSubstr("replicationServer.mostUnprovenPerAddress")));
  const UdpPeerRules defaults;
  EXPECT_EQ(refusing.peerRules.loginTime, defaults.loginTime);
  EXPECT_EQ(refusing.peerRules.silenceTime, defaults.silenceTime);
  EXPECT_EQ(refusing.peerRules.mostUnproven, defaults.mostUnproven);
  EXPECT_EQ(refusing.peerRules.mostUnprovenPerAddress, defaults.mostUnprovenPerAddress);

  Settings::Set("replicationServer.loginSeconds", "0.1");
  Settings::Set("replicationServer.mostUnprovenPerAddress", "5");
  const WireReplicationServer taking(nullptr, false, 0, cipher);
  EXPECT_EQ(taking.peerRules.loginTime, std::chrono::milliseconds(100));
  EXPECT_EQ(taking.peerRules.mostUnprovenPerAddress, 5u);
  log.TakeErrors();
  Settings::Load(DataNode());  // For the servers of the tests after it in this process.
}

/// A server that the test updates itself, on a clock of its own.
class ServerPeers : public ClientsTest {
 protected:
  void SetUp() override {
    UseSampleProtos();
    server.emplace(LoopbackSocket(), true, 0, cipher, ProtoManager::Protos());
    server->AddHandler(kLogin,
                       [](ServerKcpConnection& peer, const JsonObjectPtr& body, const WireServer::Reply& reply) {
                         peer.LogIn(CommonExtern::GetInt(*body, "uid"));
                         reply(nullptr);
                       });
    server->peerRules.loginTime = std::chrono::hours(1);
    server->peerRules.silenceTime = silence;
    server->Start();
  }

  /// Endpoints that nobody listens on, each on an address of its own.
  static Endpoint Stranger(int i) { return Endpoint::Parse(Format("127.2.{0}.{1}", i / 250, i % 250 + 1), 9); }

  std::chrono::milliseconds silence = std::chrono::hours(1);  ///< Set before `SetUp`.
  const CipherSettings cipher{"secret", "rc4"};
  std::optional<WireServer> server;
  uint32_t now = KcpChannel::iclock();
};

TEST_F(ServerPeers, APeerThatAcknowledgesNoneOfTheResendsIsGivenUp) {
  const auto silent = LoopbackSocket();
  const Overheard overheard(*silent);
  const std::vector<uint8_t> opening = OpeningOf({PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})"))});
  server->serverSocket()->Receive(opening, Endpoint::Loopback(silent->LocalPort()));
  // In steps of the KCP interval. The limits are an hour, so only the give-up can remove it.
  const uint32_t opened = now;
  const auto hasGone = [&] { return server->serverSocket()->Peers().front()->HasGone(); };
  for (server->serverSocket()->Update(now); !hasGone() && now - opened < 600'000;)
    server->serverSocket()->Update(now += 10);
  ASSERT_TRUE(hasGone());
  RecordProperty("secondsToGiveUp", Format("{0:F1}", (now - opened) / 1000.0));
  EXPECT_LT(now - opened, 60'000u);
  ASSERT_TRUE(WaitUntil(
      [&] {
        server->serverSocket()->Update(now += 10);
        return server->serverSocket()->Peers().empty();
      },
      5));
  EXPECT_EQ(log.Take("[Wire][Server]gave up 1 peers that acknowledged none of the resends of a segment"), 1);

  // All that went there has come by the time that a byte sent after it comes.
  LoopbackSocket()->SendTo(FromHex("aa"), Endpoint::Loopback(silent->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] { return overheard.LastSize() == 1; }));
  const double sentPerByte = static_cast<double>(overheard.Bytes() - 1) / static_cast<double>(opening.size());
  RecordProperty("bytesSentPerByteReceived", Format("{0:F1}", sentPerByte));
  EXPECT_LT(sentPerByte, 30.0);
}

/// A server's peer that answers every message with a segment as large as a datagram of the server holds.
class LargeAnswers final : public KcpClientBase {
 public:
  explicit LargeAnswers(UdpServer& server) : KcpClientBase(server, KcpChannel::kConversation) {}

 private:
  void evHandler(const Bytes&) override { Send(std::vector<uint8_t>(KcpSettings().mtu - Kcp::kHeadSize, 0xaa)); }
};

/// `count` segments of conversation 123 in one datagram, each with `size` bytes of data and the same first missing.
std::vector<uint8_t> SegmentsOf(uint8_t command, size_t count, uint32_t firstMissing, size_t size = 0) {
  std::vector<uint8_t> datagram;
  for (size_t i = 0; i < count; ++i) {
    const std::vector<uint8_t> head{123, 0, 0, 0, command, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    datagram.insert(datagram.end(), head.begin(), head.end());
    for (const uint32_t value : {firstMissing, static_cast<uint32_t>(size)}) {
      for (int at = 0; at < 4; ++at) datagram.push_back(static_cast<uint8_t>(value >> (8 * at)));
    }
    datagram.insert(datagram.end(), size, 0x11);
  }
  return datagram;
}

// A stranger can open a conversation twice on one endpoint, and say in between that it received what only the client
// of an older one could have. Neither peer has proven the address, and what comes from there must not pay for both.
TEST_F(ClientsTest, TwoUnprovenConversationsOnOneEndpointAreSentAtMostThreeTimesWhatCameFromThere) {
  UdpServer server(LoopbackSocket(), true, 0, [](UdpServer& owner) { return std::make_unique<LargeAnswers>(owner); },
                   {.loginTime = std::chrono::hours(1), .silenceTime = std::chrono::hours(1)});
  const auto silent = LoopbackSocket();
  const Overheard overheard(*silent);
  size_t forged = 0;
  const auto forge = [&](const std::vector<uint8_t>& datagram) {
    server.Receive(datagram, Endpoint::Loopback(silent->LocalPort()));
    forged += datagram.size();
  };
  // Each a full datagram of a client. The windows told pay for one answer each, to either peer.
  const std::vector<uint8_t> opening = SegmentsOf(81, 1, 0, KcpChannel::kClientMtu - Kcp::kHeadSize);
  const std::vector<uint8_t> windows = SegmentsOf(84, KcpChannel::kClientMtu / Kcp::kHeadSize, 2);
  uint32_t now = KcpChannel::iclock();
  const uint32_t opened = now;
  forge(opening);
  server.Update(now);
  forge(windows);
  forge(opening);
  ASSERT_EQ(server.Peers().size(), 2u);

  // Both peers try their answers again on the same schedule, 10 ms apart, until they give up after their twentieth;
  // the windows come right after each try. The server's clock goes a second ahead at each look, and the peers that
  // have given up go at the sweeps of the steady clock.
  uint32_t tryAt = 0, wait = 200;
  const auto second = [&] {
    for (int i = 0; i < 100; ++i) {
      server.Update(now += 10);
      if (now - opened == tryAt + 20 && tryAt <= 20'900) {
        forge(windows);
        tryAt += wait;
        wait += 100;
      }
    }
    return server.Peers().empty();
  };
  ASSERT_TRUE(WaitUntil(second, 20));
  // All that went there has come by the time that a byte sent after it comes.
  LoopbackSocket()->SendTo(FromHex("aa"), Endpoint::Loopback(silent->LocalPort()));
  ASSERT_TRUE(WaitUntil([&] { return overheard.LastSize() == 1; }));
  const double sentPerByte = static_cast<double>(overheard.Bytes() - 1) / static_cast<double>(forged);
  RecordProperty("bytesSentPerByteReceived", Format("{0:F2}", sentPerByte));
  EXPECT_LE(sentPerByte, 3.0);
}

/// A server's peer that answers every message with itself, and counts the proofs of all the peers of its server.
class Echoing final : public KcpClientBase {
 public:
  Echoing(UdpServer& server, int& proofs) : KcpClientBase(server, KcpChannel::kConversation), proofs_(proofs) {}

 private:
  void evHandler(const Bytes& message) override { Send(message); }
  void OnProven() override { ++proofs_; }

  int& proofs_;
};

// A client that starts again on its endpoint opens a new conversation there, which waits for its proof beside the old
// one. Should the server give the new one up, after trying its answer as often as it may, before the client's echo of
// the answer comes, the echo comes too late: the new conversation would never send again, and would leave the player
// with nothing in place of the old one.
TEST_F(ClientsTest, AConversationGivenUpOnIsNotProvenByALateEchoAndTakesNoOlderPeersPlace) {
  int proofs = 0;
  UdpServer server(LoopbackSocket(), true, 0,
                   [&proofs](UdpServer& owner) { return std::make_unique<Echoing>(owner, proofs); },
                   {.loginTime = std::chrono::hours(1), .silenceTime = std::chrono::hours(1)});
  const auto socket = LoopbackSocket();
  const Endpoint endpoint = Endpoint::Loopback(socket->LocalPort());
  int answers = 0;
  UdpSocket client(socket, [&](const Bytes&) { ++answers; });
  client.Connect("127.0.0.1", server.port(), KcpChannel::kConversation);
  const auto exchangeUntil = [&](int count) {
    return WaitUntil([&] { return client.Update(), server.Update(), answers == count; }, 10);
  };
  client.Send("first");
  client.Send("second");
  ASSERT_TRUE(exchangeUntil(2));
  client.Send("third");  // Which tells the server that the client received two.
  ASSERT_TRUE(exchangeUntil(3));
  ASSERT_EQ(proofs, 1);

  // The client starts again there, and what it is sent now goes unacknowledged.
  client.Detach();
  const Overheard overheard(*socket);
  server.Receive(OpeningOf({{'a'}}), endpoint);
  uint32_t now = KcpChannel::iclock();
  const uint32_t opened = now;
  server.Update(now);
  ASSERT_EQ(server.Peers().size(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return !overheard.FirstOfAConversation().empty(); }, 10));
  const std::vector<uint8_t> echo = AcknowledgementOf(overheard.FirstOfAConversation());
  // On a clock of the test's own, in steps of the KCP interval, until the server gives the new one up.
  const auto givenUp = [&] {
    const auto peers = server.Peers();
    return peers.size() < 2 || peers.back()->HasGone();
  };
  while (!givenUp() && now - opened < 60'000) server.Update(now += 10);
  ASSERT_TRUE(givenUp());

  // At once: the sweeps by the steady clock, which take the one given up out, come only every 100 ms.
  server.Receive(echo, endpoint);
  server.Update(now += 10);
  EXPECT_EQ(proofs, 1);
  // Once the new one has gone, the old one is still there.
  ASSERT_TRUE(WaitUntil(
      [&] { return server.Update(now += 10), std::ranges::none_of(server.Peers(), &KcpClientBase::HasGone); }, 5));
  ASSERT_EQ(server.Peers().size(), 1u);
  EXPECT_TRUE(server.Peers().front()->HasProvenAddress());
  EXPECT_FALSE(log.Contains("which replaces its old one"));
}

TEST_F(ServerPeers, AnUnprovenPeerWithOneLoginAndItsAnswerCostsAtMostAKilobyte) {
  const std::vector<uint8_t> opening = OpeningOf({PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})"))});
  const auto open = [&](int from, int to) {
    for (int i = from; i < to; ++i) server->serverSocket()->Receive(opening, Stranger(i));
    for (int step = 0; step < 3; ++step) server->serverSocket()->Update(now += 10);
  };
  // The first fill the server's own lists and pools. All of it happens on this thread.
  open(0, 1000);
  const std::ptrdiff_t before = HeapBytesHeld();
  open(1000, 2000);
  const std::ptrdiff_t perPeer = (HeapBytesHeld() - before) / 1000;
  ASSERT_EQ(server->serverSocket()->Peers().size(), 2000u);
  RecordProperty("bytesPerPeer", static_cast<int>(perPeer));
  EXPECT_LE(perPeer, 1024);
}

/// A client of the project's own KCP end, which takes what it was sent, and acknowledges it, only when the test updates
/// it. It tells the pushes by their "sender".
class HeldClient {
 public:
  HeldClient(int port, const CipherSettings& cipher)
      : codec_(cipher, ProtoManager::Protos()), transport_(LoopbackSocket(), [this](const Bytes& message) {
          const BufferFrame frame;
          const Package package = PackageProtocol::decode(message);
          heard.push_back(KindOf(message) == "push" ? codec_.decode(package.body).data["sender"].ToInt() : -1);
        }) {
    transport_.Connect("127.0.0.1", port, KcpChannel::kConversation);
  }

  void Send(std::vector<uint8_t> package) { transport_.Send(package); }
  void Update() { transport_.Update(); }

  std::vector<int> heard;  ///< The "sender" of each push, -1 for anything else.

 private:
  MessageProtocol codec_;
  UdpSocket transport_;
};

TEST_F(ServerPeers, PushesToAPlayerInProofAreHeldAndSentAtTheProofInOrderWithTheOldestDroppedBeyondTheBound) {
  HeldClient player(server->serverSocket()->port(), cipher);
  player.Send(PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})")));
  player.Update();
  const auto peer = [&] { return static_cast<ServerKcpConnection*>(server->serverSocket()->Peers().at(0)); };
  ASSERT_TRUE(
      WaitUntil([&] { return server->Update(), !server->serverSocket()->Peers().empty() && peer()->HasLoggedIn(); }));
  ASSERT_FALSE(peer()->HasProvenAddress());

  // The room talks while the player's acknowledgement of its answer is on its way. Each push holds some 120 bytes, so
  // the last ones are more than the channel holds for a client in proof.
  const auto push = [&](int uid, int n) {
    server->PushMsg(std::array{uid}, kOnCustomMessage,
                    NewJsonObject({{"sender", n}, {"type", "Gate"}, {"message", std::string(100, 'a')}}));
  };
  for (int n = 1; n <= 5; ++n) push(7, n);
  EXPECT_EQ(log.Take("failed to push msg"), 0);
  ASSERT_TRUE(WaitUntil([&] { return player.Update(), server->Update(), player.heard.size() == 6; }));
  EXPECT_THAT(player.heard, ElementsAre(-1, 1, 2, 3, 4, 5));
  EXPECT_TRUE(peer()->HasProvenAddress());
  // Once proven, nothing waits.
  push(7, 6);
  ASSERT_TRUE(WaitUntil([&] { return player.Update(), server->Update(), player.heard.size() == 7; }));

  HeldClient late(server->serverSocket()->port(), cipher);
  late.Send(PackageOf(cipher, kLogin, 1, Json(R"({"uid":8})")));
  late.Update();
  const auto second = [&] { return static_cast<ServerKcpConnection*>(server->serverSocket()->Peers().at(1)); };
  ASSERT_TRUE(WaitUntil(
      [&] { return server->Update(), server->serverSocket()->Peers().size() == 2 && second()->HasLoggedIn(); }));
  for (int n = 1; n <= 100; ++n) push(8, n);
  size_t dropped = 0;
  for (const std::string& line : log.Messages()) {
    constexpr std::string_view kDropped = "[Wire]dropped ";
    if (line.starts_with(kDropped)) dropped += std::stoul(line.substr(kDropped.size()));
  }
  log.Take("held for a client whose address is not proven yet");
  ASSERT_GT(dropped, 0u);
  ASSERT_TRUE(WaitUntil([&] { return late.Update(), server->Update(), late.heard.size() == 1 + 100 - dropped; }));
  std::vector<int> kept(late.heard.begin() + 1, late.heard.end());
  std::vector<int> newest(100 - dropped);
  std::iota(newest.begin(), newest.end(), static_cast<int>(dropped) + 1);
  EXPECT_EQ(kept, newest);
  RecordProperty("pushesHeldInProof", static_cast<int>(kept.size()));
}

TEST_F(InAppServer, RequestsSentBeforeTheProofAreAllServedInOrderOnceItLands) {
  HeldKcpClient player(socket->LocalPort());
  player.Send(PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})")));
  for (uint32_t id = 2; id <= 21; ++id) player.Send(PackageOf(cipher, kHeartBeat, id, Json("{}")));
  player.Update();
  ASSERT_TRUE(WaitUntil([&] { return player.Update(), player.messages.size() == 21; }));
  std::vector<std::string> kinds, expected;
  for (uint32_t id = 1; id <= 21; ++id) expected.push_back(Format("response {0}", id));
  for (const auto& message : player.messages) kinds.push_back(KindOf(message));
  EXPECT_EQ(kinds, expected);
}

class ServerPeersThatFallSilent : public ServerPeers {
 protected:
  ServerPeersThatFallSilent() { silence = std::chrono::seconds(1); }
};

// Once the thread that updates the server has stood still, nothing has been answered for a while.
TEST_F(ServerPeersThatFallSilent, AStallOfTheServersThreadLongerThanTheSilenceRemovesNoClientThatIsThere) {
  int answers = 0;
  UdpSocket client(LoopbackSocket(), [&](const Bytes&) { ++answers; });
  client.Connect("127.0.0.1", server->serverSocket()->port(), KcpChannel::kConversation);
  client.Send(PackageOf(cipher, kLogin, 1, Json(R"({"uid":7})")));
  ASSERT_TRUE(WaitUntil([&] { return client.Update(), server->Update(), answers == 1; }, 5));
  ASSERT_TRUE(WaitUntil([&] {
    client.Update();
    server->Update();
    return server->serverSocket()->Peers().front()->HasProvenAddress();
  }));

  // The client asks again while the server stands still for longer than the silence.
  client.Send(PackageOf(cipher, kLogin, 2, Json(R"({"uid":7})")));
  const auto sent = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  while (std::chrono::steady_clock::now() < sent) client.Update();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) {
    client.Update();
    server->Update();
  }
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(server->serverSocket()->Peers().size(), 1u);
  EXPECT_FALSE(log.Contains("removed the peer"));
}

/// A server whose login handler has a fault of the server's own, which the test updates itself.
class ServerWithAFault : public ClientsTest {
 protected:
  void SetUp() override {
    UseSampleProtos();
    server.emplace(LoopbackSocket(), true, 0, cipher, ProtoManager::Protos());
    server->AddHandler(
        kHeartBeat, [](ServerKcpConnection&, const JsonObjectPtr&, const WireServer::Reply& reply) { reply(nullptr); });
    server->AddHandler(kLogin, [](ServerKcpConnection&, const JsonObjectPtr&, const WireServer::Reply&) {
      throw std::logic_error("a fault of the server's own");
    });
    server->complaintInterval = std::chrono::seconds(1);
    server->Start();
  }

  const CipherSettings cipher{"secret", "rc4"};
  std::optional<WireServer> server;
};

TEST_F(ServerWithAFault, IsWrittenAtOnceWhileTheComplaintsAboutClientsAreHeldBack) {
  int answers = 0;
  UdpSocket client(LoopbackSocket(), [&](const Bytes&) { ++answers; });
  client.Connect("127.0.0.1", server->serverSocket()->port(), KcpChannel::kConversation);
  const auto exchangeUntil = [&](const std::function<bool()>& condition) {
    return WaitUntil([&] {
      client.Update();
      server->Update();
      return condition();
    });
  };
  client.Send(PackageOf(cipher, kHeartBeat, 1, Json("{}")));
  ASSERT_TRUE(exchangeUntil([&] { return answers == 1; }));

  // The first complaint is written, and holds back the rest of its interval.
  for (int i = 0; i < 3; ++i) client.Send(PackageWith(cipher, "04 05", kSecret));
  client.Send(PackageOf(cipher, kLogin, 2, Json(R"({"uid":7})")));
  client.Send(PackageOf(cipher, kHeartBeat, 3, Json("{}")));
  ASSERT_TRUE(exchangeUntil([&] { return answers == 2; }));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("a fault of the server's own"));
  ASSERT_TRUE(exchangeUntil([&] { return log.Contains("Held back"); }));
  EXPECT_THAT(log.TakeAll(), ElementsAre(HasSubstr("A response to no request"),
                                         "Held back 2 more complaints about what clients sent in the last 1 s"));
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
