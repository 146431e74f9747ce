/*
 * Wraps a UDP socket for use from several threads and feeds its datagrams to handlers on the I/O
 * thread. Socket and receivers share one `State`, so a receiver's loop can outlast the
 * `DatagramSocket` object. Each loop alternates between waiting for readability and reading one
 * datagram. Where both locks are needed, `handlerMutex` is taken before the socket's mutex.
 */
#include "engine/io/sockets/datagram_socket.hpp"

#include <boost/asio/ip/udp.hpp>
#include <mutex>
#include <vector>

#include "engine/io/private/io_thread.hpp"
#include "engine/io/private/socket_support.hpp"

namespace engine {

namespace asio = boost::asio;
using asio::ip::udp;
using boost::system::error_code;

struct DatagramSocket::State {
  std::mutex mutex;
  udp::socket socket{io::SocketContext()};
};

DatagramSocket::DatagramSocket(AddressFamily family) : state_(std::make_shared<State>()) {
  error_code error;
  state_->socket.open(io::ProtocolOf<udp>(family), error);
  io::KeepFromChildren(state_->socket, error);
  // Reads and sends happen with the mutex held, so neither may block: a full send buffer makes
  // `SendTo` throw instead.
  if (!error) state_->socket.non_blocking(true, error);
  io::ThrowIfFailed(error);
}

DatagramSocket::~DatagramSocket() { Close(); }

void DatagramSocket::Bind(const Endpoint& local) {
  const std::scoped_lock lock(state_->mutex);
  error_code error;
  state_->socket.bind(io::ToAsio<udp>(local), error);
  io::ThrowIfFailed(error);
}

size_t DatagramSocket::SendTo(std::span<const uint8_t> datagram, const Endpoint& remote) {
  const std::scoped_lock lock(state_->mutex);
  error_code error;
  const size_t sent =
      state_->socket.send_to(asio::buffer(datagram.data(), datagram.size()), io::ToAsio<udp>(remote), 0, error);
  io::ThrowIfFailed(error);
  return sent;
}

void DatagramSocket::Close() {
  const std::scoped_lock lock(state_->mutex);
  error_code ignored;
  // Closing aborts the pending waits; each loop then finds the socket closed and does not wait
  // again.
  state_->socket.close(ignored);
}

bool DatagramSocket::IsOpen() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->socket.is_open();
}

int DatagramSocket::LocalPort() const {
  const std::scoped_lock lock(state_->mutex);
  error_code error;
  const udp::endpoint local = state_->socket.local_endpoint(error);
  io::ThrowIfFailed(error);
  return local.port();
}

/// Waits for the socket to become readable and only then reads. A pending read could not be withdrawn without the risk
/// of losing the datagram that it has just taken.
struct DatagramReceiver::Loop : std::enable_shared_from_this<Loop> {
  void Wait() {
    const std::scoped_lock lock(source->mutex);
    if (!source->socket.is_open()) return;
    // The captured pointer keeps the loop alive until the wait completes, even if its receiver has
    // gone.
    source->socket.async_wait(udp::socket::wait_read, [self = shared_from_this()](const error_code& error) {
      // A receiver that goes cancels the waits of all; the others find nothing to read and wait again.
      if (!error || error == asio::error::operation_aborted) self->ReadOne();
    });
  }

  void ReadOne() {
    const std::scoped_lock lock(handlerMutex);
    // A completion may already be queued when the receiver is destroyed, and cancelling cannot
    // call it back.
    if (stopped) return;

    udp::endpoint sender;
    error_code error;
    size_t size = 0;
    {
      const std::scoped_lock socketLock(source->mutex);
      if (!source->socket.is_open()) return;
      size = source->socket.receive_from(asio::buffer(buffer), sender, 0, error);
    }

    // Waiting again first keeps the loop alive when a handler throws.
    if (error != asio::error::bad_descriptor && error != asio::error::not_socket) Wait();
    if (!error) {
      // The next wait is already pending, but its read needs `handlerMutex`, so the buffer stays
      // untouched while the handler runs.
      onDatagram({buffer.data(), size}, io::FromAsio(sender));
    } else if (error != asio::error::would_block && onError) {
      onError(io::ToStd(error));
    }
  }

  std::shared_ptr<DatagramSocket::State> source;
  std::vector<uint8_t> buffer;
  Handler onDatagram;
  ErrorHandler onError;
  std::recursive_mutex handlerMutex;  ///< Recursive, since a handler may destroy its own receiver.
  bool stopped = false;
};

DatagramReceiver::DatagramReceiver(DatagramSocket& socket, size_t bufferSize, Handler onDatagram, ErrorHandler onError)
    : loop_(std::make_shared<Loop>()) {
  loop_->source = socket.state_;
  loop_->buffer.resize(bufferSize);
  loop_->onDatagram = std::move(onDatagram);
  loop_->onError = std::move(onError);
  // This comes last, because the I/O thread may call the handlers before the constructor returns.
  loop_->Wait();
}

DatagramReceiver::~DatagramReceiver() {
  // Taking this lock waits out a handler on another thread; the flag then keeps later completions
  // from calling one.
  const std::scoped_lock lock(loop_->handlerMutex);
  loop_->stopped = true;

  const std::scoped_lock socketLock(loop_->source->mutex);
  error_code ignored;
  // Without the cancel, a quiet socket would keep the loop, and all that its handlers captured,
  // alive until the next datagram.
  loop_->source->socket.cancel(ignored);
}

}  // namespace engine
