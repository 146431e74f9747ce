/*
 * Implements a TCP connection and a listener on Asio. Each public object holds a shared state that
 * its pending handlers also hold, so an operation can finish after the object is gone. A mutex
 * guards that state, since handlers run on the I/O thread while calls may come from other threads.
 * Sends pass through a queue that is written as far as the system allows, and the remainder waits
 * until the socket is writable. The listener accepts straight into a fresh connection state, wraps
 * it in a socket and hands it to its handler.
 */
#include "engine/io/sockets/stream_socket.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/io/private/io_thread.hpp"
#include "engine/io/private/socket_support.hpp"

namespace engine {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

struct StreamSocket::State : std::enable_shared_from_this<State> {
  struct Write {
    // The part not yet written. It points into the caller's memory, which must stay valid until
    // `done` runs.
    std::span<const uint8_t> rest;
    Completion done;
  };

  // All of these run under `mutex`.

  void BecomeConnected() {
    // Without non-blocking mode `Flush` would wait inside `write_some` while holding the mutex,
    // instead of getting `would_block`. `no_delay` keeps small sends from being held back to be
    // joined with later ones.
    error_code ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    connected = true;
  }

  void RequireConnected() const {
    if (!connected) io::ThrowIfFailed(asio::error::not_connected);
  }

  /// Writes as much of the queue as the system takes now, so that what was sent just before a `Close` still leaves.
  void Flush() {
    // If the system takes 6000 of 10000 bytes, `rest` keeps 4000 and the loop tries again. On
    // `would_block` the write stays at the front, so later sends cannot overtake it.
    while (!writes.empty()) {
      auto& rest = writes.front().rest;
      error_code error;
      const size_t written = socket.write_some(asio::buffer(rest.data(), rest.size()), error);
      rest = rest.subspan(written);
      waitingBytes -= written;
      if (error == asio::error::would_block) return FlushWhenWritable();
      if (error) return FailWrites(error);
      if (rest.empty()) FinishWrite({});
    }
  }

  void FlushWhenWritable() {
    // The wait's own error is ignored: a broken socket shows it again in `write_some`, and after
    // `Close` the queue is empty, so `Flush` does nothing.
    socket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](const error_code&) {
      const std::scoped_lock lock(self->mutex);
      self->Flush();
    });
  }

  void FinishWrite(std::error_code result) {
    // Nothing is left of a finished write, but a failed one may still have bytes counted, and they
    // must go with it. The callback is posted so that it runs without the mutex and may call
    // `Send` or `Close` itself.
    waitingBytes -= writes.front().rest.size();
    asio::post(socket.get_executor(), [done = std::move(writes.front().done), result] {
      if (done) done(result);
    });
    writes.pop_front();
  }

  void FailWrites(const error_code& error) {
    // Runs even for an empty queue, so `Close` relies on it to mark an idle connection as ended.
    connected = false;
    while (!writes.empty()) FinishWrite(io::ToStd(error));
  }

  std::mutex mutex;
  tcp::socket socket{io::SocketContext()};
  std::deque<Write> writes;
  size_t waitingBytes = 0;  ///< Of `writes`.
  bool connected = false;
};

StreamSocket::StreamSocket(AddressFamily family) : state_(std::make_shared<State>()) {
  error_code error;
  state_->socket.open(io::ProtocolOf<tcp>(family), error);
  io::KeepFromChildren(state_->socket, error);
  io::ThrowIfFailed(error);
}

// Takes over a state whose socket the listener has already connected.
StreamSocket::StreamSocket(std::shared_ptr<State> state) : state_(std::move(state)) {}

StreamSocket::~StreamSocket() { Close(); }

void StreamSocket::Connect(const Endpoint& remote, Completion done) {
  const auto state = state_;
  const std::scoped_lock lock(state->mutex);
  // The constructor opened the socket, so a closed one means that `Close` came first. Asio would
  // otherwise quietly open it again.
  if (!state->socket.is_open()) io::ThrowIfFailed(asio::error::bad_descriptor);
  state->socket.async_connect(io::ToAsio<tcp>(remote), [state, done = std::move(done)](error_code error) {
    {
      const std::scoped_lock completionLock(state->mutex);
      // `Close` may slip in after the connect succeeded but before this handler got the lock. The
      // success must not mark a closed socket as connected.
      if (!state->socket.is_open()) error = asio::error::operation_aborted;
      if (!error) state->BecomeConnected();
    }
    // Called after the lock is released, so that the callback can use the socket.
    done(io::ToStd(error));
  });
}

void StreamSocket::Send(std::span<const uint8_t> bytes, Completion done) {
  const std::scoped_lock lock(state_->mutex);
  state_->RequireConnected();
  state_->writes.push_back({bytes, std::move(done)});
  state_->waitingBytes += bytes.size();
  // A longer queue means that an earlier write is waiting for the socket, and its wait will reach
  // this one too. Flushing here as well would arm a second wait.
  if (state_->writes.size() == 1) state_->Flush();
}

// The buffer must not be empty: a read of no bytes succeeds with a count of 0, which looks like a
// closed peer.
void StreamSocket::Receive(std::span<uint8_t> buffer, ReceiveCompletion done) {
  const std::scoped_lock lock(state_->mutex);
  state_->RequireConnected();
  state_->socket.async_read_some(asio::buffer(buffer.data(), buffer.size()),
                                 [state = state_, done = std::move(done)](error_code error, size_t count) {
                                   // The peer may have ended just its own direction, so
                                   // `connected` stays true and `Send` is still allowed.
                                   if (error == asio::error::eof) error.clear();
                                   if (error) {
                                     const std::scoped_lock completionLock(state->mutex);
                                     state->connected = false;
                                   }
                                   done(io::ToStd(error), count);
                                 });
}

void StreamSocket::Close() {
  const std::scoped_lock lock(state_->mutex);
  error_code ignored;
  state_->socket.shutdown(tcp::socket::shutdown_both, ignored);
  state_->socket.close(ignored);
  // Closing cancels Asio's own operations, but queued writes are not among them and have to be
  // completed here.
  state_->FailWrites(asio::error::operation_aborted);
}

bool StreamSocket::Connected() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->connected;
}

StreamSocket::Backlog StreamSocket::Waiting() const {
  const std::scoped_lock lock(state_->mutex);
  // A partly written send still counts as one, with its remaining bytes.
  return {.sends = state_->writes.size(), .bytes = state_->waitingBytes};
}

int StreamSocket::LocalPort() const {
  const std::scoped_lock lock(state_->mutex);
  error_code error;
  const tcp::endpoint local = state_->socket.local_endpoint(error);
  io::ThrowIfFailed(error);
  return local.port();
}

struct StreamListener::Loop : std::enable_shared_from_this<Loop> {
  static constexpr auto kRetryDelay = std::chrono::milliseconds(100);

  void Accept() {
    auto peer = std::make_shared<StreamSocket::State>();
    acceptor.async_accept(peer->socket, [self = shared_from_this(), peer](const error_code& error) {
      // Held while `onConnection` runs, which is what makes the listener's destructor wait for it.
      const std::scoped_lock lock(self->mutex);
      if (!self->acceptor.is_open()) return;
      if (error) return self->AcceptLater(error);
      if (std::exchange(self->failing, false)) Log::Info("Accepting connections again");
      error_code inherited;
      io::KeepFromChildren(peer->socket, inherited);

      // The next accept is started before the handler runs, so a handler that destroys the
      // listener cancels it along with the acceptor. `peer` needs no lock yet, since no other
      // thread knows it.
      self->Accept();
      peer->BecomeConnected();
      self->onConnection(std::shared_ptr<StreamSocket>(new StreamSocket(peer)));
    });
  }

  /// A process out of descriptors or memory, or a connection that broke in the queue, is no reason to stop: what
  /// the system could not hand over waits in its queue. Only closing the listener ends it.
  void AcceptLater(const error_code& error) {
    // Five failures in a row followed by a connection give one warning and one "again" message.
    if (!std::exchange(failing, true)) {
      Log::Warning("Cannot accept connections for now, trying again: {0}", error.message());
    }
    // The connection that could not be accepted may still be queued, so an immediate retry could
    // fail at once and spin.
    retry.expires_after(kRetryDelay);
    retry.async_wait([self = shared_from_this()](const error_code&) {
      const std::scoped_lock lock(self->mutex);
      if (self->acceptor.is_open()) self->Accept();
    });
  }

  std::recursive_mutex mutex;  ///< Recursive, since the handler may destroy its own listener.
  tcp::acceptor acceptor{io::SocketContext()};
  asio::steady_timer retry{io::SocketContext()};
  bool failing = false;  ///< Since the last error, which was logged, no connection came through.
  Handler onConnection;
};

StreamListener::StreamListener(const Endpoint& local, Handler onConnection) : loop_(std::make_shared<Loop>()) {
  // Keeps a connection that arrives during construction from reaching the handler before setup is
  // complete.
  const std::scoped_lock lock(loop_->mutex);
  auto& acceptor = loop_->acceptor;
  error_code error;
  acceptor.open(io::ProtocolOf<tcp>(local.family), error);
  io::KeepFromChildren(acceptor, error);
  // Lets a restarted process bind the port while old connections on it are still timing out.
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(io::ToAsio<tcp>(local), error);
  if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
  io::ThrowIfFailed(error);

  // Read back from the system, since `local` may have asked for port 0.
  port_ = acceptor.local_endpoint().port();
  loop_->onConnection = std::move(onConnection);
  loop_->Accept();
}

StreamListener::~StreamListener() {
  const std::scoped_lock lock(loop_->mutex);
  error_code ignored;
  loop_->acceptor.close(ignored);
  // The pending wait holds the loop, so cancelling releases it without waiting out the delay.
  loop_->retry.cancel();
}

}  // namespace engine
