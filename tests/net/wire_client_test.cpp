/*
 * Pins down what a single client puts on the wire and how it reacts to what comes back, down to
 * the byte. The TCP tests face a scripted peer that speaks only on command: SetUp waits for the
 * connection, ShakeHands brings the client to its working state, and Sent gives the packages that
 * follow for comparison as hex. The KCP tests use bare datagram sockets and build their segments
 * by hand. Where lag or metering matters, a test skips the clock and calls Update itself.
 */
#include "engine/io/sockets/datagram_socket.hpp"
#include "engine/io/sockets/stream_socket.hpp"
#include "net/client/protocol.hpp"
#include "net/net_test.hpp"
#include "net/protocol_error.hpp"
#include "net/transport/raw_socket.hpp"

namespace quillmoor::wire::binary {
namespace {

using Proto::OnCharStageChage;

/// A TCP server for one client that says only what the test tells it to, and keeps the packages it gets.
class ScriptedServer {
 public:
  int Port() const { return listener_.LocalPort(); }
  bool HasClient() const { return Socket() != nullptr; }
  // Like Send, this needs a client already accepted, since Socket gives null until then; SetUp
  // waits for that.
  void Close() { Socket()->Close(); }

  void Send(std::string_view hex) {
    const Bytes bytes = MemoryPool::Instance().Copy(FromHex(hex));
    Socket()->Send(bytes, nullptr);
  }
  // A package starts with its type, here 01, and the length of its body in three bytes, highest
  // first. The 21 characters of {"code":500,"sys":{}} thus go out behind 01 000015.
  void AnswerHandshake(std::string_view json) { Send(Format("01 {0:x6} {1}", json.size(), HexOfText(json))); }

  // Gives a copy made under the lock, so a test can go through it while further packages arrive.
  std::vector<std::string> Packages() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->packages;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> packages;
    std::shared_ptr<RawSocket> socket;
    std::shared_ptr<Transporter> transporter;
  };

  std::shared_ptr<RawSocket> Socket() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->socket;
  }

  void Accept(std::shared_ptr<StreamSocket> client) {
    // Captures a plain pointer, guarded by a weak one. A shared one would close a cycle, as the
    // state owns the transporter and the transporter holds this callback, and neither would ever
    // be freed.
    const auto keep = [state = state_.get()](const Bytes& package) {
      const std::scoped_lock lock(state->mutex);
      state->packages.push_back(ToHex(package));
    };
    // Held until the socket and the transporter are both stored, so HasClient turns true only when
    // the server is complete. A package arriving meanwhile waits in the callback for this lock;
    // the mutex is not recursive, so start must not run the callback on this thread.
    const std::scoped_lock lock(state_->mutex);
    state_->socket = std::make_shared<RawSocket>(std::move(client));
    state_->transporter = std::make_shared<Transporter>(state_->socket, Guarded(std::weak_ptr(state_), keep), nullptr);
    state_->transporter->start();
  }

  const std::shared_ptr<State> state_ = std::make_shared<State>();
  // Declared after the state because a client may be accepted as soon as the listener exists, and
  // Accept uses the state. Port 0 lets the system pick a free one.
  const StreamListener listener_{Endpoint::Loopback(0), std::bind_front(&ScriptedServer::Accept, this)};
};

/// Routes: "hp" has the code 1 and "record" the code 2.
class TcpClient : public WorldTest {
 protected:
  void SetUp() override {
    StaticTypes::Register<OnCharStageChage>("record");
    client = WireClient::Create({.host = "127.0.0.1",
                                 .port = server.Port(),
                                 .transport = TransportKind::Tcp,
                                 .protos = BothWays(R"({"hp": {"optional uInt32 hp": 1}, "record": {}})")});
    client->on(WireClient::EVENT_DISCONNECT, 1, disconnects.Handler());
    // Both ends are awaited: the client can be connected before Accept has stored the socket that
    // Send needs.
    ASSERT_TRUE(WaitUntil([&] { return client->IsSocketConnected() && server.HasClient(); }));
  }

  // Usable once per test, as it waits for exactly one handshake result. The two packages it waits
  // for are the client's request and its acknowledgement, the same two that Sent skips.
  void ShakeHands(std::string_view answer = R"({"code":200,"sys":{}})") {
    client->connect(handshakes.Handler());
    server.AnswerHandshake(answer);
    ASSERT_TRUE(WaitUntil([&] { return handshakes.Count() == 1 && server.Packages().size() >= 2; }));
  }

  /// The packages behind the handshake, once there are that many.
  std::vector<std::string> Sent(size_t count) {
    EXPECT_TRUE(WaitUntil([&] { return server.Packages().size() >= 2 + count; }));
    const auto packages = server.Packages();
    return {packages.begin() + 2, packages.end()};
  }

  bool WaitForLog(std::string_view text) {
    return WaitUntil([&] { return log.Take(text) > 0; });
  }

  ProtocolState State() const { return client->getProtocol()->state(); }

  // The client is declared last and so destroyed first, while the server and the collectors its
  // handlers write to still exist.
  ScriptedServer server;
  Received handshakes, disconnects, bodies;
  std::shared_ptr<WireClient> client;
};

TEST_F(TcpClient, TheHandshakeIntroducesTheClientAndIsAcknowledged) {
  client->notify("hp", Json("{}"));  // Too early, and dropped.
  client->connect(Json(R"({"name":"a"})"), handshakes.Handler());
  EXPECT_EQ(State(), ProtocolState::handshaking);
  server.AnswerHandshake(R"({"code":200,"sys":{"heartbeat":0},"user":{"motd":1}})");
  ASSERT_TRUE(WaitUntil([&] { return handshakes.Count() == 1 && server.Packages().size() == 2; }));

  const auto request = R"({"sys":{"version":"0.3.0","type":"quillmoor-socket"},"user":{"name":"a"}})";
  // The request is 73 characters long, hence 49 in hex. That just two packages came also proves
  // that the early notification was dropped, not queued.
  EXPECT_THAT(server.Packages(), ElementsAre("01 00 00 49 " + HexOfText(request), "02 00 00 00"));
  EXPECT_THAT(handshakes.All(), ElementsAre(R"({"motd":1,"code":0})"));
  EXPECT_EQ(State(), ProtocolState::working);
}

TEST_F(TcpClient, ARefusedHandshakeTimesOutAndALateAnswerIsIgnored) {
  client->connect(handshakes.Handler());
  server.AnswerHandshake(R"({"code":500,"sys":{}})");
  ASSERT_TRUE(WaitForLog("Handshake error! Please check your handshake config."));
  ASSERT_TRUE(WaitUntil([&] { return handshakes.Count() == 1; }));

  // The data package behind the late answer is the probe. TCP keeps the order, so when it is
  // rejected the answer has been read, and the state named in the log shows that it changed
  // nothing. Nor was it acknowledged: the server still has only the request.
  server.AnswerHandshake(R"({"code":200,"sys":{}})");
  server.Send("04 000000");
  ASSERT_TRUE(WaitForLog("[Wire] invalid type of package PKG_DATA for state: handshaking"));
  EXPECT_THAT(handshakes.All(), ElementsAre(R"({"code":300})"));
  EXPECT_EQ(server.Packages().size(), 1u);
}

TEST_F(TcpClient, HeartbeatsGoOnThroughSilence) {
  ShakeHands(R"({"code":200,"sys":{"heartbeat":1}})");
  // Enough for two intervals of one second. The server answers none of the heartbeats, and the
  // client must not take that silence for a lost connection.
  Time::SkipClocks(2.1);
  EXPECT_THAT(Sent(2), testing::Each("03 00 00 00"));
  EXPECT_TRUE(log.Contains("ms, intervel:1000"));
  EXPECT_FALSE(client->disposed());
}

TEST_F(TcpClient, ResponsesFindTheirRequestsAndABadPackageCostsOnlyItself) {
  ShakeHands();
  client->on("hp", 1, bodies.Handler("push "));
  client->on("hp", 1, bodies.Handler("second push "));
  EXPECT_EQ(log.Take("RegistNetEvent:hp failed, because it's already registed!"), 1);
  client->request("hp", Json(R"({"hp":7})"), bodies.Handler("first "));
  client->request("hp", bodies.Handler("second "));
  client->notify("hp", Json("{}"));
  // Behind the type and length come the message head, the id if it is a request, the route's code
  // in two bytes and the body: 01, 01, 0001 and 08 07 for hp 7. A notification has no id, and its
  // head 07 is the same as that of a server's push.
  EXPECT_THAT(Sent(3), ElementsAre("04 00 00 06 01 01 00 01 08 07", "04 00 00 04 01 02 00 01", "04 00 00 03 07 00 01"));

  // In order: the answer to request 2, an answer to id 9 that nobody asked for, a package of
  // unknown type, a push, and the answer to request 1. Only the stray answer logs an error, and
  // the answers find their handlers by id although they come in reverse.
  server.Send("04 000004 04 02 08 02  04 000002 04 09  09 000000  04 000005 07 0001 08 03  04 000004 04 01 08 01");
  ASSERT_TRUE(WaitUntil([&] { return bodies.Count() == 3; }));
  EXPECT_THAT(bodies.All(), ElementsAre(R"(second {"hp":2})", R"(push {"hp":3})", R"(first {"hp":1})"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("response does not have request id")));

  client->simulateOutdatedRequest = true;
  client->request("hp", bodies.Handler());
  // With the simulation on, the request carries id 1 again where 3 would be next.
  EXPECT_EQ(Sent(4).back(), "04 00 00 04 01 01 00 01");
}

TEST_F(TcpClient, AKickDisposesOnceAndEndsReading) {
  ShakeHands();
  client->on("hp", 1, bodies.Handler());
  // Kick and push go out in one write, so the push may already have reached the client when it
  // handles the kick, and still must not get to its handler.
  server.Send("05 000000  04 000003 07 0001");
  ASSERT_TRUE(WaitUntil([&] { return !client->IsSocketConnected(); }));
  client->disconnect();
  client->Update();
  EXPECT_THAT(disconnects.All(), ElementsAre("{}"));
  EXPECT_EQ(log.Take("[Wire] kick by server"), 1);
  EXPECT_EQ(log.Take(Format("[Wire]disconnect from Tcp://127.0.0.1:{0}, stack:", server.Port())), 1);
  EXPECT_THAT(bodies.All(), IsEmpty());
}

TEST_F(TcpClient, AServerThatClosesDisconnectsTheClient) {
  ShakeHands();
  server.Close();
  ASSERT_TRUE(WaitUntil([&] { return disconnects.Count() == 1; }));
  EXPECT_EQ(State(), ProtocolState::closed);
  EXPECT_EQ(log.Take("[Wire] exception on receiving:0"), 1);
}

TEST_F(TcpClient, AHandlerMayDisposeItsClientWhileTheMainThreadUsesIt) {
  ShakeHands();
  // A plain pointer, because a shared one stored in the client's own handler would keep the client
  // alive for good.
  client->on("hp", 1, [self = client.get()](const Value& data, uint32_t) {
    if (data["hp"].ToInt() == 1) self->Dispose();
  });
  uint32_t round = 0;
  ASSERT_TRUE(WaitUntil([&] {
    // The first 50 pushes have an empty body and only keep the receiving side busy; the 51st
    // carries hp 1, which makes the handler dispose the client. After that nothing more is sent.
    if (round <= 50) server.Send(round < 50 ? "04 000003 07 0001" : "04 000005 07 0001 08 01");
    // The ids start at 2 and are cancelled in the same round, so the disposing handler, registered
    // as 1, stays in place.
    client->on("hp", ++round + 1, bodies.Handler());
    client->request("hp", bodies.Handler());
    client->cancel("hp", round + 1);
    client->Update();
    return disconnects.Count() > 0;
  }));
  client.reset();
  EXPECT_EQ(disconnects.Count(), 1u);
}

TEST_F(TcpClient, LagHoldsACopyOfARecordUntilItIsDue) {
  ShakeHands();
  client->simulatedLag = 100;
  const auto change = StateChange(1);
  client->notify("record", change);
  change->Release();
  StateChange(9)->Release();  // Overwrites what the caller had.

  // Stops at 79 ms and then at 121 ms, about 20 ms on either side of the lag of 100. The one
  // record in use at the first stop is the client's copy, as the caller has released both of its
  // own.
  Time::SkipClocks(0.079);
  client->Update();
  EXPECT_EQ(RecordsInUse<OnCharStageChage>(), 1);
  Time::SkipClocks(0.042);
  client->Update();
  EXPECT_EQ(RecordsInUse<OnCharStageChage>(), 0);
  EXPECT_THAT(Sent(1), ElementsAre(Spaced("04 000014 07 0002  08 06 12 0b 08 04 52 01 06 0a 02 68 70 28 0a 18 02")));

  client->notify("record", StateChange(1));
  client->Dispose();
  EXPECT_EQ(RecordsInUse<OnCharStageChage>(), 1) << "only the caller's own";
}

TEST_F(TcpClient, SwitchingLagOffReleasesWhatIsHeld) {
  ShakeHands();
  client->on("hp", 1, bodies.Handler());
  // Long enough that nothing falls due during the test. It holds both directions, the outgoing
  // request and the incoming push, and the first Update after it is set to 0 must let both
  // through.
  client->simulatedLag = 1'000'000;
  client->request("hp", nullptr);
  client->processMessage({MessageType::MSG_PUSH, Route("hp"), 0, Json("{}")});
  client->Update();
  EXPECT_EQ(bodies.Count(), 0u);

  client->simulatedLag = 0;
  client->Update();
  EXPECT_EQ(bodies.Count(), 1u);
  EXPECT_THAT(Sent(1), ElementsAre("04 00 00 04 01 01 00 01"));
}

TEST_F(TcpClient, ARecordThatNoHandlerGetsGoesBackToItsPool) {
  // Each push brings a fresh record. Without a handler, before on and after cancel, the client
  // gives it back; the second push hands it to a handler that never releases it, and that is the
  // one still in use at the end.
  const auto push = [&] { client->processMessage({MessageType::MSG_PUSH, Route("record"), 0, StateChange(1)}); };
  push();
  EXPECT_EQ(log.Take("route[record] does not have event bounded."), 1);
  client->on("record", 1, [](const Value&, uint32_t) {});
  push();
  client->cancel("record", 1);
  push();
  EXPECT_EQ(RecordsInUse<OnCharStageChage>(), 1);
}

TEST_F(TcpClient, CopiedRoutesStaySharedBetweenTheClients) {
  const auto heir = WireClient::Create({.host = "127.0.0.1", .port = 9});
  client->on("hp", 1, bodies.Handler("early "));
  heir->copyEvents(*client);
  // Registered on the original only after the copy, yet the heir calls it too: copyEvents shares
  // the handlers instead of duplicating the list.
  client->on("hp", 2, bodies.Handler("late "));
  heir->processMessage({MessageType::MSG_PUSH, Route("hp"), 0, Json("{}")});
  EXPECT_THAT(bodies.All(), ElementsAre("early {}", "late {}"));
}

using KcpClient = WorldTest;

TEST_F(KcpClient, WorksAtOnceAndMetersItsTraffic) {
  WireClient::enableNetworkStats = true;
  DatagramSocket silentServer;
  silentServer.Bind(Endpoint::Loopback(0));
  bool connected = false;
  const auto client = WireClient::Create({.host = "127.0.0.1", .port = silentServer.LocalPort()},
                                         [&](WireClient& self) { connected = self.IsSocketConnected(); });
  Received started;
  client->connect(started.Handler());
  EXPECT_TRUE(connected);
  EXPECT_THAT(started.All(), ElementsAre(R"({"code":0})"));

  // 24 bytes of KCP, 4 of package, 3 of message head and 2 of body.
  client->notify("x", Json("{}"));
  Time::SkipClocks(3);
  client->Update();
  // The 33 bytes counted above, spread over the three skipped seconds, make 11 per second.
  EXPECT_TRUE(log.Contains("] Send:11B/s, Receive:0B/s"));
  EXPECT_EQ(PackageStats::FormatBytes(1536), "1.5KB");
  // GB is the largest unit, so larger amounts just get a larger number.
  EXPECT_EQ(PackageStats::FormatBytes(2048.0 * 1024 * 1024 * 1024), "2048GB");
  EXPECT_THROW(WireClient::Create({.host = "localhost", .port = 1}), std::invalid_argument);
}

TEST_F(KcpClient, AKickInsideItsOwnUpdateEndsTheClientThere) {
  const auto server = std::make_shared<DatagramSocket>(), socket = std::make_shared<DatagramSocket>();
  server->Bind(Endpoint::Loopback(0));
  socket->Bind(Endpoint::Loopback(0));
  auto client = WireClient::Create({.host = "127.0.0.1",
                                    .port = server->LocalPort(),
                                    .socket = socket,
                                    .ownSocket = true,
                                    .protos = BothWays(R"({"hp": {"optional uInt32 hp": 1}})")});
  client->connect();
  const std::weak_ptr<WireClient> watched = client;
  Received pushes;
  int disconnects = 0;
  client->on("hp", 1, pushes.Handler());
  client->on(WireClient::EVENT_DISCONNECT, 1, [&](const Value&, uint32_t) {
    ++disconnects;
    client.reset();  // The last reference, while the client is still inside its update.
  });

  // One datagram with three messages: a push, a kick and a push that must not be read.
  std::string datagram;
  for (int serial = 0;
       const std::string_view package : {"04000005 07 0001 0801", "05000000", "04000005 07 0001 0802"}) {
    // Counts bytes, not characters, so the spaces in the hex do not matter: 9 for a push, 4 for
    // the kick.
    const size_t length = FromHex(package).size();
    // A KCP header of 24 bytes, whose numbers have their lowest byte first, so the length 9 is
    // written 09000000. The serials must run from 0 without a gap, or KCP would hold the later
    // messages back and one update could not meet all three.
    datagram +=
        Format("7b000000 51 00 8000 00000000 {0:x2}000000 00000000 {1:x2}000000 {2} ", serial++, length, package);
  }
  server->SendTo(FromHex(datagram), Endpoint::Loopback(socket->LocalPort()));

  ASSERT_TRUE(WaitUntil([&] {
    // The handler empties this pointer during the last update, hence the check before each call.
    if (client) client->Update();
    return disconnects > 0;
  }));
  EXPECT_THAT(pushes.All(), ElementsAre(R"({"hp":1})"));
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(log.Take("[Wire] kick by server"), 1);
  // The update may hold its client only until it returns; afterwards nothing keeps it, and the
  // socket it was given to own is closed with it.
  EXPECT_TRUE(watched.expired());
  EXPECT_FALSE(socket->IsOpen());
}

}  // namespace
}  // namespace quillmoor::wire::binary
