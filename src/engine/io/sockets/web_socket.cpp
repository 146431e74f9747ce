/*
 * Runs a WebSocket client on Beast over plain TCP. The public methods just post to the I/O thread,
 * where the session does all the work, so it needs no lock. Connecting goes through parsing,
 * resolving, the TCP connect and the handshake, each step started by the completion of the one
 * before. After that a read loop and a write queue run side by side. Every ending, wanted or not,
 * goes through `Finish`, which reports it once.
 */
#include "engine/io/sockets/web_socket.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <optional>

#include "engine/io/private/io_thread.hpp"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;

struct Address {
  std::string authority;
  std::string host;
  std::string port = "80";
  std::string target = "/";
};

std::optional<Address> ParseUrl(std::string_view url) {
  constexpr std::string_view kScheme = "ws://";
  const auto isBlankOrControl = [](unsigned char c) { return c <= ' '; };
  // Blanks and line breaks are refused because the target and authority go into the text of the
  // handshake request.
  if (!url.starts_with(kScheme) || std::ranges::any_of(url, isBlankOrControl)) return std::nullopt;
  url.remove_prefix(kScheme.size());

  Address address;
  std::string_view host = url.substr(0, url.find('/'));
  address.authority = host;
  if (host.size() < url.size()) address.target = url.substr(host.size());
  // The last colon starts the port, unless the text ends in ']': then it belongs to a bare IPv6
  // address such as "[::1]", which keeps port 80.
  if (const size_t colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
    address.port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  address.host = host;
  return host.empty() ? std::nullopt : std::optional(address);
}

}  // namespace

/// Everything here runs on the I/O thread.
class WebSocket::Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(Handlers handlers) : handlers_(std::move(handlers)) {}

  void Connect(std::string_view url) {
    const auto address = ParseUrl(url);
    if (!address) return Finish("Not a WebSocket address: " + std::string(url));
    address_ = *address;
    resolver_.async_resolve(address_.host, address_.port, Then(&Session::OnResolved));
  }

  void Send(std::string text) {
    // Text that comes after `Close` or after the end is dropped without a report. Before the
    // handshake it just waits in the queue.
    if (finished_ || closing_) return;
    outgoing_.push_back(std::move(text));
    WriteNext();
  }

  void Close() {
    closing_ = true;
    // Before the connection is open there is nothing to close politely, so the session ends at
    // once and queued messages are lost.
    open_ ? WriteNext() : Finish({});
  }

 private:
  /// A completion that goes on with `next`, unless the operation failed or the session is over.
  template <class... Results>
  std::function<void(error_code, Results...)> Then(void (Session::*next)(Results...)) {
    // `self` keeps the session alive while an operation is pending. The second test also stops
    // completions that succeeded after something else had ended the session.
    return [self = shared_from_this(), next](error_code error, Results... results) {
      if (error) self->Finish(error == websocket::error::closed ? "" : error.message());
      if (!self->finished_) (*self.*next)(std::move(results)...);
    };
  }

  void OnResolved(tcp::resolver::results_type endpoints) {
    asio::async_connect(stream_.next_layer(), endpoints, Then(&Session::OnConnected));
  }

  void OnConnected(tcp::endpoint) {
    stream_.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
    stream_.async_handshake(address_.authority, address_.target, Then(&Session::OnOpened));
  }

  void OnOpened() {
    open_ = true;
    stream_.async_read(incoming_, Then(&Session::OnRead));
    WriteNext();
  }

  void OnRead(size_t size) {
    // Messages that are not text are skipped. The view points into `incoming_`, so it is valid
    // just during the call.
    if (stream_.got_text()) handlers_.message({static_cast<const char*>(incoming_.data().data()), size});
    incoming_.clear();
    stream_.async_read(incoming_, Then(&Session::OnRead));
  }

  void WriteNext() {
    // Beast allows one write at a time, and `writing_` guards that. After `Send` twice and then
    // `Close`, both messages go out one by one, and the close frame follows when the queue is
    // empty.
    if (!open_ || writing_ || finished_) return;
    writing_ = !outgoing_.empty() || closing_;
    if (!outgoing_.empty()) {
      stream_.async_write(asio::buffer(outgoing_.front()), Then(&Session::OnWritten));
    } else if (closing_) {
      stream_.async_close(websocket::close_code::normal, Then(&Session::OnClosed));
    }
  }

  void OnWritten(size_t) {
    // The write was reading from this string, so it could not be removed earlier. Adding to the
    // back of a deque leaves it in place.
    outgoing_.pop_front();
    writing_ = false;
    WriteNext();
  }

  void OnClosed() { Finish({}); }

  void Finish(std::string_view error) {
    // Closing the socket makes pending operations fail, and those failures land here again. The
    // flag, set first, keeps them from being reported.
    if (std::exchange(finished_, true)) return;
    error_code ignored;
    resolver_.cancel();
    stream_.next_layer().close(ignored);
    // Once the owner has asked to close, whatever error ends the connection counts as orderly.
    handlers_.closed(closing_ ? std::string_view() : error);
  }

  Handlers handlers_;
  Address address_;
  tcp::resolver resolver_{io::SocketContext()};
  // The `false` leaves out support for message compression.
  websocket::stream<tcp::socket, false> stream_{io::SocketContext()};
  boost::beast::flat_buffer incoming_;
  std::deque<std::string> outgoing_;
  bool open_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

WebSocket::WebSocket(Handlers handlers) : session_(std::make_shared<Session>(std::move(handlers))) {}

// The posted call holds the session, so messages already queued on an open connection can still
// leave.
WebSocket::~WebSocket() { Close(); }

void WebSocket::Connect(std::string url) {
  asio::post(io::SocketContext(), [session = session_, url = std::move(url)] { session->Connect(url); });
}

void WebSocket::Send(std::string text) {
  asio::post(io::SocketContext(),
             [session = session_, text = std::move(text)]() mutable { session->Send(std::move(text)); });
}

void WebSocket::Close() {
  asio::post(io::SocketContext(), [session = session_] { session->Close(); });
}

}  // namespace engine
