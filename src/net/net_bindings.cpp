/*
 * Exposes the client manager, the binary client and the replication server to scripts. Most
 * entries bind a C++ member directly; small adapters stand in where a script's arguments differ
 * from the native signature, as with an optional socket or separate cipher settings. Handlers
 * given to a binary client's connect, request and on are wrapped first, so that they run on the
 * main thread whichever thread the client calls them from. Scripts must therefore register them
 * from the main thread, whose id the wrapper records.
 */
#include "engine/script/binding.hpp"
#include "net/client/protocol.hpp"
#include "net/client/wire_client.hpp"
#include "net/main_thread_owned.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/text/wire_client.hpp"
#include "net/wire_client_manager.hpp"

namespace quillmoor {
namespace {

using BinaryClient = WireClientManager::BinaryClient;
using TextClient = WireClientManager::TextClient;
using NetCallback = WireClientManager::NetCallback;
using Handler = wire::binary::Callback;
using Socket = std::optional<wire::SystemSocket>;
using wire::WireReplicationServer;

/// A TCP client calls its handlers on the I/O thread, where no script may run; those calls go through the queue.
Handler ForScript(Handler handler) {
  // Wrapping a missing handler would make it look present to the client, so null stays null.
  if (!handler) return nullptr;
  // The client may copy and drop the wrapper on its I/O thread. Sharing one handler keeps those
  // copies from touching the script function, and its last owner hands it back to the main thread
  // for destruction.
  return [handler = MainThreadOwned(std::move(handler)), mainThread = std::this_thread::get_id()](const Value& data,
                                                                                                  uint32_t id) {
    // Already on the main thread, the handler runs at once, so its effects are visible before the
    // client's call returns.
    if (std::this_thread::get_id() == mainThread) return (*handler)(data, id);
    // The queued call runs after this one has returned, so it captures its own data and id instead
    // of references. It also holds the handler, which may outlive the client's registration that
    // way.
    DispatcherEx::RunOnMainThread([handler, data, id] { (*handler)(data, id); });
  };
}

// Takes the cipher keys and type as separate arguments and packs them into the settings that the
// manager expects. Without a socket, a default-constructed one is passed on.
std::shared_ptr<BinaryClient> NewBinaryClient(WireClientManager& manager, std::string_view address, bool useTcp,
                                              const Socket& socket, bool ownSocket, std::string keys,
                                              std::optional<std::string> encryptType,
                                              WireClientManager::ConnectedCallback connected) {
  return manager.NewClient(address, useTcp, socket.value_or(wire::SystemSocket()), ownSocket,
                           {std::move(keys), std::move(encryptType)}, std::move(connected));
}

// Only the UDP part of the given socket is used; without a socket the server receives null.
std::shared_ptr<WireReplicationServer> NewServer(const Socket& socket, bool ownSocket, int port, std::string keys,
                                                 std::optional<std::string> encryptType) {
  return std::make_shared<WireReplicationServer>(socket ? socket->udp : nullptr, ownSocket, port,
                                                 wire::CipherSettings{std::move(keys), std::move(encryptType)});
}

}  // namespace

SCRIPT_CLASS(WireClientManager) {
  using Manager = WireClientManager;
  // Several names are bound more than once, and the arguments of a script call decide between
  // them. Overload names one signature of an overloaded C++ method, since its address alone would
  // be ambiguous. SetMainClient, SetReplicatorClient and Request accept both binary and text
  // clients this way.
  type.Function("NewClient", &NewBinaryClient)
      .Function("NewClient", Overload<std::string, Manager::ConnectedCallback>(&Manager::NewClient))
      .Function("Connect", &Manager::Connect)
      .Function("Disconnect", &Manager::Disconnect)
      .Function("SetMainClient", Overload<std::shared_ptr<BinaryClient>>(&Manager::SetMainClient))
      .Function("SetMainClient", Overload<std::shared_ptr<TextClient>>(&Manager::SetMainClient))
      .Function("GetOsSocket", &Manager::GetOsSocket)
      .Function("GetSocketLocalPort", &Manager::GetSocketLocalPort)
      .Function("SetReplicatorClient", Overload<std::shared_ptr<BinaryClient>, int>(&Manager::SetReplicatorClient))
      .Function("SetReplicatorClient", Overload<TextClient&, int>(&Manager::SetReplicatorClient))
      .Function("CopyEvents", &Manager::CopyEvents)
      .Function("CreateReplicationServer",
                [](Manager& manager, const Socket& socket, bool ownSocket, int port) {
                  // A script that passes no socket gets a default-constructed one here, as in
                  // NewBinaryClient.
                  return manager.CreateReplicationServer(socket.value_or(wire::SystemSocket()), ownSocket, port);
                })
      .Function("Request", Overload<BinaryClient&, std::string_view, const Value&, NetCallback>(&Manager::Request))
      .Function("Request",
                Overload<TextClient&, std::string_view, const JsonObjectPtr&, NetCallback>(&Manager::Request))
      .Function("Request", Overload<const Value&, std::string_view, const Value&, NetCallback>(&Manager::Request))
      .Function("SimulateOutdatedRequest", &Manager::SimulateOutdatedRequest)
      .Function("SetLag", &Manager::SetLag)
      .Function("RegisterNetEvent", &Manager::RegisterNetEvent)
      .Function("UnregisterNetEvent", &Manager::UnregisterNetEvent)
      .Field("replicatorClient", &Manager::replicatorClient)
      .Field("unsafeElapsedTime", &Manager::unsafeElapsedTime)
      .Field("Instance", &Manager::Instance);
}

// An entry that accepts a handler has to pass it through ForScript; binding such a method directly
// would let a TCP client enter the script from its I/O thread. This is why connect, request and on
// are lambdas while notify and cancel are bound as they are.
SCRIPT_CLASS(BinaryClient) {
  using Client = BinaryClient;
  // The lag and the statistics switch are read with load, so they need accessor pairs rather than
  // plain fields. The statistics accessors take no client, because the switch is static: setting
  // it through one client changes it for all of them.
  type.Name("Wire.Binary.WireClient")
      .Function("Update", &Client::Update)
      .Function("getProtocol", &Client::getProtocol)
      .Function("getEventManager", &Client::getEventManager)
      .Function("copyEvents", &Client::copyEvents)
      .Function("connect", [](Client& client) { return client.connect(); })
      .Function("connect", [](Client& client, const JsonObjectPtr& user) { return client.connect(user); })
      .Function("connect", [](Client& client, Handler done) { return client.connect(ForScript(std::move(done))); })
      .Function("connect", [](Client& client, const JsonObjectPtr& user,
                              Handler done) { return client.connect(user, ForScript(std::move(done))); })
      .Function("request", [](Client& client, std::string_view route,
                              Handler action) { client.request(route, ForScript(std::move(action))); })
      .Function("request", [](Client& client, std::string_view route, const Value& msg,
                              Handler action) { client.request(route, msg, ForScript(std::move(action))); })
      .Function("notify", &Client::notify)
      .Function("on", [](Client& client, std::string_view route, uint32_t id,
                         Handler action) { client.on(route, id, ForScript(std::move(action))); })
      .Function("cancel", &Client::cancel)
      .Function("processMessage", &Client::processMessage)
      .Function("sendHeartbeat", &Client::sendHeartbeat)
      .Function("disconnect", &Client::disconnect)
      .Function("Dispose", &Client::Dispose)
      .Constant("EVENT_DISCONNECT", Client::EVENT_DISCONNECT)
      .Property("disposed", &Client::disposed)
      .Property("debugName", &Client::debugName)
      .Field("simulateOutdatedRequest", &Client::simulateOutdatedRequest)
      .Property(
          "simulatedLag", [](Client& client) { return client.simulatedLag.load(); },
          [](Client& client, int lagMs) { client.simulatedLag = lagMs; })
      .Property(
          "enableNetworkStats", [] { return Client::enableNetworkStats.load(); },
          [](bool enable) { Client::enableNetworkStats = enable; })
      .Property("OsSocket", &Client::OsSocket)
      .Property("IsSocketConnected", &Client::IsSocketConnected);
}

SCRIPT_CLASS(WireReplicationServer) {
  // Scripts construct the server through NewServer, which gives them a shared pointer. The script
  // name disconnect runs Dispose.
  type.Constructor(&NewServer)
      .Function("Start", &WireReplicationServer::Start)
      .Function("disconnect", &WireReplicationServer::Dispose)
      .Function("CreateRoom", &WireReplicationServer::CreateRoom);
}

}  // namespace quillmoor
