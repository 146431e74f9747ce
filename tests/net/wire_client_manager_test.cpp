/*
 * Drives the client manager, mostly from Lua coroutines talking to servers in the same process
 * over loopback. The fixture loads the script helpers, a test passes addresses and keys to its
 * script as globals, and the script reports through the global outcome, which ends the wait in
 * Run. Where scripts add nothing, the tests call the manager from C++: for inherited lag, for what
 * destroying it releases, and for how large responses are logged.
 */
#include "net/wire_client_manager.hpp"

#include "devserver/game_server.hpp"
#include "engine/script/interpreter.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "net/client/tick_count.hpp"
#include "net/codec/state_records.hpp"
#include "net/net_test.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/traffic_log.hpp"

namespace quillmoor::wire {
namespace {

/// Lets a script write its steps one below the other.
constexpr auto kScriptHelpers = R"(
  net = WireClientManager.Instance

  function await(start)
    local task = coroutine.running()
    start(function(...)
      local ok, problem = coroutine.resume(task, ...)
      if not ok then outcome = problem end
    end)
    return coroutine.yield()
  end

  function connect(address, tcp, socket)
    local client
    local result = await(function(done) client = net:NewClient(address, tcp, socket, true, key, cipher, done) end)
    assert(Json.ToTable(result).code == 0)
    assert(Json.ToTable((await(function(done) net:Connect(client, done) end))).code == 0)
    return client
  end

  function ask(client, route, body)
    return Json.ToTable((await(function(done) net:Request(client, route, Json.Parse(body), done) end)))
  end
)";

class Manager : public WorldTest {
 protected:
  // The bindings must be registered before the helpers load, because their first statement reads
  // WireClientManager.Instance at once. The helper connect reads key and cipher only when it is
  // called, so a test can replace the empty cipher set here by calling UseCipher again.
  Manager() {
    UseSampleProtos();
    Make<DispatcherEx>();
    lua.RegisterBindings();
    lua.DoString(kScriptHelpers);
    UseCipher({});
  }

  void UseCipher(const CipherSettings& cipher) {
    lua.Globals().Set("key", cipher.encryptKeys);
    lua.Globals().Set("cipher", cipher.encryptType);
  }

  /// Runs the script as a coroutine, and gives "done" or its error.
  std::string Run(std::string_view script) {
    // The line break before the assignment keeps a comment on the script's last line from
    // swallowing it. An error after the first await is caught by the helper and lands in outcome;
    // one before it leaves through this DoString instead. Nothing here clears outcome, so a second
    // Run in the same test needs it reset first.
    lua.DoString(Format("coroutine.wrap(function() {0}\n outcome = 'done' end)()", script));
    EXPECT_TRUE(WaitUntil([&] { return !lua.FindGlobal("outcome").IsNone(); }));
    return lua.FindGlobal("outcome").ToString();
  }

  // A datagram client needs no listener at its address, so these tests can have a client without
  // any server.
  std::shared_ptr<binary::WireClient> NewIdleClient() {
    return manager->NewClient("127.0.0.1:9", false, {}, false, {}, nullptr);
  }

  // Made before the constructor's body runs, and declared before the interpreter so that the
  // interpreter is destroyed first.
  const Ref<WireClientManager> manager = Make<WireClientManager>();
  Interpreter lua;
};

class ScriptAgainstDevServer : public Manager, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(ScriptAgainstDevServer, RequestsArePushedBack) {
  const auto [tcp, enciphered] = GetParam();
  // The explicit length keeps the zero byte inside the key; without it the string would end after
  // "k". The key therefore also has to survive the trip through a Lua global as three bytes.
  const CipherSettings cipher = enciphered ? CipherSettings{std::string("k\0y", 3), "rc4"} : CipherSettings();
  const devserver::GameServer server({ProtoManager::Protos(), cipher}, devserver::LoadWaves(SampleConfig()));
  UseCipher(cipher);
  lua.Globals().Set("tcp", tcp);
  lua.Globals().Set("port", tcp ? server.TcpPort() : server.KcpPort());

  // The listener is registered before the request that provokes the push, so the push cannot come
  // too early. Request ids count up for each client: the join takes 1, the pet request 2, and so
  // the answer to leave carries 3.
  EXPECT_EQ(Run(R"(
    local client = connect("127.0.0.1:" .. port, tcp)
    net:SetMainClient(client)
    assert(ask(client, "room.roomHandler.join", '{"playerID": 7}').hostID == 7)
    local pet = Json.ToTable((await(function(done)
      assert(net:RegisterNetEvent(client, "roomOnGuardianPet", done) == 1)
      net:Request(client, "room.roomHandler.requestGuardianPet", Json.Parse('{"guardianPetID": -3}'), nil)
    end)))
    assert(pet.guardianPetID == -3 and pet.guardianPetNetworkID == 2^30)

    -- Straight on the client, without the manager in between.
    local _, id = await(function(done) client:request("room.roomHandler.leave", done) end)
    assert(id == 3 and client:getProtocol() and client:getEventManager())
    net:Disconnect(client)
    assert(client.disposed and not client.IsSocketConnected)
  )"),
            "done");
  EXPECT_TRUE(log.Contains(R"([Wire]Send:[room.roomHandler.join]:{"playerID":7})"));
  EXPECT_TRUE(log.Contains(R"([Wire]Received:[roomOnGuardianPet]:{"guardianPetID":-3,)"));
}

// Runs all four pairs of transport and cipher, and names each by its pair: (true, false) becomes
// TcpPlain.
INSTANTIATE_TEST_SUITE_P(Transports, ScriptAgainstDevServer, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return Format("{0}{1}", std::get<0>(info.param) ? "Tcp" : "Kcp",
                                         std::get<1>(info.param) ? "Enciphered" : "Plain");
                         });

TEST_F(Manager, AScriptKeepsAHeartbeatAndHearsOfItsKick) {
  const devserver::GameServer server({ProtoManager::Protos(), {}, 1}, {});
  lua.Globals().Set("address", Format("127.0.0.1:{0}", server.TcpPort()));
  // The client is kept in a global, not a local, because the second script has to find it again.
  ASSERT_EQ(Run(R"(
    Wire.Binary.WireClient.enableNetworkStats = true
    first = connect(address, true)
    ask(first, "room.roomHandler.join", '{"playerID": 7}')
  )"),
            "done");

  // The meter logs with the first traffic after three seconds, and only a heartbeat can be that traffic.
  log.Take("/s, Receive:");
  Time::SkipClocks(3);
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("/s, Receive:"); }));

  // Still "done" from the first script; left so, the next Run would return before its own script
  // had finished.
  lua.Globals().Set("outcome", nullptr);
  // Joining again as player 7 makes the server kick the first client. Its disconnect listener is
  // in place before that join is sent, and only the first client may end up disposed.
  EXPECT_EQ(Run(R"(
    local second = connect(address, true)
    await(function(done)
      net:RegisterNetEvent(first, Wire.Binary.WireClient.EVENT_DISCONNECT, done)
      net:Request(second, "room.roomHandler.join", Json.Parse('{"playerID": 7}'), nil)
    end)
    assert(first.disposed and not second.disposed)
  )"),
            "done");
  EXPECT_TRUE(log.Contains("[Wire] kick by server"));
}

TEST_F(Manager, AScriptHostsTheReplicationServerOnAClientsSocket) {
  UseCipher({"secret", "rc4"});
  // The first client connects although nobody listens on its port, and serves only to supply the
  // socket that then hosts the server. At the end, making the guest the replicator client disposes
  // the host, while setting the guest a second time must not dispose the guest itself.
  EXPECT_EQ(Run(R"(
    local socket = net:GetOsSocket(connect("127.0.0.1:9", false))
    local address = "127.0.0.1:" .. net:GetSocketLocalPort(socket)
    local server = net:CreateReplicationServer(socket, true, 0)
    server:Start()
    server:CreateRoom("battle", {1, 2})

    local host, guest = connect(address, false), connect(address, false)
    ask(host, "replicator.replicationHandler.login", '{"uid": 1}')
    ask(guest, "replicator.replicationHandler.login", '{"uid": 2}')
    -- Its answer comes after the acknowledgement of the login's, which lets the guest have pushes.
    ask(guest, "replicator.replicationHandler.heartBeat", '{}')
    change = await(function(done)
      net:RegisterNetEvent(guest, "onCharStateChange", done)
      host:notify("replicator.replicationHandler.uploadCharState", Json.Parse('{"uid": 1, "charID": 3, "state": {"posX": -38}}'))
    end)

    net:SetReplicatorClient(host, 1)
    net:SetReplicatorClient(guest, 2)
    net:SetReplicatorClient(guest, 2)
    assert(host.disposed and not guest.disposed and net.replicatorClient == guest)
    server:disconnect()
  )"),
            "done");
  // The push reached the script as a typed record, not as JSON, and is read back from the global
  // the script left.
  const auto change = lua.FindGlobal("change").As<std::shared_ptr<Proto::OnCharStageChage>>();
  EXPECT_EQ(change->charID(), 3);
  EXPECT_EQ(change->state()->posX(), -38);
  EXPECT_FALSE(log.Contains("onCharStateChange"));
}

TEST_F(Manager, BadAddressesAndClientsAreReported) {
  // Three ways to fail: a refused TCP connection reaches the callback as code 401; a missing port,
  // a port that is no number or a host name raises an error; and so does registering an event on
  // something that is no client. Request with nil only logs an error, and Disconnect with nil logs
  // none, as the single entry below shows.
  EXPECT_EQ(Run(R"(
    local result = await(function(done) net:NewClient("127.0.0.1:1", true, nil, false, "", "", done) end)
    assert(Json.ToTable(result).code == 401)
    assert(net:NewClient("[fe80::1]:3011", false, nil, false, "", "", nil).debugName == "Udp://fe80::1:3011")
    for _, address in ipairs{"10.0.0.2", "10.0.0.2:http", "host:1"} do
      assert(not pcall(net.NewClient, net, address, false, nil, false, "", "", nil), address)
    end
    assert(select(2, pcall(net.RegisterNetEvent, net, nil, "a", print)):find("RegisterNetEvent error: wrong client type"))
    assert(select(2, pcall(net.UnregisterNetEvent, net, 5, "a", 1)):find("UnregisterNetEvent error: wrong client type"))
    net:Request(nil, "a", nil, print)
    net:Disconnect(nil)
  )"),
            "done");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Request error: wrong client type"));

  const auto client = NewIdleClient();
  client->connect();
  manager->Request(Value(client), std::string(256, 'a'), Json("{}"), nullptr);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Route is too long!"));
}

TEST_F(Manager, NewClientsInheritTheLagAndDisposedOnesAreLetGo) {
  manager->SetMainClient(NewIdleClient());
  manager->SetLag(100);
  // Held weakly, so that only the manager keeps this client alive. It can expire only if the step
  // after Dispose drops the manager's reference.
  const std::weak_ptr second = NewIdleClient();
  EXPECT_EQ(second.lock()->simulatedLag, 100);
  Step();
  second.lock()->Dispose();
  Step();
  EXPECT_TRUE(second.expired());
  EXPECT_NEAR(manager->unsafeElapsedTime, 2 * kStep, 1e-6);

  bool paused = false;
  Messenger::AddListener("OnApplicationPause", quillmoor::Callback<bool>([&](bool flag) { paused = flag; }));
  manager->PauseChanged(true);
  EXPECT_TRUE(paused);
}

TEST_F(Manager, DestroyingItEndsEverythingAndCallsNobodyBack) {
  const auto client = NewIdleClient();
  const auto server = manager->CreateReplicationServer({}, false, 0);
  const auto never = [](const Value&, int) { FAIL(); };
  manager->RegisterNetEvent(client, "disconnect", never);
  manager->RegisterNetEvent(client, "record", never);
  // This push must not reach its handler, yet its pooled record has to be back by the end, so
  // destroying the manager may neither deliver it nor leak it.
  client->processMessage({MessageType::MSG_PUSH, Route("record"), 0, StateChange(1)});

  DestroyImmediate(manager->GetObject());
  Step();
  EXPECT_TRUE(client->disposed());
  EXPECT_TRUE(server->disposed());
  EXPECT_EQ(RecordsInUse<Proto::OnCharStageChage>(), 0);
}

TEST_F(Manager, SlowAndLargeResponsesAreLoggedOnlyWithOrdinaryLines) {
  // With the 8 characters of {"a":""} around it the body has exactly 25,000 characters. Parts hold
  // 10,000 characters, not bytes: the first is 6 of JSON and 9,994 of text, the second 10,000 of
  // text, the third 4,998 and the closing 2. Each é takes two bytes, hence the doubled lengths in
  // the expected lines.
  std::string text;
  for (int i = 0; i < 25'000 - 8; ++i) text += "é";
  const auto trace = [&](std::string_view route) {
    TrafficLog::TraceResponse(route, true, TickCount() - 1500, 20, NewJsonObject({{"a", text}}));
  };
  log.Take("");
  // This route stays silent even before the filter is raised; the next call shows that an ordinary
  // route does so once only warnings pass.
  trace("room.roomOnCurTime");
  Log::SetFilter(LogLevel::Warning);
  trace("a.b");
  EXPECT_THAT(log.Messages(), IsEmpty());

  Log::SetFilter(LogLevel::Log);
  trace("a.b");
  EXPECT_THAT(log.Messages(), ElementsAre("[Wire]Responding time too long:a.b, used 1500ms",
                                          "[Wire]Received [a.b] in 1500ms, 20ms in network, too large, split 3 parts:",
                                          R"(----[PART01]:{"a":")" + text.substr(0, 2 * 9994),
                                          "----[PART02]:" + text.substr(0, 2 * 10'000),
                                          "----[PART03]:" + text.substr(0, 2 * 4998) + "\"}"));
}

}  // namespace
}  // namespace quillmoor::wire
