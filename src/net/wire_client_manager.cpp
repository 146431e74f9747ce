/*
 * Keeps the clients and the replication servers, updates the clients once a frame, and routes
 * requests, notifications and subscriptions to the binary or the socket.io kind. BuildCb wraps a
 * handler in a Subscriber; when a client calls it, the elapsed time is measured on that thread and
 * the delivery is queued for the main thread, where Deliver traces the data and runs the callback.
 * Binary clients stay listed from NewClient until Tick finds them disposed or DisconnectAll drops
 * them. A server gets the cipher that the latest binary NewClient stored, so the order of those
 * two calls matters.
 */
#include "net/wire_client_manager.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "net/client/tick_count.hpp"
#include "net/client/wire_client.hpp"
#include "net/main_thread_owned.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/text/wire_client.hpp"
#include "net/traffic_log.hpp"

namespace quillmoor {
namespace {

struct HostAndPort {
  std::string host;
  int port;
};

HostAndPort ParseAddress(std::string_view address) {
  // The last colon marks the port, so a host may contain colons itself: "[a:b]:70" gives the host
  // "a:b" and the port 70.
  const size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) throw FormatError(Format("The address '{0}' has no port", address));
  std::string_view host = address.substr(0, colon);
  if (host.starts_with('[')) host.remove_prefix(1);
  if (host.ends_with(']')) host.remove_suffix(1);
  return {std::string(host), Parse<int>(address.substr(colon + 1))};
}

/// Any thread.
void QueueConnected(Ref<WireClientManager> manager,
                    std::shared_ptr<const WireClientManager::ConnectedCallback> callback, int code) {
  DispatcherEx::RunOnMainThread([manager, callback = std::move(callback), code] {
    // Tested when the queued task runs, not when it was queued, since the manager may go away in
    // between. An empty callback is simply skipped.
    if (manager && *callback) (*callback)(NewJsonObject({{"code", code}}));
  });
}

/// The handler's form for a socket.io client.
wire::text::Callback ForText(wire::binary::Callback handler) {
  // A text client supplies no second argument, so 0 fills the place; the handlers from BuildCb
  // ignore it.
  return [handler = std::move(handler)](const JsonObjectPtr& body) { handler(body, 0); };
}

}  // namespace

ENGINE_TYPE(WireClientManager, View) {}

// What a handler needs once its data has reached the main thread. One Subscriber serves every call
// of its handler, so startTime stays the moment when BuildCb ran, also for an event that arrives
// many times.
struct WireClientManager::Subscriber {
  void Deliver(const Value& data, int networkMs) const {
    // The trace comes before the callback, because the callback may release the record that the
    // trace reads.
    if (manager && trace != Trace::None) {
      TrafficLog::TraceResponse(route, trace == Trace::Profiled, startTime, networkMs, data);
    }
    if (manager && callback && !callback.IsExpired()) {
      callback(data, networkMs);
    } else {
      // Whoever receives a pooled record must release it. With no callback left to do so, it
      // happens here, or the record would never return to its pool.
      wire::ReleaseIfRecord(data);
    }
  }

  Ref<WireClientManager> manager;
  std::string route;
  Trace trace;
  int64_t startTime;
  NetCallback callback;
};

void WireClientManager::Created() {
  View::Created();
  Instance = this;
  BinaryClient::enableNetworkStats = false;
}

void WireClientManager::Tick() {
  unsafeElapsedTime += Time::UnscaledDelta();

  // Handlers that were given to a client directly run inside its update, and may change the list.
  for (size_t i = clients_.size(); i-- > 0;) {
    // An update may have shortened the list below i. If 3 clients are listed and updating index 2
    // leaves only one, index 1 is skipped here and index 0 still gets its turn.
    if (i >= clients_.size()) continue;
    // This copy of the pointer keeps the client alive even if its own update takes it off the
    // list.
    const auto client = clients_[i];
    client->Update();
    // Erased by value and not by index, since the update may have moved the client within the
    // list.
    if (client->disposed()) std::erase(clients_, client);
  }
  if (const auto client = wireClientSocketIO) client->Update();
}

void WireClientManager::PauseChanged(bool paused) {
  Log::Info("On application pause, paused={0}", paused);
  Messenger::Broadcast(MessengerEvents::ON_APPLICATION_PAUSE, paused);
}

void WireClientManager::Destroyed() {
  Shutdown();
  View::Destroyed();
}

void WireClientManager::Shutdown() {
  DisconnectAll();
  // The list is emptied before the loop, so a disconnect that leads back into the manager cannot
  // disturb the iteration. When Destroyed follows Quitting, the second Shutdown does not meet the
  // same servers again.
  for (const auto& server : std::exchange(servers_, {})) server->disconnect();
}

std::shared_ptr<WireClientManager::BinaryClient> WireClientManager::NewClient(std::string_view address, bool useTcp,
                                                                              const wire::SystemSocket& socket,
                                                                              bool ownSocket,
                                                                              wire::CipherSettings cipher,
                                                                              ConnectedCallback connected) {
  auto [host, port] = ParseAddress(address);
  cipher_ = std::move(cipher);
  BinaryClient::Options options{.host = std::move(host),
                                .port = port,
                                .transport = useTcp ? wire::TransportKind::Tcp : wire::TransportKind::Udp,
                                .socket = socket.udp,
                                .ownSocket = ownSocket,
                                .cipher = cipher_,
                                .protos = ProtoManager::Protos()};
  auto report = [self = Ref(this), callback = MainThreadOwned(std::move(connected))](BinaryClient& client) {
    // The outcome is read now, while the client is at hand; only the resulting code travels to the
    // main thread.
    QueueConnected(self, callback, client.IsSocketConnected() ? 0 : 401);
  };

  auto client = BinaryClient::Create(std::move(options), std::move(report));
  // A new client takes over the main client's lag, because SetLag reaches only the main and the
  // replication client of that moment.
  if (wireClient) client->simulatedLag = wireClient->simulatedLag.load();
  clients_.push_back(client);
  return client;
}

std::shared_ptr<WireClientManager::TextClient> WireClientManager::NewClient(std::string address,
                                                                            ConnectedCallback connected) {
  auto client = std::make_shared<TextClient>(std::move(address));
  client->init();
  QueueConnected(this, MainThreadOwned(std::move(connected)), 0);
  return client;
}

void WireClientManager::Connect(BinaryClient& client, NetCallback callback) {
  client.connect(BuildCb("Wire client connect", Trace::Plain, std::move(callback)));
}

// A value that holds neither kind falls through both branches, which lets SetReplicatorClient pass
// on a previous client that was never set.
void WireClientManager::Disconnect(const Value& client) {
  if (auto* text = client.GetIf<TextClient>()) {
    text->disconnect();
  } else if (auto* binary = client.As<BinaryClient*>()) {
    binary->disconnect();
  }
}

void WireClientManager::DisconnectAll() {
  // The clients leave the list before the first disconnect, so handlers may add or remove clients
  // meanwhile. Tick no longer updates the ones dropped here.
  for (const auto& client : std::exchange(clients_, {})) client->disconnect();
  if (wireClientSocketIO) wireClientSocketIO->disconnect();
}

int WireClientManager::SetMainClient(std::shared_ptr<TextClient> client) {
  wireClientSocketIO = std::move(client);
  return 0;
}

Value WireClientManager::wireClientOrIO() const { return wireClient ? Value(wireClient) : Value(wireClientSocketIO); }

void WireClientManager::SetReplicatorClient(std::shared_ptr<BinaryClient> client, int userID) {
  // Setting the same client again, as after a new login, must not end it.
  if (replicatorClient != client) Disconnect(replicatorClient);
  replicatorClient = std::move(client);
  uid = userID;
}

void WireClientManager::SetReplicatorClient(TextClient&, int userID) {
  Disconnect(replicatorClient);
  Log::Error("ReplicatorClient should not use socketio!!!   There is any error!");
  uid = userID;
}

void WireClientManager::CopyEvents(BinaryClient& destination, const BinaryClient& source) {
  destination.copyEvents(source);
}

wire::SystemSocket WireClientManager::GetOsSocket(BinaryClient& client) { return client.OsSocket(); }

std::shared_ptr<wire::WireReplicationServer> WireClientManager::CreateReplicationServer(
    const wire::SystemSocket& socket, bool ownSocket, int port) {
  // Tick looks only at clients, so servers that have ended stay listed until the next one is
  // created or Shutdown runs.
  std::erase_if(servers_, [](const auto& server) { return server->disposed(); });
  return servers_.emplace_back(std::make_shared<wire::WireReplicationServer>(socket.udp, ownSocket, port, cipher_));
}

void WireClientManager::Request(BinaryClient& client, std::string_view route, const Value& body, NetCallback callback) {
  TrafficLog::TraceSend(route, body);
  client.request(route, body, BuildCb(route, Trace::Profiled, std::move(callback)));
}

void WireClientManager::Request(TextClient& client, std::string_view route, const JsonObjectPtr& body,
                                NetCallback callback) {
  // Drops the measured time, so that callbacks of text requests get 0. This wrapper is never
  // empty, even around an empty callback, so Deliver calls it and the test has to be repeated
  // inside.
  auto untimed = [callback = std::move(callback)](const Value& data, int) {
    if (callback) callback(data, 0);
  };
  client.request(route, body, ForText(BuildCb(route, Trace::None, std::move(untimed))));
}

void WireClientManager::Request(const Value& client, std::string_view route, const Value& body, NetCallback callback) {
  try {
    if (auto* binary = client.GetIf<BinaryClient>()) return Request(*binary, route, body, std::move(callback));
    if (auto* text = client.GetIf<TextClient>()) return Request(*text, route, body.AsObject(), std::move(callback));
    Log::Error("Request error: wrong client type");
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

void WireClientManager::Notify(BinaryClient& client, std::string_view route, const Value& body) {
  TrafficLog::TraceSend(route, body);
  client.notify(route, body);
}

void WireClientManager::Notify(TextClient& client, std::string_view route, const JsonObjectPtr& body) {
  client.notify(route, body);
}

uint32_t WireClientManager::RegisterNetEvent(const Value& client, std::string_view route, NetCallback callback) {
  auto* binary = client.GetIf<BinaryClient>();
  auto* text = client.GetIf<TextClient>();
  // Checked before an id is taken or a handler built, so a refused client leaves nothing behind.
  if (!binary && !text) throw std::invalid_argument("RegisterNetEvent error: wrong client type");

  const uint32_t id = GenCallbackID();
  auto handler = BuildCb(route, Trace::Plain, std::move(callback));
  binary ? binary->on(route, id, std::move(handler)) : text->On(route, id, ForText(std::move(handler)));
  return id;
}

void WireClientManager::UnregisterNetEvent(const Value& client, std::string_view route, uint32_t id) {
  if (auto* binary = client.GetIf<BinaryClient>()) return binary->cancel(route, id);
  if (auto* text = client.GetIf<TextClient>()) return text->RemoveOn(route, id);
  throw std::invalid_argument("UnregisterNetEvent error: wrong client type");
}

uint32_t WireClientManager::GenCallbackID() {
  // One counter serves both kinds of client, so ids do not repeat until it wraps round: after
  // 4294967295 comes 0. It is not atomic, so calls must stay on one thread.
  static uint32_t nextCallbackID = 1;
  return nextCallbackID++;
}

wire::binary::Callback WireClientManager::BuildCb(std::string_view route, Trace trace, NetCallback callback) {
  auto subscriber =
      MainThreadOwned(Subscriber{this, std::string(route), trace, wire::TickCount(), std::move(callback)});
  return [subscriber = std::move(subscriber)](const Value& data, uint32_t) {
    // Measured on the calling thread, so the wait in the main thread's queue is left out: with a
    // startTime of 1000 and a call at 1045 the callback gets 45, however late it runs.
    const auto networkMs = static_cast<int>(wire::TickCount() - subscriber->startTime);
    // The task holds its own share of the subscriber, which therefore outlives a handler that the
    // client drops before the task runs.
    DispatcherEx::RunOnMainThread([subscriber, data, networkMs] { subscriber->Deliver(data, networkMs); });
  };
}

void WireClientManager::SetLag(int lagMs) {
  Log::Info("[Network] set lag to {0}ms", lagMs);
  if (wireClient) wireClient->simulatedLag = lagMs;
  if (replicatorClient) replicatorClient->simulatedLag = lagMs;
}

void WireClientManager::SimulateOutdatedRequest(bool enable) {
  if (wireClient) wireClient->simulateOutdatedRequest = enable;
}

}  // namespace quillmoor
