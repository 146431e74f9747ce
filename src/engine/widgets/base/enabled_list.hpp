#pragma once

#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

/// The enabled components of one class, oldest first. The class joins and leaves from its hooks.
template <class T>
class EnabledList {
 public:
  static std::vector<Ref<T>>& Items() {
    static std::vector<Ref<T>> items;
    return items;
  }

  static void Join(T& component) { Items().emplace_back(component); }
  static void Leave(T& component) { std::erase(Items(), Ref<T>(component)); }
};

}  // namespace engine
