/*
 * Joins a UDP socket to a KCP channel. A message goes from Send into the channel, which passes its
 * datagrams to Output; a datagram that arrives goes through OnDatagram into the channel, which
 * gives whole messages to evHandler. Connect has to come before Send, because it creates the
 * channel, and update has to be called regularly to drive the channel and to notice a silent peer.
 */
#include "net/transport/udp_socket.hpp"

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/transport/socket_helper.hpp"

namespace quillmoor::wire {

void SendDatagram(DatagramSocket& socket, ByteView datagram, const Endpoint& remote, LogLevel failure) {
  try {
    if (socket.SendTo(datagram, remote) == 0)
      Log::Write(failure, "[Wire]udp client failed to send data:{0}", datagram.size());
  } catch (const std::system_error& error) {
    Log::Write(failure, "[Wire]Upd socket exception on sending, code: {0}, msg: {1}", error.code().value(),
               error.what());
  }
}

void LogReceiveError(std::error_code error) {
  Log::Error("[Wire]udp socket error on receiving, code: {0}, msg: {1}", error.value(), error.message());
}

UdpSocket::UdpSocket(std::shared_ptr<DatagramSocket> socket, WireSocket::ReceiveCallback handler)
    : evHandler(std::move(handler)), socket_(std::move(socket)) {
  if (socket_) return;
  // Bound at once, so that scripts can read its port before anything was sent.
  socket_ = SocketHelper::CreateSocket<DatagramSocket>();
  socket_->Bind(SocketHelper::IPAddressAny());
}

void UdpSocket::Connect(std::string_view host, int port, uint32_t conversation) {
  if (!socket_) ThrowNullReference();
  // The old receiver goes first, because its callback uses remote_ and channel_, which are
  // replaced below.
  receiver_.reset();
  remote_ = Endpoint::Parse(host, port);
  lost_ = false;
  const auto deliver = [this](const Bytes& message) {
    // The handler registers itself again while it runs.
    if (const auto handler = evHandler) handler(message);
  };
  channel_.emplace(conversation, KcpChannel::kClientMtu, std::bind_front(&UdpSocket::Output, this), deliver);
  // Comes after the channel, since OnDatagram uses channel_ without a check.
  receiver_.emplace(*socket_, KcpChannel::kDatagramBufferSize, std::bind_front(&UdpSocket::OnDatagram, this),
                    LogReceiveError);
}

void UdpSocket::Send(ByteView message) { channel_.value().Send(message); }

void UdpSocket::update(uint32_t now, KcpChannel::Clock::time_point steadyNow) {
  if (!channel_ || !channel_->Update(now, steadyNow)) return;
  if (socket_ && !lost_ && channel_->HasGoneQuiet(steadyNow, std::chrono::milliseconds(kLostAfter))) ReportLoss();
}

void UdpSocket::ReportLoss() {
  // Set before the handler runs: the handler may call Connect, which clears it for the new
  // conversation. Until then the loss is reported only once.
  lost_ = true;
  Log::Warning("[Wire]{0} has answered nothing for {1} s: the connection is lost", remote_, kLostAfter / 1000);
  if (const auto handler = evHandler) handler(Bytes::Empty);
}

std::shared_ptr<DatagramSocket> UdpSocket::Detach() {
  // The receiver was built on *socket_, so it ends before the socket is given away. Afterwards
  // socket_ is null, so Output drops its datagrams and Connect throws.
  receiver_.reset();
  return std::move(socket_);
}

void UdpSocket::Close() {
  if (const auto socket = Detach()) socket->Close();
}

void UdpSocket::OnDatagram(ByteView datagram, const Endpoint& sender) {
  // Counted before the sender is checked, so dropped datagrams count too.
  hooks.Received(datagram.size());
  if (sender == remote_) channel_->Push(MemoryPool::Instance().Copy(datagram));
}

void UdpSocket::Output(ByteView datagram) {
  if (!socket_) return;
  hooks.Sending(datagram.size());
  SendDatagram(*socket_, datagram, remote_);
}

}  // namespace quillmoor::wire
