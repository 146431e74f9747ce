/*
 * Turns the command line into one set of arguments, runs a game server, a replication server and a
 * web server from it, and blocks until a signal or the optional lifetime ends the process. Parsing
 * writes straight into the arguments, which Serve then only reads. The servers choose their ports
 * while they are constructed, so the ports are printed, and offered through the web server, only
 * afterwards. Stop signals have to be blocked before the first server exists. Stopping is simply
 * the return from Serve, whose locals are then destroyed in reverse order.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <iostream>

#include "devserver/configuration.hpp"
#include "devserver/game_server.hpp"
#include "devserver/replication_server.hpp"
#include "devserver/web_server.hpp"
#include "engine/core/log.hpp"

namespace {

using namespace quillmoor;
using namespace quillmoor::devserver;

/// How often the KCP server looks at most for clients to drop.
constexpr std::chrono::milliseconds kShortestKcpLimit{100};

struct Arguments {
  std::string configFolder;
  std::string contentFolder;
  std::string key;
  // MessageServer derives its TCP limits from this: 5 gives a client 10 s for its handshake and
  // closes it after more than 15 s of silence. With 0 the handshake limit is still 10 s, but
  // silence is not checked.
  int heartbeatSeconds = 5;
  // Besides limiting a single body, this sets how much one TCP client may have waiting unhandled:
  // four packages of this size, headers included.
  size_t maxPackageBytes = MessageServer::Options().maxBodyBytes;
  int lifetimeSeconds = 0;
  wire::UdpPeerRules kcpPeers;
};

/// Blocks the signals that stop the server. Threads started afterwards inherit that, so only `WaitForStop` sees them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void WaitForStop(const sigset_t& signals, int lifetimeSeconds) {
  // A lifetime of 0 schedules no alarm, so that only a signal from outside ends the wait.
  alarm(static_cast<unsigned>(lifetimeSeconds));
  int received = 0;
  // A blocked signal stays pending, so one that came while the servers were starting ends this
  // wait at once. Which signal it was makes no difference.
  sigwait(&signals, &received);
}

/// The server looks for KCP clients to drop only every so often, so a limit below that interval cannot be kept.
CLI::Validator LongerThanTheSweep() {
  return {[](const std::string& text) -> std::string {
            double seconds = 0;
            if (!CLI::detail::lexical_cast(text, seconds)) return "not a number of seconds: " + text;
            // 0.1 gives 100 ms and passes, 0.05 gives 50 ms and is refused. The negated comparison
            // refuses NaN too, which a plain "less than" would let through.
            if (!(seconds * 1000 >= static_cast<double>(kShortestKcpLimit.count()))) {
              return Format(
                  "{0} s is too short to work; it must be at least {1} s, the interval in which the server "
                  "looks for clients to drop",
                  text, std::chrono::duration<double>(kShortestKcpLimit).count());
            }
            // CLI11 takes an empty result as acceptance and any other text as the error to show.
            return {};
          },
          "SECONDS"};
}

/// A cap of 0 would refuse every new client.
CLI::Validator AtLeastOne() {
  return {[](const std::string& text) -> std::string {
            size_t count = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
            // Comparing the end refuses trailing text such as "12x", which from_chars would
            // otherwise read as 12. A minus sign or a number too large for size_t sets the error.
            if (error != std::errc() || end != text.data() + text.size()) return "not a whole number: " + text;
            if (count == 0) return "0 would refuse every new client; it must be at least 1";
            return {};
          },
          "COUNT"};
}

void Announce(std::string_view service, int port) {
  std::cout << service << ' ' << Endpoint::Loopback(port).ToString() << '\n';
}

void Serve(const Arguments& arguments) {
  // Has to come before the servers: the game server's MessageServer starts its thread in its
  // constructor, and a signal delivered to a thread that does not block it would end the process
  // without destroying anything.
  const sigset_t stopSignals = BlockStopSignals();
  const MessageServer::Options options{.protos = LoadProtos(arguments.configFolder),
                                       .cipher = {arguments.key, arguments.key.empty() ? "" : "rc4"},
                                       .heartbeatSeconds = arguments.heartbeatSeconds,
                                       .maxBodyBytes = arguments.maxPackageBytes,
                                       .kcpPeers = arguments.kcpPeers};
  GameServer game(options, LoadWaves(arguments.configFolder));
  ReplicationServer replication(options);

  const std::pair<std::string_view, int> services[] = {{"game-tcp", game.TcpPort()},
                                                       {"game-kcp", game.KcpPort()},
                                                       {"replication-tcp", replication.TcpPort()},
                                                       {"replication-kcp", replication.KcpPort()}};
  WebServer web(arguments.contentFolder);
  const JsonObjectPtr ports = NewJsonObject();
  for (const auto& [service, port] : services) {
    Announce(service, port);
    ports->Set(service, port);
  }
  web.SetAnswer("serverHost", "127.0.0.1");
  web.SetAnswer("serverPorts", ports);
  Announce("http", web.Port());
  // The flush matters when the output is a pipe, where the lines before it may still be buffered.
  // Whoever reads this line has already been given every port.
  std::cout << "ready" << std::endl;
  WaitForStop(stopSignals, arguments.lifetimeSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  // Declared before the parser, whose options keep references into it.
  Arguments arguments;
  CLI::App commandLine("Serves Quillmoor clients on free loopback ports, which it prints.", "quillmoor-devserver");
  commandLine.add_option("--config", arguments.configFolder, "The sources' config folder, such as sample/config")
      ->required()
      ->check(CLI::ExistingDirectory);
  commandLine.add_option("--content", arguments.contentFolder, "A packed folder to offer as the update")
      ->check(CLI::ExistingDirectory);
  // The environment variable counts only when the option is not given.
  commandLine.add_option("--key", arguments.key, "Enciphers message bodies with rc4 and this key")
      ->envname("QUILLMOOR_DEVSERVER_KEY");
  commandLine
      .add_option("--heartbeat", arguments.heartbeatSeconds,
                  "Seconds between TCP heartbeats; a connection silent for three of them is closed. 0 for none")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  commandLine
      .add_option("--max-package", arguments.maxPackageBytes,
                  "The longest package body, in bytes, that a TCP client may send; a longer one closes its connection")
      ->capture_default_str()
      ->check(CLI::Range(size_t{1}, wire::PackageProtocol::kMaxBodyLength));
  // Makes a callback that stores seconds as whole milliseconds, so 2.5 becomes 2500. Without the
  // option it is not called, and the limit keeps its default.
  const auto seconds = [](std::chrono::milliseconds& limit) {
    return [&limit](double value) { limit = std::chrono::milliseconds(std::llround(value * 1000)); };
  };
  commandLine
      .add_option_function<double>("--kcp-login", seconds(arguments.kcpPeers.loginTime),
                                   "Seconds in which a KCP client must join or log in; 10 by default")
      ->check(LongerThanTheSweep());
  commandLine
      .add_option_function<double>(
          "--kcp-silence", seconds(arguments.kcpPeers.silenceTime),
          "Seconds after which a KCP client that has acknowledged nothing it was sent is dropped; 30 by default")
      ->check(LongerThanTheSweep());
  commandLine
      .add_option("--kcp-unproven", arguments.kcpPeers.mostUnproven,
                  "KCP clients that may have yet to acknowledge what they were sent, in all; beyond them a new one "
                  "takes the place of the oldest")
      ->capture_default_str()
      ->check(AtLeastOne());
  commandLine
      .add_option("--kcp-unproven-per-address", arguments.kcpPeers.mostUnprovenPerAddress,
                  "The same, of one IP address and any port")
      ->capture_default_str()
      ->check(AtLeastOne());
  // A negative number must not get through, as WaitForStop casts it to unsigned: -1 would become
  // 4294967295 seconds.
  commandLine.add_option("--lifetime", arguments.lifetimeSeconds, "Stops by itself after this many seconds")
      ->check(CLI::NonNegativeNumber);
  try {
    commandLine.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help is no failure; everything else is a wrong command line.
    return commandLine.exit(error) == 0 ? 0 : 2;
  }

  // A failure to load the configuration or to start a server ends here with 1, apart from the 2 of
  // a wrong command line.
  try {
    Log::SetFilter(LogLevel::Warning);
    Serve(arguments);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
