/*
 * Carries bytes over a stream socket and turns its completions into the callbacks of the shared
 * interface. Each call arms one receive, into a buffer that the next one reuses, so a reader must
 * be done with the bytes before it asks again. Failures are logged where the completion runs,
 * under the owner's log callback if one is set.
 */
#include "net/transport/raw_socket.hpp"

#include "engine/core/log.hpp"
#include "engine/io/sockets/stream_socket.hpp"
#include "net/transport/socket_helper.hpp"

namespace quillmoor::wire {
namespace {

void LogFailure(std::string_view action, std::error_code error, bool serverEnd) {
  // A cancelled operation is how closing ends what was pending, not a failure.
  if (!error || error == std::errc::operation_canceled) return;
  // A client that is killed, or closes before it has read all, resets the connection: for a server, it has left.
  if (serverEnd && (error == std::errc::connection_reset || error == std::errc::broken_pipe)) return;
  Log::Error("[Wire]tcp socket error on {0}, code: {1}, msg: {2}", action, error.value(), error.message());
}

std::optional<Log::Hold> HoldFor(const Log::Callback& callback) {
  if (!callback) return std::nullopt;
  return std::optional<Log::Hold>(std::in_place, callback);
}

}  // namespace

RawSocket::RawSocket() : socket_(SocketHelper::CreateSocket<StreamSocket>()) {}

RawSocket::RawSocket(std::shared_ptr<StreamSocket> connected) : socket_(std::move(connected)), serverEnd_(true) {}

RawSocket::~RawSocket() { Close(); }

bool RawSocket::Connected() const { return socket_->Connected(); }

void RawSocket::Connect(std::string_view host, int port, Delegate<void()> done) {
  const Endpoint remote = Endpoint::Parse(host, port);
  socket_->Connect(remote, [done = std::move(done)](std::error_code) {
    if (done) done();
  });
  Log::Info("WireClient initClient TCP ie:{0}", remote);
}

void RawSocket::Send(const Bytes& buffer, Delegate<void()> sent) {
  hooks_.Sending(buffer.Length());
  // Captures copies of the members instead of `this`, so the completion does not need the socket
  // object to be there still.
  socket_->Send(buffer, [buffer, sent = std::move(sent), logThrough = logThrough_,
                         serverEnd = serverEnd_](std::error_code error) {
    const std::optional<Log::Hold> hold = HoldFor(logThrough);
    if (sent) sent();
    LogFailure("sending", error, serverEnd);
  });
}

void RawSocket::Receive(ReceiveCallback callback) {
  // The lambda's share of the buffer keeps the array alive while the receive is pending, even if
  // this object goes first.
  auto received = [this, buffer = buffer_, callback = std::move(callback)](std::error_code error, size_t count) {
    // After `Close` the reader hears nothing more, not even an empty receive.
    if (isClosed_) return;
    const std::optional<Log::Hold> hold = HoldFor(logThrough_);
    LogFailure("receiving", error, serverEnd_);
    hooks_.Received(count);
    callback(Bytes::Attach(*buffer, static_cast<int>(count)));
  };
  socket_->Receive(*buffer_, Guarded(weak_from_this(), std::move(received)));
}

void RawSocket::Close() {
  // Set first, so that a receive which the closing ends already finds it.
  isClosed_ = true;
  socket_->Close();
}

void RawSocket::Hook(TrafficObserver preSend, TrafficObserver preReceive) {
  hooks_.Set(std::move(preSend), std::move(preReceive));
}

}  // namespace quillmoor::wire
