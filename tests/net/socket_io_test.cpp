/*
 * Exercises the Socket.IO client, first its pure text encoding and then live connections to a
 * Python server started as a child process. A test starts the server, connects to the address it
 * reports, and pumps updates until enough replies have been stored as JSON text in one shared
 * list. Waiting for each reply before sending the next message keeps that list in a fixed order
 * for the final comparison. The server is declared before the client, so the client is destroyed
 * first.
 */
#include <csignal>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "foundation/flow/dispatcher_ex.hpp"
#include "net/net_test.hpp"
#include "net/text/protocol.hpp"
#include "net/text/wire_client.hpp"
#include "net/wire_client_manager.hpp"

namespace quillmoor::wire::text {
namespace {

/// Runs socket_io_server.py under Debian's own Python, which has the packages.
class RealServer {
 public:
  RealServer() {
    std::array<int, 2> ends{};
    // Close-on-exec keeps the original descriptors out of the child; the copies made by dup2 lose
    // the flag and become its stdin and stdout.
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data());
    line_ = ends[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    std::string python = "/usr/bin/python3";
    std::string script = SourceFolder() / "tests/net/socket_io_server.py";
    char* const arguments[] = {python.data(), script.data(), nullptr};
    EXPECT_EQ(posix_spawn(&process_, python.c_str(), &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Without this close the read below would never see end of file if the child died before
    // printing its line.
    close(ends[1]);

    for (char digit = 0; read(line_, &digit, 1) == 1 && digit != '\n';) address += digit;
  }

  ~RealServer() {
    // The check for a positive pid matters because kill with pid 0 would signal the test's own
    // process group. waitpid then reaps the child.
    if (process_ > 0 && kill(process_, SIGKILL) == 0) waitpid(process_, nullptr, 0);
    close(line_);
  }

  std::string address = "127.0.0.1:";

 private:
  pid_t process_ = 0;
  int line_ = -1;
};

class SocketIo : public WorldTest {
 protected:
  Callback Keep() {
    return [this](const JsonObjectPtr& body) { bodies.push_back(ToJson(body)); };
  }
  bool UpdateUntil(WireClient& client, const std::function<bool()>& condition) {
    // The comma operator runs one update before each check of the condition.
    return WaitUntil([&] { return client.Update(), condition(); });
  }

  std::vector<std::string> bodies;
};

TEST_F(SocketIo, AddressesAndMessagesHaveExactlyThisText) {
  EXPECT_EQ(WireClient::checkUrl("h:1"), "ws://h:1/socket.io/?EIO=4&transport=websocket");
  EXPECT_EQ(WireClient::checkUrl("ws://h:1"), "ws://h:1/socket.io/?EIO=4&transport=websocket");
  // The text is the id, the route length, the route and the body, so "a.b" gives length 3.
  EXPECT_EQ(Protocol::encode(3, "a.b", Json(R"({"x":1})")), R"(3-3-a.b{"x":1})");
  EXPECT_EQ(ErrorOf([] { Protocol::encode(0, std::string(256, 'a'), nullptr); }), "route maxlength is overflow");
  // The é counts as length 1, but the route text itself comes out empty and one error is logged.
  EXPECT_EQ(Protocol::encode(0, "é", Json("{}")), "0-1-{}");
  EXPECT_EQ(log.Take("Error in new Encoding.UTF8.GetString:"), 1);
}

TEST_F(SocketIo, TalksToARealServer) {
  const RealServer server;
  int opened = 0;
  WireClient client(server.address, [&] { ++opened; });
  client.On("push", 1, Keep());
  const int64_t now = Time::UtcMilliseconds();
  client.request("echo", nullptr, Keep());
  ASSERT_TRUE(UpdateUntil(client, [&] { return bodies.size() == 1; }));
  client.notify("echo", Json(R"({"a":"é"})"));
  ASSERT_TRUE(UpdateUntil(client, [&] { return bodies.size() == 2; }));
  // A route of 256 characters is one encode rejects, yet notify does not throw and the server
  // still answers, with {"empty":true}.
  client.notify(std::string(256, 'a'), Json("{}"));
  ASSERT_TRUE(UpdateUntil(client, [&] { return bodies.size() == 3; }));
  client.request("forms", Json("{}"), Keep());
  // One "forms" request yields three bodies, taking the count from 3 to 6.
  ASSERT_TRUE(UpdateUntil(client, [&] { return bodies.size() == 6; }));
  client.request("afterPings", Json(R"({"timestamp":5})"), Keep());
  ASSERT_TRUE(UpdateUntil(client, [&] { return bodies.size() == 7; }));

  // Doubled braces are Format escapes, so a now of 5 would give {"timestamp":5}. The match is
  // exact, so the client must stamp the null body with the same clock value.
  EXPECT_THAT(bodies, ElementsAre(Format(R"({{"timestamp":{0}}})", now), R"({"text":"0-4-echo{\"a\":\"é\"}"})",
                                  R"({"empty":true})", R"({"form":1})", R"({"form":2})", R"({"form":3})",
                                  R"({"timestamp":5})"));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(log.Take("[SocketIO] dropped a message"), 2);

  client.notify("goodbye", Json("{}"));
  EXPECT_TRUE(UpdateUntil(client, [&] { return log.Contains("[SocketIO] Close received: close "); }));
}

TEST_F(SocketIo, AHandlerThatDisconnectsEndsDelivery) {
  const RealServer server;
  WireClient client(server.address);
  client.request("forms", nullptr, [&](const JsonObjectPtr& body) {
    bodies.push_back(ToJson(body));
    // The same handler runs for each form, and disconnecting inside the second call must keep the
    // third from arriving.
    if (bodies.size() == 2) client.disconnect();
  });
  ASSERT_TRUE(UpdateUntil(client, [&] { return log.Contains("Close received"); }));
  // Disconnecting again after the close must be harmless.
  client.disconnect();
  EXPECT_THAT(bodies, ElementsAre(R"({"form":1})", R"({"form":2})"));
  log.Take("dropped a message");
}

TEST_F(SocketIo, AFailedConnectionIsOnlyLogged) {
  for (const char* address : {"127.0.0.1:1", "no address"}) {
    // The open callback fails the test if either address connects.
    WireClient client(address, [] { FAIL(); });
    EXPECT_TRUE(UpdateUntil(client, [&] { return log.Take("[SocketIO] Error received: error ") == 1; }));
  }
}

TEST_F(SocketIo, TheManagerUpdatesItsClientAndQueuesTheAnswers) {
  const RealServer server;
  Make<DispatcherEx>();
  const auto manager = Make<WireClientManager>();
  manager->SetMainClient(manager->NewClient(server.address, Keep()));
  const auto keep = [this](const Value& body, int networkMs) {
    // Only whether the time is above zero is kept, since the milliseconds vary between runs.
    bodies.push_back(Format("{0} {1}", body, networkMs > 0));
  };
  manager->RegisterNetEvent(manager->wireClientOrIO(), "push", keep);
  manager->Request(manager->wireClientOrIO(), "echo", Json(R"({"timestamp":1})"), keep);
  // The test never calls Update here, so delivery depends on the manager doing it.
  ASSERT_TRUE(WaitUntil([&] { return bodies.size() == 2; }));
  manager->Notify(*manager->wireClientSocketIO, "echo", Json("{}"));
  ASSERT_TRUE(WaitUntil([&] { return bodies.size() == 3; }));
  EXPECT_THAT(bodies, ElementsAre(R"({"code":0})", R"({"timestamp":1} False)", R"({"text":"0-4-echo{}"} True)"));

  // The call logs an error for this kind of client but still sets uid to 4.
  manager->SetReplicatorClient(*manager->wireClientSocketIO, 4);
  EXPECT_EQ(log.Take("ReplicatorClient should not use socketio!!!   There is any error!"), 1);
  EXPECT_EQ(manager->uid, 4);
}

}  // namespace
}  // namespace quillmoor::wire::text
