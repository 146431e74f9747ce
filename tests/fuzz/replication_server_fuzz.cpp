// Whatever reaches the in-app server's socket, nothing may escape from its update, and nothing is worse than a warning:
// what a client sends is never the server's own fault.

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/server/wire_replication_server.hpp"
#include "net/transport/package_protocol.hpp"
#include "support/sample_protos.hpp"

namespace quillmoor::wire {
namespace {

std::shared_ptr<DatagramSocket> LoopbackSocket() {
  auto socket = std::make_shared<DatagramSocket>();
  socket->Bind(Endpoint::Loopback(0));
  return socket;
}

void Attack(ByteView input) {
  static const auto socket = LoopbackSocket();
  static const auto clients = LoopbackSocket();

  // Only the base is started, so that this thread drives the server and every run is repeatable.
  WireReplicationServer server(socket, false, 0, {});
  server.WireServer::Start();
  server.CreateRoom("room", std::array{1, 2});
  const auto receive = [&](ByteView datagram) {
    server.serverSocket()->Receive(datagram, Endpoint::Loopback(clients->LocalPort()));
  };

  // Random bytes seldom get past KCP, so a logged-in player also sends the input as a package and as an upload.
  const BufferFrame frame;
  MessageProtocol codec({}, ProtoManager::Protos());
  Encoder upload(input.size());
  upload.encodeBytes(
      codec.encode(ReplicationRoutes::kUploadCharState, MessageType::MSG_PUSH, NewJsonObject({{"uid", 1}})));
  upload.encodeBytes(input);
  const Bytes login = codec.encode(ReplicationRoutes::kLogin, MessageType::MSG_PUSH, NewJsonObject({{"uid", 1}}));

  Kcp player(KcpChannel::kConversation, {.mtu = KcpChannel::kClientMtu}, receive);
  for (const Bytes& message : {login, std::move(upload).Finish(), MemoryPool::Instance().Copy(input)}) {
    if (!player.Send(PackageProtocol::encode(PackageType::PKG_DATA, message))) return;
  }
  player.Update(0);
  receive(input);
  server.Update();
}

}  // namespace
}  // namespace quillmoor::wire

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleOutput(false);
  static const engine::Log::Listener noErrors([](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning || level == engine::LogLevel::Log) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
  });
  quillmoor::UseSampleProtos();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillmoor::wire::Attack({data, size});
  return 0;
}
