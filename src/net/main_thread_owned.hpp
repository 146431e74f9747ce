#pragma once

#include <memory>
#include <thread>

#include "foundation/flow/dispatcher_ex.hpp"

namespace quillmoor {

/// Call it on the main thread. Network threads may copy and drop the result; whichever lets go last, the value is
/// destroyed on the main thread, as anything that holds a script function must be.
template <class T>
std::shared_ptr<const T> MainThreadOwned(T value) {
  const auto destroy = [mainThread = std::this_thread::get_id()](const T* owned) {
    std::shared_ptr<const T> last(owned);
    if (std::this_thread::get_id() != mainThread) DispatcherEx::RunOnMainThread([last = std::move(last)] {});
  };
  return {new T(std::move(value)), destroy};
}

}  // namespace quillmoor
