#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/type_name.hpp"

namespace quillmoor {

/// A record that can be kept in an ObjectPool: OnEnterPool resets it for its next user.
template <class T>
concept IPooledObject = std::default_initializable<T> && requires(T& object) { object.OnEnterPool(); };

/// A last-in, first-out store of spare records of one type, for the main thread. A claimed record that is never
/// released simply dies with its last holder.
template <class T>
class ObjectPool {
 public:
  /// The most recently released record, or a new one.
  static std::shared_ptr<T> Claim() {
    if (Spares().empty()) return std::make_shared<T>();
    std::shared_ptr<T> object = std::move(Spares().back());
    Spares().pop_back();
    return object;
  }

  /// Resets the record and keeps it for the next claim. A second release is logged and refused.
  static void Release(std::shared_ptr<T> object) {
    static_assert(IPooledObject<T>);
    if (!object) throw std::invalid_argument("Cannot release nothing to an object pool");
    if (std::ranges::find(Spares(), object) != Spares().end()) {
      Log::Error("The object [{0}] is released even though it is in the pool. Are you releasing it twice?",
                 TypeName(typeid(T)));
      return;
    }
    object->OnEnterPool();
    Spares().push_back(std::move(object));
  }

  /// Sees to it that at least `count` records are waiting.
  static void Warmup(int count) {
    if (count < 0) throw std::invalid_argument("Cannot warm an object pool up to a negative size");
    std::vector<std::shared_ptr<T>> claimed(count);
    std::ranges::generate(claimed, &Claim);
    for (auto& object : claimed) Release(std::move(object));
  }

  static void Clear() { Spares().clear(); }
  static int size() { return static_cast<int>(Spares().size()); }

 private:
  static std::vector<std::shared_ptr<T>>& Spares() {
    static std::vector<std::shared_ptr<T>> spares;
    return spares;
  }
};

}  // namespace quillmoor
