#pragma once

#include <cstddef>
#include <ranges>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

/// Chains work that finishes later on the main thread. Each step is handed a callback, which it calls once: `done({})`
/// for success, any other value for an error. The first error ends the flow; steps already running go on unheard.
/// When a step finishes before it returns, the next one starts after that return, so a long run needs no deep stack.
namespace quillmoor::Async {

using Done = Delegate<void(const Value& error)>;
using Function = Delegate<void(Done done)>;

template <class T>
using ElementStep = Delegate<void(const T& element, Done done)>;

/// A callback that passes on only its first call. Later ones log "Duplicated call!" unless `noLog` is set.
Done BuildSafeCallback(Done cb, bool noLog);

/// Runs `step` for the indices 0 to `count` - 1, in order, with at most `maxParallel` (at least 1) in flight.
void ParallelFor(std::size_t count, Delegate<void(std::size_t index, Done done)> step, Done onFinished,
                 int maxParallel);

/// Runs `step` on a copy of each element, with at most `maxParallel` in flight. `onFinished` may be empty.
template <std::ranges::common_range Elements>
void Parallel(const Elements& elements, ElementStep<std::ranges::range_value_t<Elements>> step, Done onFinished,
              int maxParallel) {
  std::vector<std::ranges::range_value_t<Elements>> copies(elements.begin(), elements.end());
  const std::size_t count = step ? copies.size() : 0;
  auto stepAt = [copies = std::move(copies), step = std::move(step)](std::size_t index, Done done) {
    step(copies[index], std::move(done));
  };
  ParallelFor(count, std::move(stepAt), std::move(onFinished), maxParallel);
}

/// Runs `step` on one element after the other.
template <std::ranges::common_range Elements>
void Waterfall(const Elements& elements, ElementStep<std::ranges::range_value_t<Elements>> step, Done onFinished) {
  Parallel(elements, std::move(step), std::move(onFinished), 1);
}

void Parallel(const std::vector<Function>& functions, Done onFinished, int maxParallel);
void Waterfall(const std::vector<Function>& functions, Done onFinished);

}  // namespace quillmoor::Async
