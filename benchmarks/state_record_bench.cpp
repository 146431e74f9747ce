/*
 * Times the whole way of one state change: encoded as a push message, framed as a package, read by
 * a transporter and decoded into a record again. Travel sets up both ends and does the work; the
 * two benchmarks differ only in the cipher settings they hand it. The record to send is made once,
 * while each decoded one is released as soon as it arrives.
 */
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/codec/message_protocol.hpp"
#include "net/codec/state_records.hpp"
#include "net/replication_routes.hpp"
#include "net/transport/transporter.hpp"
#include "support/allocations.hpp"
#include "support/sample_protos.hpp"

namespace quillmoor::wire {
namespace {

/// A state change with its pose and one argument.
std::shared_ptr<Proto::OnCharStageChage> TypicalRecord() {
  const auto state = Proto::RemoteCharState::Alloc();
  state->SetState(12);
  state->SetPosX(192);
  state->SetPosY(-38);
  state->SetPosZ(1280);
  state->SetEulerAngleY(46078);
  Proto::ParamInfo& argument = *state->StartArgs().emplace_back(Proto::ParamInfo::Alloc());
  argument.SetName("skillID");
  argument.SetIValue(1001);

  auto change = Proto::OnCharStageChage::Alloc();
  change->SetCharID(1 << 30);
  change->SetState(state);
  change->SetUid(1);
  return change;
}

/// Encodes and frames a record, then reads the package back into a pooled record.
void Travel(benchmark::State& state, const CipherSettings& cipher) {
  constexpr std::string_view route = ReplicationRoutes::kOnCharStateChange;
  Log::SetFilter(LogLevel::Warning);
  UseSampleProtos();
  StaticTypes::Register<Proto::OnCharStageChage>(route);
  // The sender takes the definitions reversed and the receiver takes them as they are, so the two
  // ends stand opposite each other, as the sides of a connection do.
  MessageProtocol sender(cipher, ProtoManager::Protos().Reversed());
  MessageProtocol receiver(cipher, ProtoManager::Protos());
  // Runs for a package that the reader has put together, and undoes both layers: first the
  // package, then the message in its body.
  const auto deliver = [&](const Bytes& package) {
    receiver.decode(PackageProtocol::decode(package).body).data.As<Proto::OnCharStageChage&>().Release();
  };
  Transporter reader(nullptr, deliver, nullptr);

  const auto record = TypicalRecord();
  // The body is wrapped once, when the lambda is made, so the timed runs do not include it.
  const auto travel = [&, body = Value(record)] {
    const BufferFrame frame;
    reader.processBytes(
        PackageProtocol::encode(PackageType::PKG_DATA, sender.encode(route, MessageType::MSG_PUSH, body)));
  };
  for (auto _ : state) travel();

  // Counted after the timed runs, so first-time allocations are already behind it.
  state.counters["allocations"] = static_cast<double>(CountAllocations(travel));
  record->Release();
}

void StateRecord(benchmark::State& state) { Travel(state, {}); }
BENCHMARK(StateRecord);

void StateRecordEnciphered(benchmark::State& state) { Travel(state, {"benchmark", "rc4"}); }
BENCHMARK(StateRecordEnciphered);

}  // namespace
}  // namespace quillmoor::wire
