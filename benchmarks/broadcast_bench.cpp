/*
 * Times one event sent to a single listener, through Messenger and through a plain map from names
 * to functions as a yardstick. Both benchmarks first add the same sixty unrelated events, so
 * neither looks its event up in a nearly empty table, and both end in the same member function,
 * whose sum shows that the calls were made.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "support/allocations.hpp"

namespace quillmoor {
namespace {

struct Listener : Tracked {
  void OnTriggerEnter(int triggerID) { sum += triggerID; }

  std::int64_t sum = 0;
};

/// About as many events as have listeners in a battle.
constexpr int kOtherEvents = 60;

void Broadcast(benchmark::State& state) {
  Listener listener;
  for (int i = 0; i < kOtherEvents; ++i) Messenger::AddListener("OnOtherEvent" + std::to_string(i), [] {});
  Messenger::AddListener(MessengerEvents::ON_TRIGGER_ENTER, &listener, &Listener::OnTriggerEnter);

  const auto broadcast = [] { Messenger::Broadcast(MessengerEvents::ON_TRIGGER_ENTER, 1); };
  for (auto _ : state) broadcast();

  // Counted after the timed loop, so that the counting adds nothing to the measured time.
  state.counters["allocations"] = static_cast<double>(CountAllocations(broadcast));
  benchmark::DoNotOptimize(listener.sum);
  Messenger::Cleanup();
}
BENCHMARK(Broadcast);

void BroadcastByHand(benchmark::State& state) {
  Listener listener;
  std::unordered_map<std::string, std::function<void(int)>> table;
  for (int i = 0; i < kOtherEvents; ++i) table["OnOtherEvent" + std::to_string(i)] = [](int) {};
  // Built once out here, so that the loop times the lookup and the call, not the making of a
  // string.
  const std::string name = MessengerEvents::ON_TRIGGER_ENTER;
  table[name] = [&listener](int triggerID) { listener.OnTriggerEnter(triggerID); };

  for (auto _ : state) table.find(name)->second(1);

  benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BroadcastByHand);

}  // namespace
}  // namespace quillmoor
