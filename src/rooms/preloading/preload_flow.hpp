#pragma once

#include "foundation/flow/async.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

/// Runs `preload(item, done)` on a copy of each item, ten at a time. No item can fail.
template <class Items, class Preload>
void PreloadEach(const Items& items, Preload preload, Delegate<void()> onCompleted) {
  constexpr int kMaxInFlight = 10;
  const auto step = [preload](const auto& item, Async::Done done) { preload(item, [done] { done({}); }); };
  Async::Parallel(items, step, [onCompleted](const Value&) { CommonExtern::SafeCall(onCompleted); }, kMaxInFlight);
}

}  // namespace quillmoor
