#pragma once

#include <vector>

#include "engine/core/contain.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A list of components to call while the calls change the hierarchy. Snapshots are local variables that share one
/// stack, so taking one allocates nothing; only the newest can be added to.
class ComponentSnapshot {
 public:
  ComponentSnapshot() : begin_(Stack().size()) {}
  ComponentSnapshot(const ComponentSnapshot&) = delete;
  ~ComponentSnapshot() { Stack().resize(begin_); }

  void Add(const SceneObject& object);
  /// Depth first, parents before their children.
  void AddTree(const SceneObject& root, Inactive inactive);

  /// Skips those destroyed meanwhile, and logs exceptions.
  template <class F>
  void ForEach(F&& call) const {
    for (std::size_t i = begin_, end = Stack().size(); i < end; ++i) {
      Component& component = *Stack()[i];
      if (!component.IsDestroyed()) Contain([&] { call(component); });
    }
  }

 private:
  static std::vector<Component*>& Stack();

  std::size_t begin_;
};

}  // namespace engine
