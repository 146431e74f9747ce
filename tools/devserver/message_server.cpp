#include "devserver/message_server.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/contain.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/transport/raw_socket.hpp"
#include "net/transport/transporter.hpp"

namespace quillmoor::devserver {

using wire::BufferFrame;
using wire::ByteView;
using wire::MessageType;
using enum wire::PackageType;
namespace PackageProtocol = wire::PackageProtocol;

/// Work that the I/O thread leaves for the server thread. It outlives the server, which then no longer runs it.
class MessageServer::Inbox {
 public:
  void Post(std::function<void()> work) {
    const std::scoped_lock lock(mutex_);
    if (open_) queue_.push_back(std::move(work));
  }

  void RunAll() {
    for (const auto& work : Take()) Contain(work);
  }

  void Close() {
    {
      const std::scoped_lock lock(mutex_);
      open_ = false;
    }
    Take();
  }

 private:
  std::vector<std::function<void()>> Take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(queue_, {});
  }

  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  bool open_ = true;
};

class MessageServer::TcpSession final : public Session {
 public:
  static constexpr size_t kMaxWaitingSends = 65536;
  static constexpr size_t kMaxWaitingBytes = size_t{16} << 20;
  /// Every client's packages wait in one queue, so whatever one of them has waiting delays the answers to all the
  /// others: twenty that kept 65,536 each held back a living client's heartbeat for 400 ms. A living client has a few.
  static constexpr size_t kMaxUnhandledPackages = 1024;

  /// On the I/O thread. A client that sends faster than the server thread handles would otherwise have all of it
  /// kept: when it is too far ahead it is refused, and nothing more is read from it.
  bool Admit(size_t size) {
    const size_t packages = ++unhandledPackages;
    const size_t bytes = unhandledBytes += size;
    if (packages <= kMaxUnhandledPackages && bytes <= maxUnhandledBytes) return true;
    Log::Warning("Gave up on a TCP client that has sent {0} packages of {1} bytes faster than they could be handled",
                 packages, bytes);
    transporter->close();
    return false;
  }

  void Handled(size_t size) {
    --unhandledPackages;
    unhandledBytes -= size;
  }

  /// A client that reads nothing would otherwise have all that it is sent kept for it, for as long as it talks.
  void Send(const wire::Bytes& package) override {
    if (closed) return;
    if (const auto waiting = stream->Waiting(); waiting.sends > kMaxWaitingSends || waiting.bytes > kMaxWaitingBytes) {
      Log::Warning("Gave up on a TCP client that has left {0} packages of {1} bytes unread", waiting.sends,
                   waiting.bytes);
      return Close();
    }
    try {
      transporter->send(package);
    } catch (const std::system_error&) {
      Close();
    }
  }

  void Kick() override {
    Send(PackageProtocol::encode(PKG_KICK));
    Close();
  }

  void Close() {
    closed = true;
    transporter->close();
    socket->Close();
  }

  std::shared_ptr<StreamSocket> stream;
  std::shared_ptr<wire::RawSocket> socket;
  std::shared_ptr<wire::Transporter> transporter;
  Clock::time_point opened = Clock::now();
  Clock::time_point lastHeard = opened;
  size_t maxUnhandledBytes = 0;
  std::atomic<size_t> unhandledPackages = 0;  ///< Given to the server thread, which has not handled them yet.
  std::atomic<size_t> unhandledBytes = 0;
};

class MessageServer::KcpPeer final : public wire::KcpClientBase {
 public:
  KcpPeer(wire::UdpServer& udp, MessageServer& server)
      : KcpClientBase(udp, wire::KcpChannel::kConversation), server_(server) {}
  /// The server may still hold the session; from now on it sends nothing.
  ~KcpPeer() override {
    session_->closed = true;
    session_->peer = nullptr;
    if (server_.onClosed_) {
      server_.inbox_->Post([&server = server_, session = SessionPtr(session_)] { server.OnClosed(session); });
    }
  }

  bool HasLoggedIn() const override { return session_->loggedIn; }

 protected:
  void OnProven() override { server_.OnProven(session_); }

 private:
  struct KcpSession final : Session {
    explicit KcpSession(KcpPeer& owner) : peer(&owner) { working = true; }
    /// A client that has gone without a word would otherwise have every push kept for it, for the life of the server.
    void Send(const wire::Bytes& package) override {
      if (closed) return;
      if (peer->HasGone()) {
        Log::Warning("Gave up on the client at {0}, which has left {1} segments unacknowledged", peer->Address,
                     peer->Unacknowledged());
        closed = true;
        return;
      }
      peer->Send(package);
    }
    void Kick() override { closed = true; }

    KcpPeer* peer;  ///< Null once removed, when the session is closed too.
  };

  void evHandler(const wire::Bytes& data) override { server_.OnKcpPackage(session_, data); }

  MessageServer& server_;
  const std::shared_ptr<KcpSession> session_ = std::make_shared<KcpSession>(*this);
};

MessageServer::MessageServer(const Options& options, Handlers handlers, ClosedHandler onClosed)
    : heartbeatSeconds_(options.heartbeatSeconds),
      maxBodyBytes_(options.maxBodyBytes),
      handshakeLimit_(heartbeatSeconds_ > 0 ? std::chrono::seconds(heartbeatSeconds_) * 2 : std::chrono::seconds(10)),
      silenceLimit_(std::chrono::seconds(heartbeatSeconds_) * 3),
      handlers_(std::move(handlers)),
      onClosed_(std::move(onClosed)),
      codec_(options.cipher, options.protos.Reversed()),
      complaints_(options.complaintInterval),
      inbox_(std::make_shared<Inbox>()) {
  auto socket = std::make_shared<DatagramSocket>();
  socket->Bind(Endpoint::Loopback(0));
  udp_.emplace(
      std::move(socket), true, 0, [this](wire::UdpServer& udp) { return std::make_unique<KcpPeer>(udp, *this); },
      options.kcpPeers, &complaints_);
  listener_.emplace(Endpoint::Loopback(0),
                    [this](std::shared_ptr<StreamSocket> client) { inbox_->Post([this, client] { Accept(client); }); });
  thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

MessageServer::~MessageServer() {
  thread_.request_stop();
  thread_.join();
  inbox_->Close();
}

void MessageServer::Serve(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    complaints_.Report();
    {
      // What comes from the I/O thread and what the TCP connections' limits find is all about what clients did.
      const auto hold = complaints_.Hold();
      inbox_->RunAll();
      CloseSilentConnections();
    }
    udp_->Update();  // Which holds its peers' warnings itself, and what they handle holds the rest.
    const auto closed =
        std::ranges::partition(tcpSessions_, [](const SessionPtr& session) { return !session->closed; });
    const std::vector<SessionPtr> gone(closed.begin(), closed.end());
    tcpSessions_.erase(closed.begin(), closed.end());
    {
      // Each client that goes may have the others told, and whatever that finds is about clients too.
      const auto hold = complaints_.Hold();
      for (const SessionPtr& session : gone) OnClosed(session);
    }
    udp_->WaitForDatagram(std::chrono::milliseconds(1));
  }
  for (const SessionPtr& session : tcpSessions_) static_cast<TcpSession&>(*session).Close();
}

void MessageServer::Accept(std::shared_ptr<StreamSocket> socket) {
  const auto session = std::make_shared<TcpSession>();
  const auto onDisconnect = [inbox = inbox_, weak = std::weak_ptr(session)] {
    inbox->Post([weak] {
      if (const auto gone = weak.lock()) gone->Close();
    });
  };
  const auto onPackage = [this, inbox = inbox_, weak = std::weak_ptr(session),
                          onDisconnect](const wire::Bytes& package) {
    const auto sender = weak.lock();
    if (!sender) return;
    if (!sender->Admit(package.Length())) return onDisconnect();
    inbox->Post([this, weak, bytes = std::string(AsText(package))] {
      if (const auto sender = weak.lock()) {
        sender->Handled(bytes.size());
        sender->lastHeard = Clock::now();
        OnTcpPackage(sender, wire::AsBytes(bytes));
      }
    });
  };

  session->maxUnhandledBytes = 4 * (PackageProtocol::HEADER_LENGTH + maxBodyBytes_);
  session->stream = socket;
  session->socket = std::make_shared<wire::RawSocket>(std::move(socket));
  // Only this thread may write complaints, so what the reader finds on the I/O thread comes here to be written.
  session->socket->LogThrough([inbox = inbox_](LogLevel level, std::string_view message) {
    inbox->Post([level, text = std::string(message)] { Log::Write(level, text); });
  });
  session->transporter = std::make_shared<wire::Transporter>(session->socket, onPackage, onDisconnect);
  session->transporter->LimitBodyLength(maxBodyBytes_);
  session->transporter->start();
  tcpSessions_.push_back(session);
}

void MessageServer::CloseSilentConnections() {
  const Clock::time_point now = Clock::now();
  for (const SessionPtr& each : tcpSessions_) {
    auto& session = static_cast<TcpSession&>(*each);
    if (session.closed) continue;
    if (!session.working && now - session.opened > handshakeLimit_) {
      Log::Warning("Closed a TCP connection that had not finished its handshake after {0} s", handshakeLimit_.count());
      session.Close();
    } else if (session.working && silenceLimit_.count() > 0 && now - session.lastHeard > silenceLimit_) {
      Log::Warning("Closed a TCP connection that had sent nothing for {0} s, with heartbeats every {1} s",
                   silenceLimit_.count(), heartbeatSeconds_);
      session.Close();
    }
  }
}

void MessageServer::OnTcpPackage(const SessionPtr& session, ByteView bytes) {
  if (session->closed) return;
  Contain([&] { HandleTcpPackage(session, bytes); });
}

void MessageServer::HandleTcpPackage(const SessionPtr& session, ByteView bytes) {
  const BufferFrame frame;
  const wire::Package package = PackageProtocol::decode(bytes);
  switch (package.type) {
    case PKG_HANDSHAKE: AnswerHandshake(*session, AsText(package.body)); break;
    case PKG_HANDSHAKE_ACK: session->working = session->proven = true; break;
    case PKG_HEARTBEAT: session->Send(PackageProtocol::encode(PKG_HEARTBEAT)); break;
    case PKG_DATA: session->working ? OnMessage(session, package.body) : session->Kick(); break;
    default: session->Kick(); break;
  }
}

// All that a client's message has this server log is about the client, the errors of its codec included.
void MessageServer::OnKcpPackage(const SessionPtr& session, ByteView bytes) {
  const auto hold = complaints_.Hold();
  Contain([&] { HandleKcpPackage(session, bytes); });
}

void MessageServer::HandleKcpPackage(const SessionPtr& session, ByteView bytes) {
  const BufferFrame frame;
  const wire::Package package = PackageProtocol::decode(bytes);
  if (package.type == PKG_DATA && !session->closed) OnMessage(session, package.body);
}

void MessageServer::AnswerHandshake(Session& session, std::string_view request) const {
  const bool understood = TryParseJson(request).value_or(Value())["sys"].IsObject();
  const auto sys = NewJsonObject({{"heartbeat", heartbeatSeconds_}});
  const std::string answer = ToJson(NewJsonObject({{"code", understood ? 200 : 500}, {"sys", sys}}));
  session.Send(PackageProtocol::encode(PKG_HANDSHAKE, wire::AsBytes(answer)));
}

void MessageServer::OnMessage(const SessionPtr& session, ByteView bytes) {
  const wire::Message message = codec_.decode(bytes);
  const auto handler = handlers_.find(message.route);
  const JsonObject* body = message.data.GetIf<JsonObject>();
  if (handler == handlers_.end()) return Log::Error("No handler for the route {0}", message.route);
  if (!body) return;

  JsonObjectPtr response;
  try {
    response = handler->second(session, *body);
  } catch (const std::exception& exception) {
    // What it says may quote the request, which is the client's and as long as it likes: its kind has to do.
    Log::Error("The handler of {0} failed with {1}", message.route, detail::ShortTypeName(typeid(exception)));
    response = NotServed("the server failed to handle it");
  }
  if (message.id != 0) session->Send(Encode(message.route, message.id, MessageType::MSG_RESPONSE, response));
  SendPushes();
}

void MessageServer::OnProven(const SessionPtr& session) {
  const auto hold = complaints_.Hold();
  session->proven = true;
  const auto pending = std::exchange(session->whenProven, nullptr);
  if (!pending || session->closed) return;
  Contain([&] { pending(session); });
  SendPushes();
}

// A KCP session that has yet to prove its address holds what it is sent for the proof: the handlers push to one only
// where its join or login, once proven, would have it pushed to.
void MessageServer::SendPushes() {
  for (const auto& [receiver, package] : std::exchange(pushes_, {})) receiver->Send(package);
}

void MessageServer::OnClosed(const SessionPtr& session) {
  if (!onClosed_) return;
  Contain([&] { onClosed_(session); });
  SendPushes();
}

void MessageServer::Push(const SessionPtr& session, std::string_view route, const JsonObjectPtr& body) {
  pushes_.emplace_back(session, Encode(route, 0, MessageType::MSG_PUSH, body));
}

JsonObjectPtr MessageServer::NotServed(std::string_view reason) {
  return NewJsonObject({{"code", kNotServed}, {"error", reason}});
}

wire::Bytes MessageServer::Encode(std::string_view route, uint32_t id, MessageType type, const JsonObjectPtr& body) {
  return PackageProtocol::encode(PKG_DATA, codec_.encode(route, id, type, body));
}

}  // namespace quillmoor::devserver
