#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/game_server.hpp"
#include "devserver/replication_server.hpp"
#include "net/net_test.hpp"
#include "net/replication_routes.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/transport/package_protocol.hpp"

namespace quillmoor::wire {
namespace {

using namespace ReplicationRoutes;

constexpr auto kWaves = R"({"puppetHpBonus": 0.5, "waves": [
  {"commandID": 1, "monsters": [{"monsterID": 11, "count": 2}]},
  {"commandID": 2, "repeatable": 1,
   "monsters": [{"monsterID": 11, "level": 4, "isBoss": 1, "effects": ["Rage"], "rewards": [9]}]}]})";

/// What a server may send to an address before its client has shown that it receives there, for each byte that came
/// from it.
constexpr double kMostSentPerByte = 3.0;

/// One kind of opening, as a stranger who forges its address would send it: a first request, then maybe more of a
/// second route, each answered, and each with what it makes the server push to its sender.
struct Kind {
  std::string_view name;
  std::string_view firstRoute, firstBody;
  std::string_view route, body;
  int pushesEach = 0;  ///< Pushes to the sender for each request, the first one's included.
};

constexpr std::array kReplicationKinds{
    Kind{"login", kLogin, R"({"uid":7,"roomID":5})", kHeartBeat, "{}"},
    Kind{"heartbeats", kHeartBeat, "{}", kHeartBeat, "{}"},
};

constexpr auto kPuppet = R"({"puppetRequestID":1,"ownerNetworkID":2,"puppetID":3,"attackDetailState":"Attack",
  "posX":1.5,"posY":2.5,"posZ":3.5})";
constexpr std::array kGameKinds{
    Kind{"join", "room.roomHandler.join", R"({"playerID":7})", "room.roomHandler.join", R"({"playerID":7})"},
    Kind{"room commands", "room.roomHandler.requestRoomCommand", R"({"handlerID":"","commandID":2})",
         "room.roomHandler.requestRoomCommand", R"({"handlerID":"","commandID":2})", 1},
    Kind{"puppets", "room.roomHandler.requestPuppet", kPuppet, "room.roomHandler.requestPuppet", kPuppet, 1},
    Kind{"preload", "room.roomHandler.requestPreloadData", R"({"commandIDs":[1,2]})",
         "room.roomHandler.requestPreloadData", R"({"commandIDs":[1,2]})", 1},
};

/// The packages of the first request and `more` of the second kind, with ids from 1, as the client encodes them.
std::vector<std::vector<uint8_t>> Requests(const ProtoSet& protos, const Kind& kind, size_t more) {
  const BufferFrame frame;
  MessageProtocol codec({}, protos);
  std::vector<std::vector<uint8_t>> packages;
  for (uint32_t id = 1; id <= more + 1; ++id) {
    const bool first = id == 1;
    const Bytes package = PackageProtocol::encode(
        PackageType::PKG_DATA, codec.encode(first ? kind.firstRoute : kind.route, id, MessageType::MSG_REQUEST,
                                            Json(first ? kind.firstBody : kind.body)));
    packages.emplace_back(package.Span().begin(), package.Span().end());
  }
  return packages;
}

/// The datagrams that a client's end sends first, once these messages are queued.
std::vector<std::vector<uint8_t>> FirstDatagrams(const std::vector<std::vector<uint8_t>>& packages) {
  std::vector<std::vector<uint8_t>> datagrams;
  KcpChannel client(
      KcpChannel::kConversation, KcpChannel::kClientMtu,
      [&](std::span<const uint8_t> datagram) { datagrams.emplace_back(datagram.begin(), datagram.end()); },
      [](const Bytes&) {});
  for (const auto& package : packages) client.Send(package);
  client.Update(KcpChannel::iclock());
  return datagrams;
}

/// The two openings of a kind that a forger would choose: its first request alone, and with as many more as one
/// datagram of a client holds.
std::array<std::vector<std::vector<uint8_t>>, 2> Openings(const ProtoSet& protos, const Kind& kind) {
  size_t more = 0;
  while (FirstDatagrams(Requests(protos, kind, more + 1)).size() == 1) ++more;
  return {Requests(protos, kind, 0), Requests(protos, kind, more)};
}

/// An address of the test's own on loopback, 127.5.`block`.`host`, which hears all that comes to it.
class Line {
 public:
  Line(int block, int host) : descriptor_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    local.sin_addr.s_addr = htonl((127u << 24) | (5u << 16) | static_cast<uint32_t>(block << 8 | host));
    // Room for all that a server without a budget sends one forged opening before anyone reads it.
    const int buffer = 1 << 20;
    setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
  }
  ~Line() { close(descriptor_); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  void Send(std::span<const uint8_t> datagram, int port) {
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(sendto(descriptor_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                     sizeof server),
              std::ssize(datagram));
    sent += datagram.size();
  }

  /// Reads all that has come, waiting up to `wait` for the first datagram.
  std::vector<std::vector<uint8_t>> Take(std::chrono::milliseconds wait = {}) {
    std::vector<std::vector<uint8_t>> datagrams;
    pollfd readable{.fd = descriptor_, .events = POLLIN, .revents = 0};
    if (poll(&readable, 1, static_cast<int>(wait.count())) != 1) return datagrams;
    std::array<uint8_t, 2048> datagram{};
    for (ssize_t size; (size = recv(descriptor_, datagram.data(), datagram.size(), 0)) > 0;) {
      received += static_cast<size_t>(size);
      datagrams.emplace_back(datagram.begin(), datagram.begin() + size);
    }
    return datagrams;
  }

  size_t sent = 0;  ///< Bytes, in all.
  size_t received = 0;

 private:
  const int descriptor_;
};

/// What a package from a server is: a response, a push, or something else.
MessageType KindOf(ByteView package) {
  if (package.size() < 5 || package[0] != ToUnderlying(PackageType::PKG_DATA)) return MessageType::MSG_NOTIFY;
  return static_cast<MessageType>(package[4] >> 1 & 7);
}

class UnprovenBudget : public ClientsTest {
 protected:
  /// Sends every opening of these kinds to `port`, each from an address of its own that never acknowledges anything,
  /// and checks what the server sends each of them until it has removed their peers, which `peers` counts.
  template <size_t N>
  void ExpectForgersCostAtMostTheBudget(int port, const ProtoSet& protos, const std::array<Kind, N>& kinds,
                                        const std::function<size_t()>& peers, int block) {
    std::vector<std::unique_ptr<Line>> forgers;
    std::vector<std::string> names;
    for (const Kind& kind : kinds) {
      for (const auto& opening : Openings(protos, kind)) {
        const auto datagrams = FirstDatagrams(opening);
        ASSERT_EQ(datagrams.size(), 1u);
        forgers.push_back(std::make_unique<Line>(block, static_cast<int>(forgers.size()) + 1));
        forgers.back()->Send(datagrams.front(), port);
        names.push_back(Format("{0} with {1} requests in {2} bytes", kind.name, opening.size(), datagrams[0].size()));
      }
    }
    const auto drainAll = [&](std::chrono::milliseconds wait) {
      bool any = false;
      for (const auto& forger : forgers) any = !forger->Take(wait).empty() || any;
      return any;
    };
    // Each is sent something, if only the first piece of its first answer, which a client would acknowledge.
    ASSERT_TRUE(WaitUntil(
        [&] {
          return drainAll({}), std::ranges::all_of(forgers, [](const auto& forger) { return forger->received > 0; });
        },
        10));
    // Once its peer is gone nothing more goes to a forger; what went last may still be on the way.
    ASSERT_TRUE(WaitUntil([&] { return drainAll({}), peers() == 0; }, 30));
    while (drainAll(std::chrono::milliseconds(100))) {
    }

    for (size_t i = 0; i < forgers.size(); ++i) {
      const double perByte = static_cast<double>(forgers[i]->received) / static_cast<double>(forgers[i]->sent);
      RecordProperty(names[i], Format("{0:F2}", perByte));
      EXPECT_LE(perByte, kMostSentPerByte) << names[i] << ": " << forgers[i]->received << " bytes came back";
    }
  }

  /// Opens a conversation as the forgers of this kind did, with as many requests, from the project's own client end.
  /// Its clock moves on only when something comes, so it never sends again of its own accord: whatever the server
  /// needs to prove the address and answer everything must come from its replies to what the server sent.
  void ExpectAClientOpeningSoGetsEveryAnswer(int port, const ProtoSet& protos, const Kind& kind) {
    const auto packages = Openings(protos, kind)[1];
    Line line(9, 1);
    size_t datagramsSent = 0, responses = 0, pushes = 0;
    KcpChannel client(
        KcpChannel::kConversation, KcpChannel::kClientMtu,
        [&](std::span<const uint8_t> datagram) {
          line.Send(datagram, port);
          ++datagramsSent;
        },
        [&](const Bytes& message) {
          const MessageType type = KindOf(message);
          responses += type == MessageType::MSG_RESPONSE;
          pushes += type == MessageType::MSG_PUSH;
        });
    for (const auto& package : packages) client.Send(package);
    uint32_t now = KcpChannel::iclock();
    client.Update(now);
    EXPECT_EQ(datagramsSent, 1u) << kind.name;

    const size_t expectedPushes = packages.size() * static_cast<size_t>(kind.pushesEach);
    EXPECT_TRUE(WaitUntil(
        [&] {
          const auto datagrams = line.Take(std::chrono::milliseconds(1));
          if (datagrams.empty()) return false;
          for (const auto& datagram : datagrams) {
            // The channel frees the copy.
            const Bytes copy = MemoryPool::Instance().Copy(datagram);
            MemoryPool::Instance().LeakFromFrame(copy);
            client.Push(copy);
          }
          client.Update(now += 10);
          return responses >= packages.size() && pushes >= expectedPushes;
        },
        10))
        << kind.name << ": " << responses << " of " << packages.size() << " answers and " << pushes << " of "
        << expectedPushes << " pushes";
    EXPECT_EQ(responses, packages.size()) << kind.name;
    EXPECT_EQ(pushes, expectedPushes) << kind.name;
  }
};

/// The in-app server, with a login limit short enough for the test to see its peers removed.
class InAppUnprovenBudget : public UnprovenBudget {
 protected:
  void SetUp() override {
    UseSampleProtos();
    socket->Bind(Endpoint::Loopback(0));
    server.emplace(socket, true, 0, CipherSettings{});
    server->peerRules.loginTime = std::chrono::seconds(2);
    server->Start();
  }

  size_t PeerCount() const { return server->serverSocket()->Peers().size(); }

  const std::shared_ptr<DatagramSocket> socket = std::make_shared<DatagramSocket>();
  std::optional<WireReplicationServer> server;
};

TEST_F(InAppUnprovenBudget, AForgedOpeningOfAnyKindIsSentAtMostThreeTimesWhatItSent) {
  ExpectForgersCostAtMostTheBudget(
      socket->LocalPort(), ProtoManager::Protos(), kReplicationKinds, [this] { return PeerCount(); }, 1);
}

TEST_F(InAppUnprovenBudget, AClientThatOpensAsAForgerWouldGetsEveryAnswer) {
  for (const Kind& kind : kReplicationKinds)
    ExpectAClientOpeningSoGetsEveryAnswer(socket->LocalPort(), ProtoManager::Protos(), kind);
}

/// The development server's replication and game servers, with the same short login limit.
class DevServerUnprovenBudget : public UnprovenBudget {
 protected:
  const ProtoSet protos = devserver::LoadProtos(SampleConfig());
  const devserver::MessageServer::Options options{.protos = protos, .kcpPeers = {.loginTime = std::chrono::seconds(2)}};
  devserver::ReplicationServer replication{options};
  devserver::GameServer game{options, devserver::Waves(ParseJson(kWaves))};
};

TEST_F(DevServerUnprovenBudget, AForgedOpeningOfAnyKindIsSentAtMostThreeTimesWhatItSent) {
  ExpectForgersCostAtMostTheBudget(
      replication.KcpPort(), protos, kReplicationKinds, [this] { return replication.KcpPeerCount(); }, 2);
  ExpectForgersCostAtMostTheBudget(game.KcpPort(), protos, kGameKinds, [this] { return game.KcpPeerCount(); }, 3);
}

TEST_F(DevServerUnprovenBudget, AClientThatOpensAsAForgerWouldGetsEveryAnswer) {
  for (const Kind& kind : kReplicationKinds) ExpectAClientOpeningSoGetsEveryAnswer(replication.KcpPort(), protos, kind);
  for (const Kind& kind : kGameKinds) ExpectAClientOpeningSoGetsEveryAnswer(game.KcpPort(), protos, kind);
}

}  // namespace
}  // namespace quillmoor::wire
