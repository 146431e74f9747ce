/*
 * Runs a socket.io session over one WebSocket and hands its events to the owner's thread. Incoming
 * text goes through `Handle`, which answers the handshake and pings itself and queues the rest as
 * events until `Dispatch` takes them. Outgoing events are held while the session is connecting and
 * sent once it is open. One mutex guards the state and both queues, since messages, the silence
 * timer and the owner may meet there.
 */
#include "engine/io/sockets/socket_io_client.hpp"

#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/contain.hpp"
#include "engine/core/delegate.hpp"
#include "engine/core/json.hpp"
#include "engine/io/sockets/web_socket.hpp"
#include "engine/io/worker_timer.hpp"

namespace engine {
namespace {

// A message starts with the digit of its Engine.IO packet; a "4" goes on with the digit of a socket.io packet.
constexpr std::string_view kOpen = "0";
constexpr std::string_view kClose = "1";
constexpr std::string_view kPing = "2";
constexpr std::string_view kPong = "3";
constexpr std::string_view kConnect = "40";
constexpr std::string_view kDisconnect = "41";
constexpr std::string_view kEvent = "42";
constexpr std::string_view kConnectError = "44";

bool Consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Turns `12["chat","hi"]` into the name `chat` and the data `hi`. Text of digits alone gives npos,
// which the `min` turns into an empty parse instead of an out-of-range `substr`.
SocketIoEvent ParseEvent(std::string_view packet) {
  // An acknowledgement id may come first; this client sends no acknowledgements.
  const Value parsed = ParseJson(packet.substr(std::min(packet.find_first_not_of("0123456789"), packet.size())));
  const JsonArray* parts = parsed.GetIf<JsonArray>();
  if (!parts || parts->empty()) throw JsonError("An event has no name");
  return {parts->front().ToString(), parts->size() > 1 ? (*parts)[1].ToString() : ""};
}

}  // namespace

class SocketIoClient::Connection : public std::enable_shared_from_this<Connection> {
 public:
  // Kept out of the constructor because `weak_from_this` is empty until a `shared_ptr` owns the
  // object.
  void Start(std::string url) {
    socket_.emplace(WebSocket::Handlers{
        .message = Guarded(weak_from_this(), [this](std::string_view text) { OnMessage(text); }),
        .closed = Guarded(weak_from_this(), [this](std::string_view error) { Close(error); }),
    });
    socket_->Connect(std::move(url));
  }

  // Once the connection is closed, the packet is dropped silently.
  void Send(std::string packet) {
    const std::scoped_lock lock(mutex_);
    if (state_ == State::Connecting)
      held_.push_back(std::move(packet));
    else if (state_ == State::Open)
      socket_->Send(std::move(packet));
  }

  void Close(std::string_view error = {}) {
    const std::scoped_lock lock(mutex_);
    End(error);
  }

  std::vector<SocketIoEvent> TakeEvents() {
    const std::scoped_lock lock(mutex_);
    // Emptying the queue here lets handlers run without the lock, so they can call `Emit` or
    // `Close` without deadlocking on the mutex.
    return std::exchange(events_, {});
  }

 private:
  enum class State { Connecting, Open, Closed };

  void OnMessage(std::string_view text) {
    const std::scoped_lock lock(mutex_);
    try {
      if (state_ != State::Closed) Handle(text);
    } catch (const std::exception& error) {
      // A malformed packet becomes an "error" event, and the session goes on.
      events_.push_back({"error", error.what()});
    }
  }

  // The rest runs under the lock.

  void Handle(std::string_view text) {
    if (Consume(text, kOpen)) {
      const Value session = ParseJson(text);
      // Widened before the addition, so that two large 32-bit values cannot overflow: 25000 and
      // 20000 give 45000.
      longestSilence_ =
          WorkerTimer::Duration(int64_t{session["pingInterval"].ToInt()} + session["pingTimeout"].ToInt());
      AwaitPing();
      socket_->Send(std::string(kConnect));
    } else if (Consume(text, kPing)) {
      AwaitPing();
      socket_->Send(std::string(kPong).append(text));
    } else if (Consume(text, kConnect) && state_ == State::Connecting) {
      state_ = State::Open;
      events_.push_back({"open", std::string(text)});
      // Sent under the same lock that set `Open`, so a concurrent `Send` cannot overtake the held
      // packets.
      for (std::string& packet : std::exchange(held_, {})) socket_->Send(std::move(packet));
    } else if (Consume(text, kEvent)) {
      events_.push_back(ParseEvent(text));
    } else if (Consume(text, kConnectError)) {
      // `End` reports only a non-empty error, so a refusal without text needs one of its own.
      End(text.empty() ? "The server refused the connection" : text);
    } else if (text.starts_with(kClose) || text.starts_with(kDisconnect)) {
      End({});
    }
  }

  void AwaitPing() {
    // Without a positive limit, silence is not watched.
    if (longestSilence_.count() <= 0) return;
    silence_.Start(longestSilence_, Guarded(weak_from_this(), [this] { Close("The server stopped pinging"); }));
  }

  // Only the first call has an effect, so "close" is queued once, after its "error" if there is
  // one.
  void End(std::string_view error) {
    if (state_ == State::Closed) return;
    if (state_ == State::Open) socket_->Send(std::string(kDisconnect));
    state_ = State::Closed;
    silence_.Stop();
    socket_->Close();
    if (!error.empty()) events_.push_back({"error", std::string(error)});
    events_.push_back({"close", ""});
  }

  std::mutex mutex_;
  State state_ = State::Connecting;
  std::vector<std::string> held_;
  std::vector<SocketIoEvent> events_;
  WorkerTimer::Duration longestSilence_{};
  WorkerTimer silence_;
  // Declared last, so it is destroyed first, while the mutex and queues are still there.
  std::optional<WebSocket> socket_;
};

SocketIoClient::SocketIoClient(std::string url) : connection_(std::make_shared<Connection>()) {
  connection_->Start(std::move(url));
}

SocketIoClient::~SocketIoClient() { Close(); }

void SocketIoClient::On(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }

void SocketIoClient::Emit(std::string_view name) {
  connection_->Send(std::string(kEvent) + ToJson(NewJsonArray({name})));
}

void SocketIoClient::Dispatch() {
  for (const SocketIoEvent& event : connection_->TakeEvents()) {
    const auto found = handlers_.find(event.name);
    if (found == handlers_.end()) continue;
    // The handler is copied, so it may replace itself through `On` while it runs.
    Contain([&event, handler = found->second] { handler(event); });
  }
}

void SocketIoClient::Close() { connection_->Close(); }

}  // namespace engine
