/*
 * Ties a transport, a protocol and the event handlers into one client. Outgoing messages go
 * through the protocol, and incoming ones reach Deliver, which finds the handler by route or
 * request id. With a simulated lag, both directions first wait in two queues, which Update empties
 * as items fall due. Dispose and the destructor both close the protocol and the socket and release
 * what is still queued, but only Dispose raises the disconnect event.
 */
#include "net/client/wire_client.hpp"

#include "engine/core/contain.hpp"
#include "engine/core/stack_trace.hpp"
#include "net/client/protocol.hpp"
#include "net/client/tick_count.hpp"
#include "net/transport/kcp_client_socket.hpp"
#include "net/transport/raw_socket.hpp"

namespace quillmoor::wire::binary {
namespace {

std::shared_ptr<WireSocket> CreateTransport(const WireClient::Options& options) {
  if (options.transport == TransportKind::Tcp) return std::make_shared<RawSocket>();
  return std::make_shared<KcpClientSocket>(options.socket, options.ownSocket);
}

/// Moves the items that were due before `now` out of `held`, keeping their order.
template <class Item>
std::vector<Item> TakeDue(std::vector<Item>& held, int64_t now) {
  std::vector<Item> due;
  // With now at 100, items due at 90, 120 and 100 split into 90, which leaves, and 120 and 100,
  // which stay. An item can overtake an older one, since each has its own jitter.
  for (Item& item : std::exchange(held, {})) (item.time < now ? due : held).push_back(std::move(item));
  return due;
}

}  // namespace

WireClient::WireClient(const Options& options)
    : debugName_(Format("{0}://{1}:{2}", options.transport, options.host, options.port)),
      statistic_(std::make_shared<PackageStats>(debugName_)),
      socket_(CreateTransport(options)),
      rand_(static_cast<uint64_t>(TickCount())) {}

std::shared_ptr<WireClient> WireClient::Create(Options options, ConnectCallback connectCallback) {
  const std::shared_ptr<WireClient> client(new WireClient(options));
  const std::shared_ptr<WireSocket> socket = client->socket_;
  // Must be set before Connect, whose callback may run at once and call connect on the client.
  client->protocol_ = Protocol::Create(client, socket, std::move(options.cipher), std::move(options.protos));

  auto connected = [self = client.get(), callback = std::move(connectCallback)] { self->OnConnected(callback); };
  socket->Connect(options.host, options.port, Guarded(client->weak_from_this(), std::move(connected)));
  return client;
}

WireClient::~WireClient() {
  if (protocol_) protocol_->close();
  if (socket_) socket_->Close();
  DropHeld();
}

std::shared_ptr<WireSocket> WireClient::Socket() const {
  const std::scoped_lock lock(mutex_);
  return socket_;
}

void WireClient::OnConnected(const ConnectCallback& connectCallback) {
  const auto socket = Socket();
  if (disposed_ || !socket) return;
  if (enableNetworkStats) {
    socket->Hook([meter = statistic_](int size) { meter->onSend(size); },
                 [meter = statistic_](int size) { meter->onReceive(size); });
  }
  if (connectCallback) connectCallback(*this);
}

bool WireClient::connect(const JsonObjectPtr& user, Callback handshakeCallback) {
  const auto keepAlive = shared_from_this();
  protocol_->start(user, std::move(handshakeCallback));
  return true;
}

void WireClient::request(std::string_view route, const Value& msg, Callback action) {
  if (IsLagging()) return HoldOutgoing(false, route, msg, std::move(action));

  // A simulated request takes id 3 when reqId_ is 5. A held request gets its id only on release,
  // when this method is called again for it.
  const uint32_t id = simulateOutdatedRequest ? reqId_ - 2 : reqId_;
  ++reqId_;
  // Registered before sending, since over TCP the response may arrive on the I/O thread at once.
  eventManager_.AddCallBack(id, std::move(action));
  protocol_->send(route, id, msg);
}

void WireClient::notify(std::string_view route, const Value& msg) {
  if (IsLagging()) return HoldOutgoing(true, route, msg, nullptr);
  protocol_->send(route, msg);
}

void WireClient::sendHeartbeat() { protocol_->sendHeartbeat(); }

void WireClient::on(std::string_view eventName, uint32_t actionID, Callback action) {
  eventManager_.AddOnEvent(eventName, actionID, std::move(action));
}

void WireClient::processMessage(const Message& msg) {
  if (simulatedLag < 1) return Deliver(msg);
  const std::scoped_lock lock(mutex_);
  income_.push_back({NextDueTime(), msg});
}

void WireClient::Deliver(const Message& msg) {
  const bool handled = msg.type == MessageType::MSG_PUSH
                           ? eventManager_.InvokeOnEvent(msg.route, msg.data)
                           : msg.type == MessageType::MSG_RESPONSE && eventManager_.InvokeCallBack(msg.id, msg.data);
  if (!handled) ReleaseIfRecord(msg.data);
}

void WireClient::Update() {
  // A handler may dispose this client, or drop the last reference to it.
  const auto keepAlive = shared_from_this();
  const auto socket = Socket();
  if (disposed_ || !socket) return;
  socket->Update();
  ReleaseHeld();
}

void WireClient::HoldOutgoing(bool isNotify, std::string_view route, const Value& msg, Callback action) {
  const auto* record = msg.GetIf<StaticProtoBase>();
  const std::scoped_lock lock(mutex_);
  // Dispose sets the flag before DropHeld takes this lock, so nothing can be queued after that
  // drop and leak.
  if (disposed_) return;
  outcome_.push_back({isNotify, NextDueTime(), record ? record->Clone() : msg, std::string(route), std::move(action)});
}

// Callers hold mutex_, which guards rand_. A lag of 100 gives a jitter of 20, so a message waits
// for about 80 to 120 ms.
int64_t WireClient::NextDueTime() {
  const int jitter = lagJitterFactor();
  return TickCount() + simulatedLag + rand_.Range(-jitter, jitter);
}

void WireClient::ReleaseHeld() {
  std::unique_lock lock(mutex_);
  if (outcome_.empty() && income_.empty()) return;
  // With the lag switched off, everything held is due.
  const int64_t now = simulatedLag >= 1 ? TickCount() : INT64_MAX;
  auto outgoing = TakeDue(outcome_, now);
  const auto incoming = TakeDue(income_, now);
  // A handler below may dispose the client, which locks the mutex again.
  lock.unlock();

  // Without the flag, request and notify would put the released items back in the queue. The old
  // value is restored at the end because a handler may call Update and nest this call.
  const bool wasReleasing = std::exchange(releasingHeld_, true);
  for (OutcomePackage& item : outgoing) {
    Contain([&] { item.isNotify ? notify(item.route, item.msg) : request(item.route, item.msg, std::move(item.cb)); });
    ReleaseIfRecord(item.msg);
  }
  for (const IncomePackage& item : incoming) {
    // An earlier handler may have disposed the client. DropHeld can no longer see these items, so
    // their records are released here.
    Contain([&] { disposed_ ? ReleaseIfRecord(item.msg.data) : Deliver(item.msg); });
  }
  releasingHeld_ = wasReleasing;
}

void WireClient::DropHeld() {
  std::unique_lock lock(mutex_);
  const auto outgoing = std::exchange(outcome_, {});
  const auto incoming = std::exchange(income_, {});
  lock.unlock();

  for (const OutcomePackage& item : outgoing) ReleaseIfRecord(item.msg);
  for (const IncomePackage& item : incoming) ReleaseIfRecord(item.msg.data);
}

void WireClient::Dispose() {
  if (disposed_.exchange(true)) return;
  const auto keepAlive = shared_from_this();
  if (Log::Allows(LogLevel::Log)) Log::Info("[Wire]disconnect from {0}, stack:{1}\n", debugName_, CurrentStackTrace());

  // Closed first, so that whatever the disconnect handlers send is dropped.
  protocol_->close();
  Contain([this] { eventManager_.InvokeOnEvent(EVENT_DISCONNECT, NewJsonObject()); });

  std::unique_lock lock(mutex_);
  // The move leaves socket_ null, which tells Update and the other users of Socket that the
  // connection is gone. Only the first caller gets this far, so the pointer taken here is not
  // null.
  const auto socket = std::move(socket_);
  lock.unlock();
  socket->Close();
  DropHeld();
}

bool WireClient::IsSocketConnected() const {
  const auto socket = Socket();
  return socket && socket->Connected();
}

SystemSocket WireClient::OsSocket() {
  const auto socket = Socket();
  if (!socket) ThrowNullReference();
  return socket->OsSocket();
}

}  // namespace quillmoor::wire::binary
