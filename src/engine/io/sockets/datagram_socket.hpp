#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <system_error>

#include "engine/io/sockets/endpoint.hpp"

namespace engine {

/// A UDP socket, usable from any thread. Failures are thrown as `std::system_error`.
class DatagramSocket {
 public:
  explicit DatagramSocket(AddressFamily family = AddressFamily::IPv4);
  ~DatagramSocket();
  DatagramSocket(const DatagramSocket&) = delete;
  DatagramSocket& operator=(const DatagramSocket&) = delete;

  void Bind(const Endpoint& local);
  /// Never blocks. Returns the number of bytes sent.
  size_t SendTo(std::span<const uint8_t> datagram, const Endpoint& remote);
  /// Ends every receiver. Closing twice is harmless.
  void Close();

  bool IsOpen() const;
  /// 0 until the socket is bound or has sent something.
  int LocalPort() const;

 private:
  friend class DatagramReceiver;
  struct State;
  std::shared_ptr<State> state_;
};

/// Takes datagrams from a socket, on the I/O thread, for as long as it exists. Destroying it leaves the socket open and
/// its unread datagrams in place, so that a socket can change owners.
class DatagramReceiver {
 public:
  /// The bytes are valid only during the call.
  using Handler = std::function<void(std::span<const uint8_t> datagram, const Endpoint& sender)>;
  /// Receiving goes on after an error, unless the socket has become unusable.
  using ErrorHandler = std::function<void(std::error_code)>;

  /// Datagrams longer than `bufferSize` are cut.
  DatagramReceiver(DatagramSocket& socket, size_t bufferSize, Handler onDatagram, ErrorHandler onError);
  /// Waits for a handler that is running on another thread, so handlers may refer to the receiver's owner.
  ~DatagramReceiver();
  DatagramReceiver(const DatagramReceiver&) = delete;
  DatagramReceiver& operator=(const DatagramReceiver&) = delete;

 private:
  struct Loop;
  std::shared_ptr<Loop> loop_;
};

}  // namespace engine
