#pragma once

#include <memory>

#include "engine/scene/task.hpp"

namespace engine {

/// A load under way. A task awaits the shared pointer and then reads the result, which is none after a failure.
template <class T>
class LoadRequest : public AsyncOperation {
 public:
  T result = {};
};

template <class T>
using LoadRequestPtr = std::shared_ptr<LoadRequest<T>>;

/// Completes asynchronous loads at the start of later frames, in the order in which they were asked for.
class Loading {
 public:
  /// Calls `step` in each frame from the next one on until it returns true, and then completes the operation.
  static void Enqueue(std::shared_ptr<AsyncOperation> operation, Delegate<bool()> step);

  /// In lockstep, the default, every load ends in the next frame however long that takes, so that a run with a fixed
  /// step repeats exactly. Otherwise loads get a few milliseconds of each frame.
  static bool IsLockstep();
  static void SetLockstep(bool lockstep);
};

}  // namespace engine
