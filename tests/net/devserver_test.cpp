#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <set>

#include "devserver/game_server.hpp"
#include "devserver/replication_server.hpp"
#include "engine/io/sockets/kcp.hpp"
#include "net/net_test.hpp"
#include "net/replication_routes.hpp"
#include "net/transport/udp_socket.hpp"
#include "support/allocations.hpp"
#include "support/log_capture.hpp"
#include "support/source_folder.hpp"

namespace quillmoor::wire {
namespace {

using testing::Each;

constexpr auto kWaves = R"({"puppetHpBonus": 0.5, "waves": [
  {"commandID": 1, "monsters": [{"monsterID": 11, "count": 2}]},
  {"commandID": 2, "repeatable": 1,
   "monsters": [{"monsterID": 11, "level": 4, "isBoss": 1, "effects": ["Rage"], "rewards": [9]}]},
  {"commandID": 4, "repeatable": 1, "monsters": [{"monsterID": 12, "count": 100}]}]})";

/// A TCP connection that says only what the test writes.
class RawConnection {
 public:
  using Clock = std::chrono::steady_clock;

  /// A small receive buffer makes a peer that does not read fall behind at once.
  explicit RawConnection(int port, int receiveBuffer = 0) : descriptor_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (receiveBuffer > 0) setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~RawConnection() { close(descriptor_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Write(std::string_view hex) { WriteBytes(FromHex(hex)); }
  void WriteBytes(ByteView bytes) {
    EXPECT_EQ(send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    lastWrite_ = Clock::now();
  }

  /// Whether the server has sent something that waits here unread, within that many seconds.
  bool HasUnread(double seconds) {
    pollfd readable{.fd = descriptor_, .events = POLLIN, .revents = 0};
    return poll(&readable, 1, static_cast<int>(seconds * 1000)) == 1;
  }

  void ShakeHands() {
    const std::string_view request = R"({"sys":{}})";
    Write(Format("01 {0:x6} {1} 02 000000", request.size(), HexOfText(request)));
  }

  /// Reads what the server sends until it closes the connection, and gives the seconds from the last write, or from
  /// the connect, to then. None if it is still open after that many seconds.
  std::optional<double> SecondsUntilClosed(double limit) {
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - lastWrite_).count(); };
    while (seconds() < limit) {
      pollfd readable{.fd = descriptor_, .events = POLLIN, .revents = 0};
      if (poll(&readable, 1, 20) <= 0) continue;
      std::array<uint8_t, 4096> ignored{};
      if (recv(descriptor_, ignored.data(), ignored.size(), 0) <= 0) return seconds();
    }
    return std::nullopt;
  }

 private:
  const int descriptor_;
  Clock::time_point lastWrite_ = Clock::now();
};

/// A request as a client sends it, in one package; a notification without an id.
std::vector<uint8_t> PackageOf(const ProtoSet& protos, std::string_view route, uint32_t id, std::string_view body) {
  const BufferFrame frame;
  MessageProtocol codec({}, protos);
  const Bytes package = PackageProtocol::encode(
      PackageType::PKG_DATA,
      codec.encode(route, id, id ? MessageType::MSG_REQUEST : MessageType::MSG_NOTIFY, Json(body)));
  return {package.Span().begin(), package.Span().end()};
}

/// The first datagram of a KCP conversation, with one request in it.
std::vector<uint8_t> Opening(const ProtoSet& protos, std::string_view route, std::string_view body) {
  const std::vector<uint8_t> package = PackageOf(protos, route, 1, body);
  // Data of serial 0, with a window of 128 segments and the time 0.
  std::vector<uint8_t> datagram =
      FromHex(Format("7b000000 51 00 8000 00000000 00000000 00000000 {0:x2} 000000", package.size()));
  datagram.insert(datagram.end(), package.begin(), package.end());
  return datagram;
}

/// A stranger that forges its address: it opens a KCP conversation with a request in its first datagram, and hears
/// what comes back to the address without ever acknowledging it.
class Forger {
 public:
  /// On a loopback address of its own in 127.2.0.0/16.
  explicit Forger(int number) : descriptor_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    local.sin_addr.s_addr = htonl((127u << 24) | (2u << 16) | static_cast<uint32_t>(number + 1));
    EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
  }
  ~Forger() { close(descriptor_); }
  Forger(const Forger&) = delete;
  Forger& operator=(const Forger&) = delete;

  void Ask(int port, const ProtoSet& protos, std::string_view route, std::string_view body) {
    const std::vector<uint8_t> datagram = Opening(protos, route, body);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(sendto(descriptor_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                     sizeof server),
              std::ssize(datagram));
  }

  /// The serials of all the data segments that have come to it so far, resent ones again.
  const std::vector<uint32_t>& Serials() {
    std::array<uint8_t, 2048> datagram{};
    for (ssize_t size; (size = recv(descriptor_, datagram.data(), datagram.size(), 0)) > 0;) {
      for (size_t at = 0; at + Kcp::kHeadSize <= static_cast<size_t>(size);) {
        const auto word = [&](size_t offset) {
          uint32_t value = 0;
          for (size_t i = 0; i < 4; ++i) value |= uint32_t{datagram[at + offset + i]} << (8 * i);
          return value;
        };
        if (datagram[at + 4] == 81) serials_.push_back(word(12));
        at += Kcp::kHeadSize + word(20);
      }
    }
    return serials_;
  }

 private:
  const int descriptor_;
  std::vector<uint32_t> serials_;
};

class DevServer : public ClientsTest {
 protected:
  struct Player {
    std::shared_ptr<binary::WireClient> client;
    Received pushes;
    size_t seen = 0;
  };

  Player Connect(int port) { return Listening(StartKcpClient(port, protos)); }
  Player ConnectTcp() { return Listening(StartTcpClient(game.TcpPort())); }

  Player Listening(std::shared_ptr<binary::WireClient> client) {
    Player player{std::move(client), {}};
    for (const auto& [route, code] : *protos.dict) player.client->on(route, 1, player.pushes.Handler(route + " "));
    return player;
  }

  /// A join is done once the client has acknowledged its answer, so the request after it waits for the join.
  std::string Room(Player& player, std::string_view request, std::string_view body = "{}") {
    std::string answer = Ask(*player.client, Format("room.roomHandler.{0}", request), body);
    if (request == "join") Ask(*player.client, "room.roomHandler.monsterDead", R"({"networkID":0})");
    return answer;
  }

  /// To the replication server, and done once the client has acknowledged the answer.
  void LogIn(Player& player, std::string_view body) {
    Ask(*player.client, ReplicationRoutes::kLogin, body);
    Ask(*player.client, ReplicationRoutes::kHeartBeat);
  }

  /// A client of the replication server's KCP port, logged in with this body.
  Player LoggedIn(int port, std::string_view body) {
    Player player = Connect(port);
    LogIn(player, body);
    return player;
  }

  /// The pushes since the last call, up to the answer of a request that changes nothing.
  std::vector<std::string> News(Player& player, std::string_view idleRoute = "room.roomHandler.monsterDead") {
    Ask(*player.client, idleRoute, R"({"networkID":0})");
    const auto all = player.pushes.All();
    return {all.begin() + static_cast<ptrdiff_t>(std::exchange(player.seen, all.size())), all.end()};
  }

  /// Connected and past its handshake.
  std::shared_ptr<binary::WireClient> StartTcpClient(int port) {
    auto client = binary::WireClient::Create(
        {.host = "127.0.0.1", .port = port, .transport = TransportKind::Tcp, .protos = protos});
    EXPECT_TRUE(WaitUntil([&] { return client->IsSocketConnected(); }));
    Received handshake;
    client->connect(handshake.Handler());
    EXPECT_TRUE(WaitUntil([&] { return handshake.Count() == 1; }));
    return clients.emplace_back(std::move(client));
  }

  /// What the server holds for each peer that has sent `opening` from an address of its own, and has not proven it.
  template <class Server>
  std::ptrdiff_t UnprovenPeerCost(const Server& server, ByteView opening) {
    // The server's threads take the datagrams, and answer each on their next update; by then neither the peers nor the
    // memory held change any more. Loopback may drop a few datagrams of a burst.
    const auto open = [&](int from, int to) {
      SendFromManyEndpoints(server.KcpPort(), to - from, opening, from);
      std::pair<size_t, std::ptrdiff_t> held{server.KcpPeerCount(), ProcessHeapBytesHeld()};
      int stillFor = 0;
      EXPECT_TRUE(WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto last = std::exchange(held, std::pair(server.KcpPeerCount(), ProcessHeapBytesHeld()));
        stillFor = held == last ? stillFor + 1 : 0;
        return stillFor >= 5;
      }));
      return held;
    };
    // The first fill the server's own lists and pools. The pools may grow again with a longer queue of datagrams, which
    // many peers make little of. In steps that the socket's buffer holds, even on a slow build.
    constexpr int kStep = 200;
    std::pair<size_t, std::ptrdiff_t> before, after;
    for (int to = kStep; to <= 1000; to += kStep) before = open(to - kStep, to);
    for (int to = 1000 + kStep; to <= 4000; to += kStep) after = open(to - kStep, to);
    EXPECT_GT(after.first - before.first, 2000u);
    return (after.second - before.second) / static_cast<std::ptrdiff_t>(after.first - before.first);
  }

  const ProtoSet protos = devserver::LoadProtos(SampleConfig());
  devserver::GameServer game{{.protos = protos}, devserver::Waves(ParseJson(kWaves))};
};

TEST_F(DevServer, ASoloPlayerGetsEveryDecisionWithUniqueIds) {
  Player solo = Connect(game.KcpPort()), bystander = Connect(game.KcpPort());
  EXPECT_EQ(Room(solo, "requestPreloadData", R"({"commandIDs":[1,2,3],"__routeID":0})"), "{}");
  Room(solo, "requestRoomCommand", R"({"handlerID":"Boss","commandID":2})");
  Room(solo, "requestRoomCommand", R"({"handlerID":"Lost","commandID":3})");
  Room(solo, "requestPuppet", R"({"puppetID":5,"isGhost":1,"posX":-1.5,"__routeID":0})");
  Room(solo, "requestGuardianPet", R"({"guardianPetID":6})");

  EXPECT_THAT(
      News(solo),
      ElementsAre(
          R"(roomOnPreloadData {"preloadMonsterInfos":[{"monsterID":11,"count":3}]})",
          R"(roomOnRoomCommand {"handlerID":"Boss","commandType":1,"repeatable":1,"passOnFinish":0,)"
          R"("monsterData":{"monsterInfos":[{"level":4,"strategyLevel":1,"faction":3,"monsterID":11,"isBoss":1,)"
          R"("effects":["Rage"],"networkID":1073741824,)"
          R"("rewardData":{"rewardItemInfos":[{"rewardID":9,"rewardGuid":1073741825}]}}]}})",
          R"(roomOnRoomCommand {"handlerID":"Lost","commandType":0})",
          R"(roomOnPuppet {"puppetID":5,"isGhost":1,"posX":-1.5,"puppetNetworkID":1073741826,"hpBonus":0.5})",
          R"(roomOnGuardianPet {"guardianPetID":6,"guardianPetNetworkID":1073741827})"));
  EXPECT_THAT(News(bystander), IsEmpty());
}

// A client that took such an answer for done would wait for what never comes.
TEST_F(DevServer, ARequestThatCannotBeServedIsAnsweredAsAFailure) {
  using namespace ReplicationRoutes;
  const auto notAPlayer = R"({"code":500,"error":"not a player of that battle"})";
  Player host = Connect(game.KcpPort()), guest = ConnectTcp(), stranger = Connect(game.KcpPort());
  for (const auto& [request, body] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"ready", "{}"},
           {"finish", R"({"won":1})"},
           {"monsterDead", R"({"networkID":0})"},
           {"uploadReconnectedPlayerState", R"({"playerID":21})"}}) {
    EXPECT_EQ(Room(stranger, request, body), notAPlayer) << request;
  }
  EXPECT_EQ(Room(host, "join", R"({"playerID":1,"playerCount":2})"), R"({"hostID":1,"started":0})");
  Room(guest, "join", R"({"playerID":2})");
  EXPECT_EQ(Room(guest, "finish", R"({"won":1})"), R"({"code":500,"error":"not the host"})");
  EXPECT_EQ(Room(host, "ready"), "{}");
  EXPECT_EQ(Room(stranger, "ready", R"({"__routeID":5})"), notAPlayer);

  const devserver::ReplicationServer replication({.protos = protos, .complaintInterval = std::chrono::milliseconds(0)});
  Player member = LoggedIn(replication.KcpPort(), R"({"uid":1})");
  const auto message = R"({"sender":1,"type":"Gate","message":"","uid":2})";
  EXPECT_EQ(Ask(*member.client, kBroadcastCustomMessage, message),
            R"({"code":500,"error":"not logged in as that uid"})");
  EXPECT_EQ(Ask(*member.client, kBroadcastCustomMessage, R"({"sender":1,"type":"Gate","message":"","uid":1})"), "{}");
  EXPECT_EQ(log.Take("Dropped roomOnReceiveCustomMessage from a client that is not logged in as 2"), 1);
}

// A client that took such an answer for done would wait for what never comes.
TEST_F(DevServer, ARequestWhoseHandlerFailsIsAnsweredAsAFailureInOneLineWithoutWhatItSaid) {
  constexpr auto kLeave = "room.roomHandler.leave", kJoin = "room.roomHandler.join";
  const auto fail = [](const devserver::SessionPtr&, const JsonObject& body) -> JsonObjectPtr {
    throw std::runtime_error(Format("no player {0}", body.Get("playerID")));
  };
  const devserver::MessageServer server(
      {.protos = protos, .complaintInterval = std::chrono::seconds(1)},
      {{kLeave, fail}, {kJoin, fail}, {"room.roomHandler.ready", [](auto&, auto&) { return JsonObjectPtr(); }}});
  Player tcp = Listening(StartTcpClient(server.TcpPort())), kcp = Connect(server.KcpPort());
  const auto failed = R"({"code":500,"error":"the server failed to handle it"})";
  EXPECT_EQ(Ask(*tcp.client, kLeave, R"({"__routeID":1})"), failed);
  EXPECT_EQ(Ask(*kcp.client, kJoin, R"({"playerID":1234567})"), failed);
  kcp.client->notify(kJoin, Json(R"({"playerID":1234567})"));
  EXPECT_EQ(Ask(*kcp.client, "room.roomHandler.ready"), "{}");
  // One line in each interval, the others counted in the next, and none says what the handler found.
  EXPECT_TRUE(WaitUntil([&] { return log.Contains("Held back 2 more"); }, 10));
  EXPECT_EQ(log.Take("The handler of room.roomHandler.leave failed with runtime_error"), 1);
  EXPECT_EQ(log.Take("Held back 2 more complaints about what clients sent in the last 1 s"), 1);
  EXPECT_THAT(log.Messages(), Each(Not(HasSubstr("1234567"))));
}

TEST_F(DevServer, ABattleStartsWhenAllAreReadyAndCatchesUpAPlayerWhoComesBack) {
  Player host = Connect(game.KcpPort()), guest = Connect(game.KcpPort()), returned = Connect(game.KcpPort());
  EXPECT_EQ(Room(host, "join", R"({"playerID":1,"playerCount":2})"), R"({"hostID":1,"started":0})");
  Room(host, "ready");
  Room(guest, "join", R"({"playerID":2})");
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnBattleWaiting {"joined":1,"ready":0,"playerCount":2})",
                                      R"(roomOnBattleWaiting {"joined":1,"ready":1,"playerCount":2})",
                                      R"(roomOnBattleWaiting {"joined":2,"ready":1,"playerCount":2})"));
  EXPECT_THAT(News(guest), ElementsAre(R"(roomOnBattleWaiting {"joined":2,"ready":1,"playerCount":2})"));
  Room(guest, "ready");
  Room(host, "requestRoomCommand", R"({"handlerID":"First","commandID":1})");
  Room(host, "requestRoomCommand", R"({"handlerID":"Boss","commandID":2})");
  const auto battle = News(host);
  EXPECT_THAT(battle, ElementsAre(R"(roomOnBattleStart {"hostID":1,"playerIDs":[1,2]})", HasSubstr("First"),
                                  HasSubstr("Boss")));
  EXPECT_EQ(News(guest), battle);

  Room(host, "monsterDead", R"({"networkID":1073741824})");
  Room(host, "monsterDead", R"({"networkID":1073741826})");
  EXPECT_EQ(Room(returned, "join", R"({"playerID":2})"), R"({"hostID":1,"started":1})");
  Room(returned, "ready", R"({"heroNetworkIDs":[21]})");
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerReturned {"playerID":2})",
                                      R"(roomOnUploadReconnectedPlayerState {"playerID":21})"));
  Room(host, "uploadReconnectedPlayerState", R"({"playerID":21,"hp":12.5})");
  EXPECT_THAT(News(returned), ElementsAre(HasSubstr("roomOnBattleStart"),
                                          testing::AllOf(HasSubstr("1073741825"), Not(HasSubstr("1073741824"))),
                                          R"(roomOnReconnectedPlayerState {"playerID":21,"hp":12.5})"));

  Room(returned, "finish", R"({"won":1})");
  Room(host, "leave");
  EXPECT_THAT(News(returned), ElementsAre(R"(roomOnBattleFinished {"won":0,"hostLeft":1})"));
  EXPECT_EQ(Room(returned, "join", R"({"playerID":2})"), R"({"hostID":2,"started":0})");
}

// Each client puts every hero's pet and puppet in its own room, so one that comes later must be sent them too.
TEST_F(DevServer, PetsAndPuppetsReachPlayersWhoComeLaterOnceAndNothingOfAnEarlierBattleDoes) {
  const auto pet = [](int batch, int owner) {
    return Format(R"({{"guardianPetRequestID":{0},"ownerNetworkID":{1},"guardianPetID":6}})", batch, owner);
  };
  const auto petPush = [&](int batch, int owner, int networkID) {
    return Format(R"(roomOnGuardianPet {{"guardianPetRequestID":{0},"ownerNetworkID":{1},"guardianPetID":6,)"
                  R"("guardianPetNetworkID":{2}}})",
                  batch, owner, networkID);
  };
  Player earlier = ConnectTcp();
  Room(earlier, "join", R"({"playerID":1})");
  Room(earlier, "requestGuardianPet", pet(1, 11));  // 1073741824, in a battle that ends with its host
  Room(earlier, "leave");

  Player host = ConnectTcp(), guest = Connect(game.KcpPort()), returned = Connect(game.KcpPort());
  Room(host, "join", R"({"playerID":1,"playerCount":2})");
  Room(host, "requestGuardianPet", pet(1, 11));
  Room(host, "requestPuppet", R"({"puppetRequestID":1,"ownerNetworkID":11,"puppetID":5})");
  Room(host, "requestGuardianPet", pet(2, 11));  // the hero was revived, and its first pet fell with it
  Room(guest, "join", R"({"playerID":2})");
  Room(guest, "requestGuardianPet", pet(1, 21));
  const auto puppet =
      R"(roomOnPuppet {"puppetRequestID":1,"ownerNetworkID":11,"puppetID":5,"puppetNetworkID":1073741826,"hpBonus":0.5})";
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":1,"ready":0)"), petPush(1, 11, 1073741825), puppet,
                                      petPush(2, 11, 1073741827), HasSubstr(R"("joined":2,"ready":0)"),
                                      petPush(1, 21, 1073741828)));
  EXPECT_THAT(News(guest), ElementsAre(HasSubstr(R"("joined":2,"ready":0)"), petPush(1, 21, 1073741828)));

  // Once its room and its heroes are there, it is sent what it missed, in the order that it came.
  Room(guest, "ready");
  EXPECT_THAT(News(guest), ElementsAre(puppet, petPush(2, 11, 1073741827), HasSubstr(R"("joined":2,"ready":1)")));
  Room(host, "ready");
  const auto start = R"(roomOnBattleStart {"hostID":1,"playerIDs":[1,2]})";
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":2,"ready":1)"), start));
  EXPECT_THAT(News(guest), ElementsAre(start));

  // One who comes back has a new room to fill: the pets are there still, but a puppet may long have gone. Once is
  // enough, until it joins again.
  Room(returned, "join", R"({"playerID":2})");
  Room(returned, "ready", R"({"heroNetworkIDs":[21]})");
  const std::vector<std::string> rejoined{start, petPush(2, 11, 1073741827), petPush(1, 21, 1073741828)};
  EXPECT_EQ(News(returned), rejoined);
  Room(returned, "ready", R"({"heroNetworkIDs":[21]})");
  EXPECT_THAT(News(returned), ElementsAre(start));
  Room(returned, "join", R"({"playerID":2})");
  Room(returned, "ready", R"({"heroNetworkIDs":[21]})");
  EXPECT_EQ(News(returned), rejoined);
  EXPECT_THAT(
      News(host),
      ElementsAre(R"(roomOnPlayerReturned {"playerID":2})", R"(roomOnUploadReconnectedPlayerState {"playerID":21})",
                  R"(roomOnPlayerReturned {"playerID":2})", R"(roomOnPlayerReturned {"playerID":2})",
                  R"(roomOnUploadReconnectedPlayerState {"playerID":21})"));
}

TEST_F(DevServer, ABattleKeepsABoundedNumberOfSummonsForThoseWhoComeLater) {
  using devserver::GameServer;
  const auto summonsOf = [](std::vector<std::string> pushes) {
    std::erase_if(pushes, [](const std::string& push) {
      return !push.starts_with("roomOnGuardianPet ") && !push.starts_with("roomOnPuppet ");
    });
    return pushes;
  };
  Player host = ConnectTcp(), guest = ConnectTcp(), third = ConnectTcp();
  Room(host, "join", R"({"playerID":1,"playerCount":3})");
  for (size_t owner = 1; owner <= GameServer::kMaxSummons + 1; ++owner) {
    Room(host, "requestGuardianPet", Format(R"({{"guardianPetRequestID":1,"ownerNetworkID":{0}}})", owner));
  }
  Room(guest, "join", R"({"playerID":2})");
  Room(guest, "ready");
  std::vector<std::string> summons = summonsOf(News(guest));
  ASSERT_EQ(summons.size(), GameServer::kMaxSummons);
  EXPECT_THAT(summons.front(), HasSubstr(R"("ownerNetworkID":2,)"));

  // Each of these is well above a third of the bytes that are kept.
  const std::string state(100'000, 'x');
  for (int owner = 1001; owner <= 1003; ++owner) {
    Room(host, "requestPuppet", Format(R"({{"ownerNetworkID":{0},"attackDetailState":"{1}"}})", owner, state));
  }
  Room(third, "join", R"({"playerID":3})");
  Room(third, "ready");
  summons = summonsOf(News(third));
  ASSERT_EQ(summons.size(), 2u);
  EXPECT_THAT(summons[0], HasSubstr(R"("ownerNetworkID":1002,)"));
  EXPECT_THAT(summons[1], HasSubstr(R"("ownerNetworkID":1003,)"));
}

// A repeatable wave may be asked for again while the monsters of the last are still about.
TEST_F(DevServer, ABattleKeepsTheNewestWavesOfABoundedNumberOfLivingMonstersForThoseWhoComeBack) {
  using devserver::GameServer;
  constexpr size_t kWaveSize = 100, kKept = GameServer::kMaxRunningMonsters / kWaveSize;
  Player host = ConnectTcp(), returned = ConnectTcp();
  Room(host, "join", R"({"playerID":1})");
  Room(host, "ready");
  for (size_t wave = 0; wave <= kKept; ++wave)
    Room(host, "requestRoomCommand", R"({"handlerID":"Horde","commandID":4})");
  EXPECT_EQ(Room(returned, "join", R"({"playerID":2})"), R"({"hostID":1,"started":1})");
  Room(returned, "ready");
  std::vector<std::string> waves = News(returned);
  std::erase_if(waves, [](const std::string& push) { return !push.starts_with("roomOnRoomCommand "); });
  ASSERT_EQ(waves.size(), kKept);
  EXPECT_THAT(waves.front(), HasSubstr(Format(R"("networkID":{0},)", GameServer::kFirstNetworkID + kWaveSize)));
  EXPECT_THAT(waves.back(), HasSubstr(Format(R"("networkID":{0},)", GameServer::kFirstNetworkID + kKept * kWaveSize)));
}

TEST_F(DevServer, ThoseWhoWaitForOthersHearWhoCameAndWentButOneWhoPlaysAloneHearsNothing) {
  Player solo = Connect(game.KcpPort()), host = Connect(game.KcpPort()), guest = Connect(game.KcpPort());
  Room(solo, "join", R"({"playerID":7,"__routeID":7})");
  Room(solo, "ready", R"({"__routeID":7})");
  EXPECT_THAT(News(solo), ElementsAre(R"(roomOnBattleStart {"hostID":7,"playerIDs":[7]})"));

  Room(host, "join", R"({"playerID":1,"playerCount":3})");
  Room(guest, "join", R"({"playerID":2})");
  Room(guest, "leave");
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":1,)"), HasSubstr(R"("joined":2,)"),
                                      R"(roomOnBattleWaiting {"joined":1,"ready":0,"playerCount":3})"));
  EXPECT_THAT(News(guest), ElementsAre(HasSubstr(R"("joined":2,)")));
}

TEST_F(DevServer, TheOthersHearAtOnceOfAPlayerWhoLeavesOrIsGoneAndNobodyLosesABattleWhoseHostLeaves) {
  std::array players{ConnectTcp(), ConnectTcp(), ConnectTcp()};
  auto& [host, guest, third] = players;
  for (int id = 1; id <= 3; ++id) Room(players[id - 1], "join", Format(R"({{"playerID":{0},"playerCount":3}})", id));
  for (Player& player : players) Room(player, "ready");
  for (Player& player : players) News(player);

  Room(guest, "leave");
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerLeft {"playerID":2})"));
  EXPECT_THAT(News(third), ElementsAre(R"(roomOnPlayerLeft {"playerID":2})"));

  // As when its window is closed: not a word, only the end of the connection.
  third.client->disconnect();
  ASSERT_TRUE(WaitUntil([&] { return host.pushes.Count() > host.seen; }, 1));
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerLeft {"playerID":3})"));

  Player back = ConnectTcp();
  EXPECT_EQ(Room(back, "join", R"({"playerID":3})"), R"({"hostID":1,"started":1})");
  Room(back, "ready", R"({"heroNetworkIDs":[31]})");
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerReturned {"playerID":3})",
                                      R"(roomOnUploadReconnectedPlayerState {"playerID":31})"));
  EXPECT_THAT(News(back), ElementsAre(R"(roomOnBattleStart {"hostID":1,"playerIDs":[1,3]})"));

  host.client->disconnect();
  ASSERT_TRUE(WaitUntil([&] { return back.pushes.Count() > back.seen; }, 1));
  EXPECT_THAT(News(back), ElementsAre(R"(roomOnBattleFinished {"won":0,"hostLeft":1})"));
  EXPECT_EQ(Room(back, "join", R"({"playerID":3})"), R"({"hostID":3,"started":0})");
}

TEST_F(DevServer, OneWhoJoinsAnotherBattleHasLeftTheOneItWasIn) {
  std::array players{ConnectTcp(), ConnectTcp(), ConnectTcp()};
  auto& [host, guest, third] = players;
  for (int id = 1; id <= 3; ++id) Room(players[id - 1], "join", Format(R"({{"playerID":{0},"playerCount":3}})", id));
  for (Player& player : players) Room(player, "ready");
  for (Player& player : players) News(player);

  Room(guest, "join", R"({"playerID":2,"__routeID":7})");
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerLeft {"playerID":2})"));
  Room(host, "join", R"({"playerID":1,"__routeID":7})");
  EXPECT_THAT(News(third),
              ElementsAre(R"(roomOnPlayerLeft {"playerID":2})", R"(roomOnBattleFinished {"won":0,"hostLeft":1})"));
}

// It is another player: the one that it was has left, and a host that leaves takes its battle with it.
TEST_F(DevServer, OneWhoJoinsItsBattleAgainAsAnotherPlayerHasLeftAsTheFirst) {
  Player host = ConnectTcp(), guest = ConnectTcp(), third = ConnectTcp();
  Room(host, "join", R"({"playerID":1,"playerCount":3})");
  Room(guest, "join", R"({"playerID":2})");
  Room(third, "join", R"({"playerID":3})");
  News(host);
  News(third);
  Room(guest, "join", R"({"playerID":4})");
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":2,)"), HasSubstr(R"("joined":3,)")));
  EXPECT_EQ(Room(host, "join", R"({"playerID":5})"), R"({"hostID":5,"started":0})");
  EXPECT_THAT(News(third), ElementsAre(HasSubstr(R"("joined":2,)"), HasSubstr(R"("joined":3,)"),
                                       R"(roomOnBattleFinished {"won":0,"hostLeft":1})"));
  EXPECT_EQ(Room(host, "finish", R"({"won":1})"), "{}");
}

// A KCP conversation has no end of its own: a client that goes is known only by its silence.
TEST_F(DevServer, TheOthersHearOfAKcpPlayerOnceItHasFallenSilent) {
  const devserver::GameServer quick({.protos = protos, .kcpPeers = {.silenceTime = std::chrono::seconds(1)}},
                                    devserver::Waves(ParseJson(kWaves)));
  Player host = Listening(StartTcpClient(quick.TcpPort())), guest = Connect(quick.KcpPort());
  Room(host, "join", R"({"playerID":1,"playerCount":2})");
  Room(guest, "join", R"({"playerID":2})");
  for (Player* player : {&host, &guest}) Room(*player, "ready");
  News(host);

  guest.client->disconnect();
  ASSERT_TRUE(WaitUntil([&] { return host.pushes.Count() > host.seen; }, 5));
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnPlayerLeft {"playerID":2})"));
}

TEST_F(DevServer, StatesGoToTheOthersAndCustomMessagesToEveryone) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication({.protos = protos});
  Player sender = LoggedIn(replication.KcpPort(), R"({"uid":1})");
  Player other = LoggedIn(replication.KcpPort(), R"({"uid":2})");

  sender.client->notify(kUploadCharState, Json(R"({"charID":4,"uid":2})"));
  sender.client->notify(kUploadCharState, Json(R"({"charID":3,"uid":1})"));
  sender.client->notify(kBroadcastCustomMessage, Json(R"({"sender":1,"type":"Gate","message":"a|b","uid":1})"));
  const auto custom = R"(roomOnReceiveCustomMessage {"sender":1,"type":"Gate","message":"a|b"})";
  EXPECT_THAT(News(sender, kHeartBeat), ElementsAre(custom));
  EXPECT_THAT(News(other, kHeartBeat), ElementsAre(R"(onCharStateChange {"charID":3,"uid":1})", custom));
}

TEST_F(DevServer, AClientThatIsGoneWithoutAWordIsGivenUpOnAndNoLongerSentTo) {
  using namespace ReplicationRoutes;
  LogCapture log;
  const devserver::ReplicationServer replication({.protos = protos});
  Player sender = LoggedIn(replication.KcpPort(), R"({"uid":1})");
  Player gone = LoggedIn(replication.KcpPort(), R"({"uid":2})");
  gone.client->disconnect();

  for (int i = 0; i < 4200; ++i) sender.client->notify(kUploadCharState, Json(R"({"charID":3,"uid":1})"));
  Ask(*sender.client, kHeartBeat);
  // The sweep of the peers may find it gone first, between two of the pushes, and remove it with a line of its own.
  const int givenUp = log.Take("Gave up on the client at 127.0.0.1:") +
                      log.Take("[Wire][Server]gave up 1 peers that acknowledged none of the resends of a segment");
  EXPECT_THAT(givenUp, testing::AllOf(testing::Ge(1), testing::Le(2)));

  // Its player can come back, on a new connection.
  Player back = LoggedIn(replication.KcpPort(), R"({"uid":2})");
  sender.client->notify(kUploadCharState, Json(R"({"charID":5,"uid":1})"));
  Ask(*sender.client, kHeartBeat);  // By then the server has passed the state on.
  EXPECT_THAT(News(back, kHeartBeat), ElementsAre(R"(onCharStateChange {"charID":5,"uid":1})"));
}

TEST_F(DevServer, ATcpPackageAboveTheMaximumClosesItsConnectionBeforeItsBodyComes) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer server(
      {.protos = protos, .maxBodyBytes = 1000, .complaintInterval = std::chrono::milliseconds(0)});
  RawConnection hostile(server.TcpPort());
  hostile.Write("04 ffffff");
  EXPECT_LT(hostile.SecondsUntilClosed(5).value_or(99), 5);  // Well before the end of its time to shake hands.
  EXPECT_EQ(log.Take("refused a package whose body of 16777215 bytes is above the maximum of 1000"), 1);

  // A client of ours that sends one sees its connection lost.
  const auto client = StartTcpClient(server.TcpPort());
  Received disconnects;
  client->on(binary::WireClient::EVENT_DISCONNECT, 1, disconnects.Handler());
  EXPECT_EQ(Ask(*client, kLogin, R"({"uid":1})"), "{}");
  client->request("replicator.replicationHandler.any", Json(Format(R"({{"text":"{0}"}})", std::string(1000, 'a'))),
                  nullptr);
  EXPECT_TRUE(WaitUntil([&] { return disconnects.Count() == 1; }));
  EXPECT_EQ(log.Take("above the maximum of 1000"), 1);
  log.Take("[Wire]tcp socket error on receiving");  // When the server closes before it has read all, the client reads a
                                                    // reset.
}

TEST_F(DevServer, ATcpConnectionIsClosedWhenItDoesNotShakeHandsInTimeOrFallsSilent) {
  using namespace ReplicationRoutes;
  // Two seconds for the handshake, and three of silence.
  const devserver::ReplicationServer server(
      {.protos = protos, .heartbeatSeconds = 1, .complaintInterval = std::chrono::milliseconds(0)});
  RawConnection mute(server.TcpPort()), silent(server.TcpPort());
  const auto living = StartTcpClient(server.TcpPort());
  const auto livingSince = RawConnection::Clock::now();
  silent.ShakeHands();

  const std::optional<double> muteFor = mute.SecondsUntilClosed(6), silentFor = silent.SecondsUntilClosed(6);
  ASSERT_TRUE(muteFor && silentFor);
  EXPECT_GT(*muteFor, 2);
  EXPECT_LT(*muteFor, 4);
  EXPECT_GT(*silentFor, 3);
  EXPECT_LT(*silentFor, 5);
  EXPECT_EQ(log.Take("Closed a TCP connection that had not finished its handshake after 2 s"), 1);
  EXPECT_EQ(log.Take("Closed a TCP connection that had sent nothing for 3 s, with heartbeats every 1 s"), 1);

  // A client of ours has only sent its heartbeats all this while.
  std::this_thread::sleep_until(livingSince + std::chrono::milliseconds(4500));
  EXPECT_EQ(Ask(*living, kLogin, R"({"uid":1})"), "{}");
  EXPECT_FALSE(living->disposed());
}

/// A server with one route, whose handler the test writes, and a connection to it that reads nothing.
class DevServerBacklog : public DevServer {
 protected:
  explicit DevServerBacklog(devserver::MessageServer::Handler handler)
      : server({.protos = protos, .heartbeatSeconds = 0}, {{ReplicationRoutes::kHeartBeat, std::move(handler)}}) {
    peer.ShakeHands();
  }

  void Ask() {
    const BufferFrame frame;
    MessageProtocol codec({}, protos);
    const Bytes message = codec.encode(ReplicationRoutes::kHeartBeat, 1, MessageType::MSG_REQUEST, Json("{}"));
    peer.WriteBytes(PackageProtocol::encode(PackageType::PKG_DATA, message));
  }

  devserver::MessageServer server;
  RawConnection peer{server.TcpPort(), 4096};
};

class DevServerThatIsBusy : public DevServerBacklog {
 protected:
  DevServerThatIsBusy()
      : DevServerBacklog([this](const devserver::SessionPtr&, const JsonObject&) {
          busy.wait_for(std::chrono::seconds(20));
          return JsonObjectPtr();
        }) {}

  std::promise<void> done;
  std::shared_future<void> busy = done.get_future().share();
};

TEST_F(DevServerThatIsBusy, AClientThatSendsAThousandPackagesMoreThanAreHandledIsGivenUpOn) {
  Ask();
  std::vector<uint8_t> heartbeats(4 * 2000, 0);
  for (size_t at = 0; at < heartbeats.size(); at += 4) heartbeats[at] = ToUnderlying(PackageType::PKG_HEARTBEAT);
  peer.WriteBytes(heartbeats);
  // Both limits only bound a wait, which the sanitizers' build on a busy machine makes long.
  EXPECT_TRUE(WaitUntil([&] { return log.Contains("Gave up on a TCP client that has sent 1025 packages"); }, 60));
  done.set_value();
  EXPECT_TRUE(peer.SecondsUntilClosed(60));
  log.Take("Gave up on a TCP client");
}

class DevServerThatPushesMuch : public DevServerBacklog {
 protected:
  DevServerThatPushesMuch()
      : DevServerBacklog([this](const devserver::SessionPtr& session, const JsonObject&) {
          const auto body = NewJsonObject({{"text", std::string(16'000, 'a')}});
          for (int i = 0; i < 2000; ++i) server.Push(session, "test.bulk", body);
          return JsonObjectPtr();
        }) {}
};

TEST_F(DevServerThatPushesMuch, AClientThatReadsNothingIsGivenUpOn) {
  Ask();
  EXPECT_TRUE(WaitUntil([&] { return log.Take("Gave up on a TCP client that has left") == 1; }, 60));
  EXPECT_TRUE(peer.SecondsUntilClosed(60));
}

TEST_F(DevServer, KcpClientsThatNeverLogInOrFallSilentAreDroppedButNotOnesThatTalk) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication(
      {.protos = protos,
       .kcpPeers = {.loginTime = std::chrono::milliseconds(500), .silenceTime = std::chrono::seconds(2)}});
  Player talker = Connect(replication.KcpPort()), silent = Connect(replication.KcpPort()),
         stranger = Connect(replication.KcpPort());
  LogIn(talker, R"({"uid":1})");
  LogIn(silent, R"({"uid":2})");
  Ask(*stranger.client, kHeartBeat);
  silent.client->disconnect();

  const auto talkUntilPeersAre = [&](size_t count) {
    return WaitUntil([&] { return Ask(*talker.client, kHeartBeat), replication.KcpPeerCount() == count; });
  };
  ASSERT_TRUE(talkUntilPeersAre(1));
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("removed 1 peers that did not log in"); }));
  EXPECT_EQ(log.Take("removed 1 peers that did not log in"), 1);

  // The server still holds the session of the one who fell silent, and sends it nothing.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  while (std::chrono::steady_clock::now() < until) {
    talker.client->notify(kBroadcastCustomMessage, Json(R"({"sender":1,"type":"Gate","message":"","uid":1})"));
    Ask(*talker.client, kHeartBeat);
  }
  EXPECT_EQ(replication.KcpPeerCount(), 1u);
  EXPECT_THAT(talker.pushes.All(), Each(HasSubstr("roomOnReceiveCustomMessage")));
}

TEST_F(DevServer, AFloodOfEndpointsLeavesOnlyTheRealClients) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication(
      {.protos = protos, .kcpPeers = {.loginTime = std::chrono::milliseconds(500)}});
  Player player = LoggedIn(replication.KcpPort(), R"({"uid":1})");
  for (int flood = 0; flood < 2; ++flood) {
    SendFromManyEndpoints(replication.KcpPort(), 20'000, FromHex(kOpeningSegment));
    EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
    ASSERT_TRUE(WaitUntil([&] { return Ask(*player.client, kHeartBeat), replication.KcpPeerCount() == 1; }));
    EXPECT_GT(TakeRemovedStrangers(), 0u);
  }
}

TEST_F(DevServer, ForgedLoginsAreSentNothingOfTheRoomReplaceNoOneAndGo) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication(
      {.protos = protos, .kcpPeers = {.loginTime = std::chrono::milliseconds(1000)}});
  Player member = LoggedIn(replication.KcpPort(), R"({"uid":1,"roomID":5})");
  Player sender = LoggedIn(replication.KcpPort(), R"({"uid":2,"roomID":5})");

  // The first of them gives the member's uid.
  std::vector<std::unique_ptr<Forger>> forgers;
  for (int i = 0; i < 200; ++i) {
    forgers.push_back(std::make_unique<Forger>(i));
    forgers.back()->Ask(replication.KcpPort(), protos, kLogin,
                        Format(R"({{"uid":{0},"roomID":5}})", i == 0 ? 1 : 100 + i));
  }
  ASSERT_TRUE(WaitUntil(
      [&] { return std::ranges::all_of(forgers, [](const auto& forger) { return !forger->Serials().empty(); }); }));
  for (int i = 0; i < 50; ++i) {
    sender.client->notify(kBroadcastCustomMessage,
                          Json(Format(R"({{"sender":2,"type":"Gate","message":"{0}","uid":2}})", i)));
  }
  EXPECT_EQ(News(sender, kHeartBeat).size(), 50u);
  EXPECT_EQ(News(member, kHeartBeat).size(), 50u);

  // Each is sent its answer, and nothing else, until it is dropped for not having logged in.
  EXPECT_TRUE(WaitUntil([&] { return Ask(*member.client, kHeartBeat), replication.KcpPeerCount() == 2; }));
  EXPECT_EQ(TakeRemovedStrangers(200), 200u);
  for (const auto& forger : forgers) EXPECT_THAT(forger->Serials(), Each(0u));
}

TEST_F(DevServer, ALoginIsServedWhileAStrangerForgesAcknowledgementsOfItsAnswerInThePlayersName) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication({.protos = protos});
  EXPECT_THAT(LogInWhileAStrangerForgesAcknowledgements(replication.KcpPort(),
                                                        PackageOf(protos, kLogin, 1, R"({"uid":1,"roomID":5})"),
                                                        PackageOf(protos, kHeartBeat, 2, "{}")),
              IsEmpty());
}

TEST_F(DevServer, StrangersBeyondTheCapsMakeRoomForNewcomersButNoPlayerDoes) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication(
      {.protos = protos,
       .kcpPeers = {.loginTime = std::chrono::seconds(3), .mostUnproven = 4, .mostUnprovenPerAddress = 2},
       .complaintInterval = std::chrono::milliseconds(0)});
  Player player = LoggedIn(replication.KcpPort(), R"({"uid":1})");

  // Three from one address, of which the last takes the place of the first; then three from as many others, of which
  // the last takes the place of the oldest of all, the second of the first three.
  std::vector<std::unique_ptr<Forger>> forgers;
  for (int i = 0; i < 3; ++i) {
    forgers.emplace_back(new Forger(0))->Ask(replication.KcpPort(), protos, kHeartBeat, "{}");
    ASSERT_TRUE(WaitUntil([&] { return !forgers.back()->Serials().empty(); }));
  }
  EXPECT_TRUE(WaitUntil([&] { return Evicted("of at most 2 of one address") == 1; }));
  EXPECT_THAT(log.Messages().back(), HasSubstr("the last was at 127.2.0.1:"));
  for (int i = 0; i < 3; ++i) {
    SendFromManyEndpoints(replication.KcpPort(), 1, FromHex(kOpeningSegment), i);
    ASSERT_TRUE(WaitUntil([&] { return replication.KcpPeerCount() == std::min<size_t>(4 + i, 5); }));
  }
  EXPECT_TRUE(WaitUntil([&] { return Evicted("of at most 4,") == 1; }));
  EXPECT_EQ(replication.KcpPeerCount(), 5u);

  // The player is served all the while, and a newcomer gets in at once while the caps are full of strangers: it
  // takes the place of the last of the first three. Those that have proven their address count toward neither cap, so
  // the next ones make no room.
  EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
  std::vector<Player> others;
  for (int uid = 2; uid <= 4; ++uid) {
    others.push_back(LoggedIn(replication.KcpPort(), Format(R"({{"uid":{0}}})", uid)));
    EXPECT_EQ(Ask(*others.back().client, kHeartBeat), "{}");
  }
  EXPECT_EQ(replication.KcpPeerCount(), 7u);
  EXPECT_TRUE(WaitUntil([&] { return Evicted("of at most 4,") == 2; }, 5));
  EXPECT_EQ(Evicted("of one address"), 1u);
  EXPECT_EQ(Ask(*player.client, kHeartBeat), "{}");
}

TEST_F(DevServer, AnUnprovenPeerWithOneRequestAndItsAnswerCostsAtMostAKilobyte) {
  const devserver::MessageServer::Options options{
      .protos = protos, .kcpPeers = {.loginTime = std::chrono::hours(1), .silenceTime = std::chrono::hours(1)}};
  std::ptrdiff_t login = 0, join = 0;
  {
    const devserver::ReplicationServer replication(options);
    login = UnprovenPeerCost(replication, Opening(protos, ReplicationRoutes::kLogin, R"({"uid":7,"roomID":5})"));
  }
  {
    const devserver::GameServer battles(options, devserver::Waves(ParseJson(kWaves)));
    join = UnprovenPeerCost(battles, Opening(protos, "room.roomHandler.join",
                                             R"({"__routeID":3,"playerID":7,"playerCount":2,"isHost":true})"));
  }
  RecordProperty("bytesPerLogin", static_cast<int>(login));
  RecordProperty("bytesPerJoin", static_cast<int>(join));
  EXPECT_LE(login, 1024);
  EXPECT_LE(join, 1024);
}

TEST_F(DevServer, AFloodBeyondTheCapsTakesALineAtOnceAndTheSumAfterTheInterval) {
  const devserver::ReplicationServer replication(
      {.protos = protos, .kcpPeers = {.mostUnproven = 1}, .complaintInterval = std::chrono::seconds(4)});
  const auto lines = [&] {
    return std::ranges::count_if(log.Messages(),
                                 [](const std::string& line) { return line.find("evicted") != std::string::npos; });
  };
  // In bursts that the server takes in several of its sweeps, each of which would write a line.
  for (int burst = 0; burst < 5; ++burst) {
    SendFromManyEndpoints(replication.KcpPort(), 20, FromHex(kOpeningSegment), 20 * burst);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_TRUE(WaitUntil([&] { return Evicted() > 0; }));
  EXPECT_EQ(lines(), 1);
  EXPECT_LT(Evicted(), 99u);
  EXPECT_TRUE(WaitUntil([&] { return Evicted() == 99; }, 10));
  EXPECT_EQ(lines(), 2);
  log.Take("evicted");
}

/// What a held client was sent: "response ID", or the route of a push and its body.
std::vector<std::string> Heard(const HeldKcpClient& client, const ProtoSet& protos) {
  const BufferFrame frame;
  MessageProtocol codec({}, protos);
  std::vector<std::string> heard;
  for (const auto& message : client.messages) {
    const Package package = PackageProtocol::decode(message);
    if (static_cast<MessageType>(package.body[0] >> 1 & 7) == MessageType::MSG_RESPONSE) {
      heard.push_back(Format("response {0}", package.body[1]));  // An id below 128 takes one byte.
      continue;
    }
    const Message push = codec.decode(package.body);
    heard.push_back(Format("{0} {1}", push.route, ToJson(push.data)));
  }
  return heard;
}

TEST_F(DevServer, RequestsSentBeforeTheProofAreServedInOrderOnceItLands) {
  Player player = Connect(game.KcpPort());
  // All at once, before the answer to the join has come, let alone been acknowledged.
  std::vector<Received> answers(3);
  player.client->request("room.roomHandler.join", Json(R"({"playerID":1})"), answers[0].Handler());
  player.client->request("room.roomHandler.ready", Json("{}"), answers[1].Handler());
  player.client->request("room.roomHandler.requestRoomCommand", Json(R"({"handlerID":"Boss","commandID":2})"),
                         answers[2].Handler());
  ASSERT_TRUE(UpdateUntil([&] { return answers[2].Count() == 1; }));
  EXPECT_THAT(answers[0].All(), ElementsAre(R"({"hostID":1,"started":0})"));
  EXPECT_THAT(answers[1].All(), ElementsAre("{}"));
  EXPECT_THAT(answers[2].All(), ElementsAre("{}"));
  EXPECT_THAT(News(player), ElementsAre(R"(roomOnBattleStart {"hostID":1,"playerIDs":[1]})", HasSubstr("Boss")));

  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication({.protos = protos});
  Player sender = Connect(replication.KcpPort()), other = Connect(replication.KcpPort());
  LogIn(other, R"({"uid":2})");
  std::vector<Received> relayed(2);
  sender.client->request(kLogin, Json(R"({"uid":1})"), relayed[0].Handler());
  sender.client->request(kBroadcastCustomMessage, Json(R"({"sender":1,"type":"Gate","message":"early","uid":1})"),
                         relayed[1].Handler());
  ASSERT_TRUE(UpdateUntil([&] { return relayed[1].Count() == 1; }));
  EXPECT_THAT(relayed[1].All(), ElementsAre("{}"));
  EXPECT_THAT(News(other, kHeartBeat), ElementsAre(HasSubstr(R"("message":"early")")));
}

TEST_F(DevServer, APlayerWhoseLoginAwaitsItsProofHearsTheRoomAndTakesNobodysPlaceUntilThen) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication({.protos = protos});
  Player sender = LoggedIn(replication.KcpPort(), R"({"uid":2})");
  Player before = LoggedIn(replication.KcpPort(), R"({"uid":1})");
  // Player 1 again, on a new connection whose acknowledgement of the answer is on its way.
  HeldKcpClient player(replication.KcpPort());
  player.Send(PackageOf(protos, kLogin, 1, R"({"uid":1})"));
  player.Update();
  ASSERT_TRUE(WaitUntil([&] { return player.Waiting() > 0; }));

  for (int i = 0; i < 3; ++i) {
    sender.client->notify(kBroadcastCustomMessage,
                          Json(Format(R"({{"sender":2,"type":"Gate","message":"{0}","uid":2}})", i)));
  }
  // The older connection still hears it all, since the new one has proven nothing yet.
  EXPECT_EQ(News(before, kHeartBeat).size(), 3u);
  ASSERT_TRUE(WaitUntil([&] { return player.Update(), player.messages.size() == 4; }, 5));
  EXPECT_THAT(Heard(player, protos), ElementsAre("response 1", HasSubstr(R"("message":"0")"),
                                                 HasSubstr(R"("message":"1")"), HasSubstr(R"("message":"2")")));
  // Once proven, it has taken the older one's place.
  sender.client->notify(kBroadcastCustomMessage, Json(R"({"sender":2,"type":"Gate","message":"3","uid":2})"));
  Ask(*sender.client, kHeartBeat);
  ASSERT_TRUE(WaitUntil([&] { return player.Update(), player.messages.size() == 5; }));
  EXPECT_THAT(News(before, kHeartBeat), IsEmpty());
}

TEST_F(DevServer, AJoinThatAwaitsItsProofHearsTheBattleUntilItIsDone) {
  Player host = Connect(game.KcpPort());
  Room(host, "join", R"({"playerID":1,"playerCount":2})");
  HeldKcpClient guest(game.KcpPort());
  guest.Send(PackageOf(protos, "room.roomHandler.join", 1, R"({"playerID":2})"));
  guest.Update();
  ASSERT_TRUE(WaitUntil([&] { return guest.Waiting() > 0; }));

  Room(host, "requestRoomCommand", R"({"handlerID":"First","commandID":1})");
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":1,)"), HasSubstr("First")));
  ASSERT_TRUE(WaitUntil([&] { return guest.Update(), guest.messages.size() == 3; }, 5));
  EXPECT_THAT(Heard(guest, protos), ElementsAre("response 1", HasSubstr("roomOnRoomCommand"),
                                                R"(roomOnBattleWaiting {"joined":2,"ready":0,"playerCount":2})"));
  EXPECT_THAT(News(host), ElementsAre(R"(roomOnBattleWaiting {"joined":2,"ready":0,"playerCount":2})"));
}

/// Whether a message from the server is a push.
bool IsPush(ByteView message) {
  // The decoded body is pooled: without a frame each look would keep a block of the pool for good.
  const BufferFrame frame;
  const Package package = PackageProtocol::decode(message);
  return package.body.Length() > 0 && static_cast<MessageType>(package.body[0] >> 1 & 7) == MessageType::MSG_PUSH;
}

// A stranger who knows a player's endpoint opens a conversation from there, with a login as another member of the
// room and K heartbeat requests. Were all their answers sent there, the player's client would acknowledge those whose
// serials it has not had yet, and so prove the forged conversation, which would then replace the player's own and
// evict the member it named.
TEST_F(DevServer, AForgedOpeningOnAPlayersEndpointTakesOverNobodyWhateverThePlayerHasReceived) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer replication({.protos = protos, .kcpPeers = {.largestDatagram = 4096}});
  // First missing serials F from 2 to 300, densest where the answers of a small opening reach, and about the powers of
  // two; for each, K + 1 just below, at and just above F, and the smallest and the largest K for some.
  std::set<std::pair<int, int>> grid;
  for (const int first : {2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 32, 33, 100, 101, 128, 129, 256, 257, 300}) {
    for (const int heartbeats : {first - 2, first - 1, first}) grid.emplace(first, std::clamp(heartbeats, 1, 255));
  }
  for (const int first : {2, 100, 300}) grid.emplace(first, 1), grid.emplace(first, 255);

  struct Cell {
    int first, heartbeats, room, playerUid, memberUid;
    std::unique_ptr<HeldKcpClient> player, member;
    size_t asked = 0;  ///< Requests of the player so far.
    size_t pushesBefore[2] = {};
  };
  const auto pushes = [](const HeldKcpClient& client) {
    return static_cast<size_t>(std::ranges::count_if(client.messages, IsPush));
  };
  std::vector<std::string> takenOver;
  int number = 0;
  const std::vector cells(grid.begin(), grid.end());
  constexpr size_t kAtOnce = 4;
  // Each client on an address of its own: an endpoint that came again would be taken for the client of a conversation
  // that the server still has there.
  const auto address = [](int number) {
    return Endpoint::Parse(Format("127.3.{0}.{1}", number / 250, number % 250 + 1), 0);
  };
  for (size_t from = 0; from < cells.size(); from += kAtOnce) {
    std::vector<Cell> batch;
    for (size_t i = from; i < std::min(cells.size(), from + kAtOnce); ++i, ++number) {
      batch.push_back({.first = cells[i].first,
                       .heartbeats = cells[i].second,
                       .room = 1000 + number,
                       .playerUid = 10'000 + 2 * number,
                       .memberUid = 10'001 + 2 * number,
                       .player = std::make_unique<HeldKcpClient>(replication.KcpPort(), address(2 * number)),
                       .member = std::make_unique<HeldKcpClient>(replication.KcpPort(), address(2 * number + 1))});
    }
    const auto updateUntil = [&](const std::function<bool(Cell&)>& done, double seconds) {
      return WaitUntil(
          [&] {
            for (Cell& cell : batch) cell.player->Update(), cell.member->Update();
            return std::ranges::all_of(batch, done);
          },
          seconds);
    };
    const auto pump = [&](std::chrono::milliseconds length) {
      const auto until = std::chrono::steady_clock::now() + length;
      while (std::chrono::steady_clock::now() < until) {
        for (Cell& cell : batch) cell.player->Update(), cell.member->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    };

    // Both log in, and once they have proven their address the player is answered until its client has received serials
    // 0 to F - 1.
    for (Cell& cell : batch) {
      for (auto& [client, uid] : {std::pair{cell.player.get(), cell.playerUid}, {cell.member.get(), cell.memberUid}}) {
        client->Send(PackageOf(protos, kLogin, 1, Format(R"({{"uid":{0},"roomID":{1}}})", uid, cell.room)));
        client->Send(PackageOf(protos, kHeartBeat, 2, "{}"));
      }
    }
    ASSERT_TRUE(updateUntil(
        [](const Cell& cell) { return cell.player->messages.size() == 2 && cell.member->messages.size() == 2; }, 20));
    // A few at a time, as a client that plays asks.
    for (Cell& cell : batch) cell.asked = 2;
    ASSERT_TRUE(updateUntil(
        [&](Cell& cell) {
          const size_t heard = cell.player->messages.size();
          if (heard == cell.asked && heard < static_cast<size_t>(cell.first)) {
            cell.asked = std::min<size_t>(heard + 16, cell.first);
            for (size_t id = heard + 1; id <= cell.asked; ++id) {
              cell.player->Send(PackageOf(protos, kHeartBeat, static_cast<uint32_t>(id), "{}"));
            }
          }
          return heard == static_cast<size_t>(cell.first);
        },
        20))
        << [&] {
             std::string stuck;
             for (const Cell& cell : batch) {
               if (cell.player->messages.size() != static_cast<size_t>(cell.first)) {
                 stuck += Format("F={0}: {1}; ", cell.first, cell.player->messages.size());
               }
             }
             return stuck;
           }();
    pump(std::chrono::milliseconds(50));  // For the last acknowledgements to reach the server.

    for (Cell& cell : batch) {
      std::vector<std::vector<uint8_t>> forged;
      Kcp stranger(KcpChannel::kConversation, {.mtu = 4096, .sendWindow = 256, .receiveWindow = 256},
                   [&](std::span<const uint8_t> datagram) { forged.emplace_back(datagram.begin(), datagram.end()); });
      EXPECT_TRUE(stranger.Send(
          PackageOf(protos, kLogin, 1, Format(R"({{"uid":{0},"roomID":{1}}})", cell.memberUid, cell.room))));
      for (int id = 2; id <= cell.heartbeats + 1; ++id) {
        EXPECT_TRUE(stranger.Send(PackageOf(protos, kHeartBeat, static_cast<uint32_t>(id), "{}")));
      }
      stranger.Update(KcpChannel::iclock());
      for (const auto& datagram : forged) cell.player->Forge(datagram);
    }
    // The player's client acknowledges whatever comes, as a real one does.
    pump(std::chrono::milliseconds(200));

    for (Cell& cell : batch) {
      cell.pushesBefore[0] = pushes(*cell.player);
      cell.pushesBefore[1] = pushes(*cell.member);
      cell.player->Send(PackageOf(protos, kBroadcastCustomMessage, 0,
                                  Format(R"({{"sender":{0},"type":"Gate","message":"","uid":{0}}})", cell.playerUid)));
    }
    static_cast<void>(updateUntil(
        [&](const Cell& cell) {
          return pushes(*cell.player) > cell.pushesBefore[0] && pushes(*cell.member) > cell.pushesBefore[1];
        },
        5));
    for (const Cell& cell : batch) {
      const bool served = pushes(*cell.player) > cell.pushesBefore[0],
                 stays = pushes(*cell.member) > cell.pushesBefore[1];
      if (!served || !stays) {
        takenOver.push_back(Format("F={0} K={1}: {2}, {3}", cell.first, cell.heartbeats,
                                   served ? "player served" : "player cut off",
                                   stays ? "member stays" : "member evicted"));
      }
    }
  }
  RecordProperty("cells", number);
  EXPECT_THAT(takenOver, IsEmpty());
  EXPECT_EQ(log.Take("which replaces its old one"), 0);
}

TEST_F(DevServer, AForgedJoinKicksNoOneAndHearsNothingOfTheBattle) {
  Player host = Connect(game.KcpPort()), guest = Connect(game.KcpPort());
  Room(host, "join", R"({"playerID":1,"playerCount":2})");
  Room(guest, "join", R"({"playerID":2})");
  Forger forger(0);
  forger.Ask(game.KcpPort(), protos, "room.roomHandler.join", R"({"playerID":2})");
  ASSERT_TRUE(WaitUntil([&] { return !forger.Serials().empty(); }));

  Room(host, "ready");
  EXPECT_EQ(Room(guest, "ready"), "{}");
  EXPECT_THAT(News(guest), ElementsAre(HasSubstr(R"("joined":2,"ready":0)"), HasSubstr(R"("joined":2,"ready":1)"),
                                       R"(roomOnBattleStart {"hostID":1,"playerIDs":[1,2]})"));
  EXPECT_THAT(forger.Serials(), Each(0u));
}

TEST_F(DevServer, AConnectionIsAPlayerOfOneBattleOnly) {
  Player host = Connect(game.KcpPort()), stranger = Connect(game.KcpPort());
  Room(host, "join", R"({"playerID":1,"playerCount":2,"__routeID":5})");
  Room(stranger, "join", R"({"playerID":2,"__routeID":5})");
  for (int route = 6; route < 10; ++route) Room(stranger, "join", Format(R"({{"playerID":2,"__routeID":{0}}})", route));
  Room(host, "ready", R"({"__routeID":5})");
  Room(stranger, "ready", R"({"__routeID":5})");
  EXPECT_THAT(News(host), ElementsAre(HasSubstr(R"("joined":1,"ready":0)"), HasSubstr(R"("joined":2,"ready":0)"),
                                      HasSubstr(R"("joined":1,"ready":0)"),
                                      R"(roomOnBattleWaiting {"joined":1,"ready":1,"playerCount":2})"));
}

TEST_F(DevServer, ABattleThatNobodyIsConnectedToAnyMoreIsForgotten) {
  const auto join = [&](binary::WireClient& client, int playerID) {
    return Ask(client, "room.roomHandler.join", Format(R"({{"playerID":{0},"playerCount":2}})", playerID));
  };
  const auto first = StartTcpClient(game.TcpPort()), second = StartTcpClient(game.TcpPort());
  join(*first, 1);
  join(*second, 2);
  for (const auto& client : {first, second}) Ask(*client, "room.roomHandler.ready");

  // While the host is still there, the other comes back to the battle.
  second->disconnect();
  const auto returned = StartTcpClient(game.TcpPort());
  EXPECT_EQ(join(*returned, 2), R"({"hostID":1,"started":1})");

  // Once both have gone, whoever comes finds a new one.
  returned->disconnect();
  first->disconnect();
  Player newcomer = Connect(game.KcpPort());
  EXPECT_TRUE(WaitUntil([&] { return join(*newcomer.client, 1) == R"({"hostID":1,"started":0})"; }, 10));
}

TEST_F(DevServer, AFloodOfBadPackagesTakesOneLineAndACount) {
  const devserver::ReplicationServer replication({.protos = protos, .complaintInterval = std::chrono::seconds(2)});
  UdpSocket attacker(nullptr);
  attacker.Connect("127.0.0.1", replication.KcpPort(), 123);
  // Within the window of a peer that has acknowledged nothing: the server answers none of them, so its end awaits its
  // proof, and acknowledges nothing.
  for (int i = 0; i < 100; ++i) attacker.Send(FromHex("04 000000 07 ffff"));
  EXPECT_TRUE(WaitUntil([&] { return attacker.Update(), log.Contains("Held back 99 more"); }, 10));
  EXPECT_EQ(log.Take("Invalid routeId"), 1);
  EXPECT_EQ(log.Take("Held back 99 more complaints about what clients sent in the last 2 s"), 1);
}

TEST_F(DevServer, EveryKindOfComplaintAboutClientsTakesOneLineAndACount) {
  using namespace ReplicationRoutes;
  struct Flood {
    std::string_view line;
    std::function<void(const devserver::ReplicationServer& server)> send;
    size_t maxBodyBytes = 1000;
  };
  std::vector<std::unique_ptr<RawConnection>> connections;
  const Flood floods[] = {
      {"[Network] refused a package whose body of 16777215 bytes is above the maximum of 1000",
       [&](const devserver::ReplicationServer& server) {
         for (int i = 0; i < 10; ++i) connections.emplace_back(new RawConnection(server.TcpPort()))->Write("04 ffffff");
       }},
      {"[Network] package size 9004 exceeds default maximun size 8192",
       [&](const devserver::ReplicationServer& server) {
         for (int i = 0; i < 10; ++i) {
           RawConnection& connection = *connections.emplace_back(new RawConnection(server.TcpPort()));
           connection.ShakeHands();
           connection.Write("03 002328" + std::string(2 * 9000, '0'));  // A heartbeat with a body.
         }
       },
       10'000},
      {"Closed a TCP connection that had not finished its handshake after 2 s",
       [&](const devserver::ReplicationServer& server) {
         for (int i = 0; i < 10; ++i) connections.emplace_back(new RawConnection(server.TcpPort()));
       }},
      {"Dropped onCharStateChange from a client that is not logged in as 1",
       [&](const devserver::ReplicationServer& server) {
         Player stranger = Connect(server.KcpPort());
         for (int i = 0; i < 10; ++i) stranger.client->notify(kUploadCharState, Json(R"({"charID":3,"uid":1})"));
         Ask(*stranger.client, kHeartBeat);
       }},
  };
  for (const Flood& flood : floods) {
    const devserver::ReplicationServer server({.protos = protos,
                                               .heartbeatSeconds = 1,
                                               .maxBodyBytes = flood.maxBodyBytes,
                                               .complaintInterval = std::chrono::seconds(1)});
    flood.send(server);
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("Held back"); }, 20)) << flood.line;
    EXPECT_EQ(log.Take(flood.line), 1);
    EXPECT_EQ(log.Take("Held back 9 more complaints about what clients sent"), 1);
    connections.clear();
  }
}

TEST_F(DevServer, WhatTheServerSaysAsTcpClientsGoTakesOneLineAndACount) {
  const devserver::MessageServer server(
      {.protos = protos, .complaintInterval = std::chrono::seconds(1)}, {},
      [](const devserver::SessionPtr&) { Log::Warning("Told the others that a client left"); });
  {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < 10; ++i) connections.emplace_back(new RawConnection(server.TcpPort()))->ShakeHands();
  }
  EXPECT_TRUE(WaitUntil([&] { return log.Contains("Held back"); }, 10));
  EXPECT_EQ(log.Take("Told the others that a client left"), 1);
  EXPECT_EQ(log.Take("Held back 9 more complaints about what clients sent"), 1);
}

TEST_F(DevServer, AClientThatClosesItsConnectionIsNoCauseForAWarning) {
  using namespace ReplicationRoutes;
  const devserver::ReplicationServer server({.protos = protos});
  const auto client = StartTcpClient(server.TcpPort());
  EXPECT_EQ(Ask(*client, kLogin, R"({"uid":1})"), "{}");
  client->disconnect();
  RawConnection(server.TcpPort()).ShakeHands();
  // Nothing is to be seen, so the test can only look for a while.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_THAT(log.TakeAll(), Not(Contains(HasSubstr("exception on receiving"))));
}

TEST_F(DevServer, AClientThatResetsItsConnectionIsNoCauseForAnError) {
  const devserver::ReplicationServer server({.protos = protos});
  {
    // Closing with the answer to the handshake unread resets the connection, as a killed client's end does.
    RawConnection connection(server.TcpPort());
    connection.ShakeHands();
    ASSERT_TRUE(connection.HasUnread(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_EQ(log.Take("tcp socket error"), 0);
}

TEST_F(DevServer, AFaultyWavesFileIsRefusedByName) {
  EXPECT_NO_THROW(devserver::LoadWaves(SampleConfig()));
  ReplaceFile(folder / "server/waves.json", R"({"waves":[{"commandID":1,"monsters":[{}]}]})");
  EXPECT_THAT(ErrorOf([&] { devserver::LoadWaves(folder); }), HasSubstr("waves.json: a monster needs"));
}

/// The program itself, in a process of its own.
class DevServerProgram : public DevServer {
 protected:
  /// Runs it with these options until it stops by itself, and gives its exit code and what it wrote on standard error.
  /// `whileReady` gets the port of its replication server's KCP side.
  std::pair<int, std::string> Run(std::vector<std::string> words,
                                  const std::function<void(int port)>& whileReady = {}) {
    words.insert(words.begin(),
                 {BuildFolder() / "bin/quillmoor-devserver", "--config", SampleConfig(), "--lifetime", "2"});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const auto output = folder / "stdout", errors = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const auto& [descriptor, path] : {std::pair{STDOUT_FILENO, output}, std::pair{STDERR_FILENO, errors}}) {
      posix_spawn_file_actions_addopen(&actions, descriptor, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       S_IRUSR | S_IWUSR);
    }
    pid_t server = 0;
    const int failure = posix_spawn(&server, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw std::runtime_error("cannot start the development server");

    if (whileReady && WaitUntil([&] { return ReadFile(output).ends_with("ready\n"); }, 10)) {
      const std::string announced = ReadFile(output);
      const size_t at = announced.find("replication-kcp 127.0.0.1:");
      whileReady(std::stoi(announced.substr(at + std::string_view("replication-kcp 127.0.0.1:").size())));
    }
    int status = 0;
    waitpid(server, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), ReadFile(errors)};
  }
};

TEST_F(DevServerProgram, KcpLimitsThatCannotWorkAreRefusedByName) {
  struct Case {
    std::string_view option, value, error;
  };
  for (const auto& [option, value, error] :
       std::initializer_list<Case>{{"--kcp-login", "0", "--kcp-login: 0 s is too short to work"},
                                   {"--kcp-login", "0.05", "--kcp-login: 0.05 s is too short to work"},
                                   {"--kcp-silence", "0", "--kcp-silence: 0 s is too short to work"},
                                   {"--kcp-silence", "-3", "--kcp-silence: -3 s is too short to work"},
                                   {"--kcp-unproven", "0", "--kcp-unproven: 0 would refuse every new client"},
                                   {"--kcp-unproven-per-address", "-1", "--kcp-unproven-per-address: not a whole"}}) {
    const auto [status, errors] = Run({std::string(option), std::string(value)});
    EXPECT_EQ(status, 2) << option << ' ' << value;
    EXPECT_THAT(errors, HasSubstr(error));
  }
  EXPECT_EQ(
      Run({"--kcp-login", "0.1", "--kcp-silence", "0.1", "--kcp-unproven", "1", "--kcp-unproven-per-address", "1"})
          .first,
      0);
}

TEST_F(DevServerProgram, TheCapsOnKcpClientsThatHaveNotProvenTheirAddressAreOptions) {
  // Each run writes only the first complaint of ten seconds, so one run for each cap.
  const auto [ofOneAddress, perAddressErrors] = Run({"--kcp-unproven-per-address", "2"}, [&](int port) {
    std::vector<std::unique_ptr<Forger>> forgers;
    for (int i = 0; i < 3; ++i) {
      forgers.emplace_back(new Forger(0))->Ask(port, protos, ReplicationRoutes::kHeartBeat, "{}");
    }
  });
  EXPECT_EQ(ofOneAddress, 0);
  EXPECT_THAT(perAddressErrors, HasSubstr("evicted 1 peers that had yet to prove their address, the oldest of at most "
                                          "2 of one address"));

  const auto [inAll, inAllErrors] =
      Run({"--kcp-unproven", "3"}, [&](int port) { SendFromManyEndpoints(port, 5, FromHex(kOpeningSegment)); });
  EXPECT_EQ(inAll, 0);
  EXPECT_THAT(inAllErrors, HasSubstr("evicted 2 peers that had yet to prove their address, the oldest of at most 3,"));
}

}  // namespace
}  // namespace quillmoor::wire
