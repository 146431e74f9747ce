// Any bytes either give a record that encodes steadily or give none, and every pooled record comes back.

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "foundation/pools/checked_object_pool.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/codec/protobuf.hpp"
#include "net/codec/state_records.hpp"

namespace quillmoor::wire {
namespace {

/// The body as it encodes again, or nothing when it is malformed.
Bytes Rewrite(ByteView body) {
  static const Protobuf codec({}, {});
  const Value record = codec.decode("state", body);
  const Bytes bytes = codec.encode("state", record);
  ReleaseIfRecord(record);
  return bytes;
}

int RecordsMade() {
  return CheckedObjectPool<Proto::OnCharStageChage>::Instance().poolMiss +
         CheckedObjectPool<Proto::RemoteCharState>::Instance().poolMiss +
         CheckedObjectPool<Proto::ParamInfo>::Instance().poolMiss;
}

}  // namespace
}  // namespace quillmoor::wire

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillmoor::wire;
  engine::Log::SetConsoleOutput(false);
  StaticTypes::Register<quillmoor::Proto::OnCharStageChage>("state");
  const BufferFrame frame;

  // The first pass drops unknown fields, which can leave a nested record empty; the second turns that into null.
  const Bytes settled = Rewrite(Rewrite({data, size}));
  if (!std::ranges::equal(settled.Span(), Rewrite(settled).Span())) std::abort();

  const int made = RecordsMade();
  Rewrite({data, size});
  if (RecordsMade() != made) std::abort();
  return 0;
}
