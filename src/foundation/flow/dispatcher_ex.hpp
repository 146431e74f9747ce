#pragma once

#include <source_location>

#include "engine/core/delegate.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Hands work from any thread to the main thread. The queue belongs to the process and outlives a restart; the
/// component only drains it, twice a frame.
class DispatcherEx : public Component {
 public:
  /// Any thread. The action runs, and is destroyed, on the main thread at the next drain. Move in whatever must not be
  /// released on the calling thread, such as script functions.
  static void RunOnMainThread(Delegate<void()> action, std::source_location origin = std::source_location::current());

  /// Runs, in order, what was queued before this call. An action that throws is logged and ends the drain; those
  /// behind it run at the drain after the next.
  static void ProcessQueue();

  /// For benchmarks that must repeat. While held, a drain runs only what was queued before the last `Release`, so
  /// that work from other threads, such as a server's answers, comes in at the frame that the caller chooses whatever
  /// the threads' timing. Letting go releases what waits.
  static void Hold(bool held);
  static void Release();

  void Tick() override { ProcessQueue(); }
  void LateTick() override { ProcessQueue(); }
};

}  // namespace quillmoor
