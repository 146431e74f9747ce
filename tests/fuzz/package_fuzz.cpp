// Whatever a server sends, the package reader with the message and body codecs behind it must not crash or hang.

#include "devserver/configuration.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/transport/transporter.hpp"
#include "support/sample_protos.hpp"

namespace quillmoor::wire {
namespace {

void Read(ByteView stream, size_t chunkSize, const CipherSettings& cipher) {
  static const ProtoSet protos = devserver::LoadProtos(SampleConfig());
  const BufferFrame frame;
  MessageProtocol codec(cipher, protos);
  codec.encode("room.roomHandler.join", 1, MessageType::MSG_REQUEST, {});

  // The manager prints every body that it is given.
  const auto process = [&](const Bytes& package) { ToJson(codec.decode(PackageProtocol::decode(package).body).data); };
  Transporter reader(nullptr, process, nullptr);
  for (ByteView rest = stream; !rest.empty();) {
    const ByteView chunk = rest.first(std::min(chunkSize, rest.size()));
    reader.processBytes(chunk);
    rest = rest.subspan(chunk.size());
  }
}

}  // namespace
}  // namespace quillmoor::wire

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillmoor::wire;
  if (size == 0) return 0;
  engine::Log::SetConsoleOutput(false);
  const ByteView input(data + 1, size - 1);
  Read(input, size_t{data[0]} + 1, {"key", "rc4"});

  // Random bytes seldom have the right length in front, so the input is also taken as one message.
  const BufferFrame frame;
  Read(PackageProtocol::encode(PackageType::PKG_DATA, input), size_t{data[0]} + 1, {});
  return 0;
}
