#include <benchmark/benchmark.h>

#include <vector>

#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {
namespace {

/// A copy of a small datagram taken from the pool and given back, while `state.range(0)` buffers of its size are held
/// elsewhere: as a server holds the datagrams that wait for its peers' next update under a flood.
void PooledBuffer(benchmark::State& state) {
  constexpr size_t kDatagram = 100;
  MemoryPool& pool = MemoryPool::Instance();
  std::vector<Bytes> held(static_cast<size_t>(state.range(0)));
  for (Bytes& bytes : held) bytes = pool.Alloc(kDatagram);

  for (auto _ : state) {
    const Bytes bytes = pool.Alloc(kDatagram);
    benchmark::DoNotOptimize(bytes.Buffer().data());
    pool.Free(bytes);
  }
  for (const Bytes& bytes : held) pool.Free(bytes);
}
BENCHMARK(PooledBuffer)->Arg(0)->Arg(1'000)->Arg(10'000)->Arg(100'000);

}  // namespace
}  // namespace quillmoor::wire
