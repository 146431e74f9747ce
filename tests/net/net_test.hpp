#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stop_token>
#include <system_error>
#include <thread>

#include "devserver/configuration.hpp"
#include "engine/core/json.hpp"
#include "engine/io/file.hpp"
#include "engine/io/sockets/datagram_socket.hpp"
#include "engine/io/sockets/kcp.hpp"
#include "foundation/pools/checked_object_pool.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/client/wire_client.hpp"
#include "net/codec/protobuf.hpp"
#include "net/codec/state_records.hpp"
#include "net/transport/kcp_channel.hpp"
#include "support/hex.hpp"
#include "support/sample_protos.hpp"
#include "support/world_test.hpp"

namespace quillmoor::wire {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline JsonObjectPtr Json(std::string_view text) { return ParseJson(text).AsObject(); }
inline std::string Spaced(std::string_view hex) { return ToHex(FromHex(hex)); }
inline std::string HexOfText(std::string_view text) { return ToHex(AsBytes(text)); }

/// A set in which both directions have the same descriptions.
inline ProtoSet BothWays(std::string_view descriptions, std::string_view extraRoutes = "[]") {
  return ProtoSet::Parse(Json(descriptions), Json(descriptions), ParseJson(extraRoutes).AsArray());
}

template <class F>
std::string ErrorOf(F action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

/// How many records of the pool are out: it takes the free ones until the pool has to make another.
template <class Record>
int RecordsInUse() {
  auto& pool = CheckedObjectPool<Record>::Instance();
  const int made = pool.poolMiss;
  std::vector<std::shared_ptr<Record>> taken;
  while (pool.poolMiss == made) taken.push_back(pool.Alloc());
  for (const auto& record : taken) pool.Free(record);
  return made - static_cast<int>(taken.size() - 1);
}

/// Character 3 in state 2 with the argument hp = 5, sent by `uid`.
inline std::shared_ptr<Proto::OnCharStageChage> StateChange(int uid) {
  const auto argument = Proto::ParamInfo::Alloc();
  argument->SetName("hp");
  argument->SetIValue(5);
  const auto state = Proto::RemoteCharState::Alloc();
  state->SetState(2);
  state->StartArgs().push_back(argument);
  auto change = Proto::OnCharStageChage::Alloc();
  change->SetCharID(3);
  change->SetState(state);
  change->SetUid(uid);
  return change;
}

/// Collects the bodies that a client hands out, on any thread, as text. A record is noted as its bytes and released.
class Received {
 public:
  binary::Callback Handler(std::string prefix = "") {
    return [state = state_, prefix](const Value& data, uint32_t) {
      const BufferFrame frame;
      const auto* record = data.GetIf<StaticProtoBase>();
      const std::string text = prefix + (record ? ToHex(record->Encode()) : ToJson(data));
      ReleaseIfRecord(data);
      const std::scoped_lock lock(state->mutex);
      state->bodies.push_back(text);
    };
  }

  std::vector<std::string> All() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->bodies;
  }
  size_t Count() const { return All().size(); }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> bodies;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The first datagram of a KCP client of conversation 123: one segment of data, serial 0, holding a heartbeat package.
inline constexpr std::string_view kOpeningSegment = "7b000000 51 00 8000 00000000 00000000 00000000 04000000 03000000";

/// Sends `datagram` to a loopback port once from each of `count` endpoints, every one on an address of its own in
/// 127.1.0.0/16 and closed at once, so that only one descriptor is open at a time. Those of later calls follow on from
/// `first`.
inline void SendFromManyEndpoints(int port, int count, ByteView datagram, int first = 0) {
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = first; i < first + count; ++i) {
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    source.sin_addr.s_addr = htonl((127u << 24) | (1u << 16) | (static_cast<uint32_t>(i / 250) << 8) | (i % 250 + 1));
    const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(descriptor, 0);
    const bool sent = bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
                      sendto(descriptor, datagram.data(), datagram.size(), 0,
                             reinterpret_cast<const sockaddr*>(&server), sizeof server) == std::ssize(datagram);
    close(descriptor);
    ASSERT_TRUE(sent) << "from endpoint " << i;
    // Not much faster than the server takes them, or most would be lost before they reach it.
    if (i % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

/// A client of the project's own KCP end, on a loopback socket of its own, that takes in what it was sent only when the
/// test updates it: until then it acknowledges nothing, so its address stays unproven for as long as the test likes.
/// A stranger can forge datagrams from its endpoint with `Forge`.
class HeldKcpClient {
 public:
  /// On `local`, 127.0.0.1 and a free port unless given.
  explicit HeldKcpClient(int port, const Endpoint& local = Endpoint::Loopback(0))
      : socket_(Bound(local)),
        server_(Endpoint::Loopback(port)),
        // As the game's clients have it.
        kcp_(KcpChannel::kConversation,
             {.mtu = KcpChannel::kClientMtu, .interval = 10, .fastResend = 2, .sendWindow = 256, .receiveWindow = 256},
             [this](std::span<const uint8_t> datagram) { socket_->SendTo(datagram, server_); }),
        receiver_(
            *socket_, KcpChannel::kDatagramBufferSize,
            [this](std::span<const uint8_t> datagram, const Endpoint&) {
              const std::scoped_lock lock(mutex_);
              waiting_.emplace_back(datagram.begin(), datagram.end());
            },
            nullptr) {}

  void Send(ByteView package) { EXPECT_TRUE(kcp_.Send(package)); }
  /// From this client's endpoint, as anyone may, from any thread. Gives whether it went.
  bool Forge(ByteView datagram) { return socket_->SendTo(datagram, server_) == datagram.size(); }
  /// What has come from the server and waits to be taken, in datagrams.
  size_t Waiting() const {
    const std::scoped_lock lock(mutex_);
    return waiting_.size();
  }
  /// Takes in what has come, answers it, and sends what is due.
  void Update() {
    std::vector<std::vector<uint8_t>> arrived;
    {
      const std::scoped_lock lock(mutex_);
      arrived.swap(waiting_);
    }
    const uint32_t now = KcpChannel::iclock();
    for (const auto& datagram : arrived) kcp_.Input(datagram, now);
    kcp_.Update(now);
    while (const auto size = kcp_.PeekSize()) {
      std::vector<uint8_t> message(*size);
      kcp_.Receive(message);
      messages.push_back(std::move(message));
    }
  }
  int LocalPort() const { return socket_->LocalPort(); }

  std::vector<std::vector<uint8_t>> messages;  ///< Every whole one, in order.

 private:
  static std::shared_ptr<DatagramSocket> Bound(const Endpoint& local) {
    auto socket = std::make_shared<DatagramSocket>();
    socket->Bind(local);
    return socket;
  }

  const std::shared_ptr<DatagramSocket> socket_;
  const Endpoint server_;
  Kcp kcp_;
  mutable std::mutex mutex_;
  std::vector<std::vector<uint8_t>> waiting_;
  DatagramReceiver receiver_;  ///< Last, so that it stops before the rest goes.
};

/// A stranger who knows a player's endpoint, and nothing of what the server sends there. On a thread of its own, it
/// sends the server in the player's name, `kPerSecond` times a second, what the player's client sends once it has the
/// server's first segment: an acknowledgement of serial 0 with first missing 1, but with a stamp that it made up, a
/// count. When the thread oversleeps, it catches up.
class AcknowledgementForger {
 public:
  static constexpr int64_t kPerSecond = 1000;

  /// `send` sends one datagram from the player's endpoint, and gives whether it went.
  explicit AcknowledgementForger(std::function<bool(ByteView)> send)
      : thread_([this, send = std::move(send)](const std::stop_token& stop) { Forge(stop, send); }) {}

  /// How many have gone so far. Any thread.
  int64_t Sent() const { return sent_.load(std::memory_order_relaxed); }

 private:
  void Forge(const std::stop_token& stop, const std::function<bool(ByteView)>& send) {
    using Clock = std::chrono::steady_clock;
    std::vector<uint8_t> acknowledgement = FromHex("7b000000 52 00 0001 00000000 00000000 01000000 00000000");
    const Clock::time_point start = Clock::now();
    uint32_t stamp = 0;
    for (int64_t tried = 0; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      const int64_t due = (Clock::now() - start) * kPerSecond / std::chrono::seconds(1);
      for (; tried < due; ++tried, ++stamp) {
        for (size_t i = 0; i < 4; ++i) acknowledgement[8 + i] = static_cast<uint8_t>(stamp >> (8 * i));
        try {
          if (send(acknowledgement)) sent_.fetch_add(1, std::memory_order_relaxed);
        } catch (const std::system_error&) {
          // Not sent, and not counted.
        }
      }
    }
  }

  std::atomic<int64_t> sent_ = 0;
  std::jthread thread_;  ///< Last, so that it stops before the rest goes.
};

/// For tests whose KCP clients must be updated while they wait.
class ClientsTest : public WorldTest {
 protected:
  std::shared_ptr<binary::WireClient> StartKcpClient(int port, const ProtoSet& protos,
                                                     const CipherSettings& cipher = {}) {
    auto client = binary::WireClient::Create({.host = "127.0.0.1", .port = port, .cipher = cipher, .protos = protos});
    client->connect();
    return clients.emplace_back(std::move(client));
  }

  [[nodiscard]] bool UpdateUntil(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      for (const auto& client : clients) client->Update();
      return condition();
    });
  }

  /// Sends a request and gives its response. Whatever the server sent to this client before has arrived by then.
  std::string Ask(binary::WireClient& client, std::string_view route, std::string_view body = "{}") {
    Received response;
    client.request(route, Json(body), response.Handler());
    return UpdateUntil([&] { return response.Count() > 0; }) ? response.All().front() : "no response";
  }

  /// Has `tries` new clients of the project's KCP end, each on an endpoint of its own, send `login` to `port`, and
  /// `request` once the login is answered, while an `AcknowledgementForger` forges in its name. Gives each try in which
  /// the two answers did not both come within a second of the login.
  std::vector<std::string> LogInWhileAStrangerForgesAcknowledgements(int port, ByteView login, ByteView request,
                                                                     int tries = 20) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kLimit = std::chrono::seconds(1);
    const auto milliseconds = [](Clock::duration time) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    };
    std::vector<std::string> failures;
    int64_t forged = 0;
    Clock::duration forging{}, slowest{};
    for (int i = 1; i <= tries; ++i) {
      HeldKcpClient player(port);
      const AcknowledgementForger stranger([&player](ByteView datagram) { return player.Forge(datagram); });
      // Under way before the login, as a stranger who waits for it would be.
      EXPECT_TRUE(WaitUntil([&] { return stranger.Sent() >= 10; }, 5));
      const int64_t forgedBefore = stranger.Sent();
      const Clock::time_point sent = Clock::now();
      const auto answered = [&](size_t count) {
        const double left = std::chrono::duration<double>(sent + kLimit - Clock::now()).count();
        return left > 0 && WaitUntil([&] { return player.Update(), player.messages.size() >= count; }, left);
      };
      player.Send(login);
      const bool loggedIn = answered(1);
      const auto loginTime = Clock::now() - sent;
      if (loggedIn) player.Send(request);
      const bool asked = loggedIn && answered(2);
      const auto total = Clock::now() - sent;
      forged += stranger.Sent() - forgedBefore;
      forging += total;
      if (!loggedIn) {
        failures.push_back(Format("try {0}: the login was not answered within 1 s", i));
      } else if (!asked) {
        failures.push_back(Format("try {0}: the login was answered after {1} ms, the request after it not within 1 s",
                                  i, milliseconds(loginTime)));
      } else {
        slowest = std::max(slowest, total);
      }
    }
    // What the stranger sent while the clients waited for their answers, which is when it counts.
    const double perSecond = static_cast<double>(forged) / std::chrono::duration<double>(forging).count();
    RecordProperty("forgedPerSecond", Format("{0:F0}", perSecond));
    RecordProperty("slowestMilliseconds", static_cast<int>(milliseconds(slowest)));
    EXPECT_GE(perSecond, 0.8 * AcknowledgementForger::kPerSecond);
    return failures;
  }

  /// How many peers that had not logged in the server has said it removed, in all of its lines so far.
  size_t RemovedStrangers() {
    constexpr std::string_view kRemoved = "[Wire][Server]removed ";
    size_t removed = 0;
    for (const std::string& message : log.Messages()) {
      if (message.starts_with(kRemoved) && message.ends_with(" peers that did not log in")) {
        removed += std::stoul(message.substr(kRemoved.size()));
      }
    }
    return removed;
  }

  /// Waits for the server's word on at least `least` peers that had not logged in and that it removed, and gives how
  /// many it has said it removed so far. The word comes just after they are gone, but a server says it at most once in
  /// the interval of its complaints, and sums the rest in its next line.
  size_t TakeRemovedStrangers(size_t least = 1) {
    // The caller checks the count, which shows a wait that ran out.
    static_cast<void>(WaitUntil([&] { return RemovedStrangers() >= least; }));
    const size_t removed = RemovedStrangers();
    log.Take("peers that did not log in");
    return removed;
  }

  /// How many peers that had yet to prove their address the server has said it evicted to make room, in all of its
  /// lines so far that hold `of`.
  size_t Evicted(std::string_view of = "") const {
    constexpr std::string_view kEvicted = "[Wire][Server]evicted ";
    size_t evicted = 0;
    for (const std::string& message : log.Messages()) {
      if (message.starts_with(kEvicted) && message.find(of) != std::string::npos) {
        evicted += std::stoul(message.substr(kEvicted.size()));
      }
    }
    return evicted;
  }

  std::vector<std::shared_ptr<binary::WireClient>> clients;
};

}  // namespace quillmoor::wire
