#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Tells the scripts of the bath scene which state performs an action.
class BathStateProvider : public Component {
 public:
  struct Data {
    std::string actionName;
    std::string stateName;
  };

  /// The default state for an empty or unknown action.
  std::string GetStateName(std::string_view actionName) const;
  /// The first entry's state.
  std::string GetDefaultState() const { return dictionary.empty() ? "Idle" : dictionary.front().stateName; }

  std::vector<Data> dictionary;
};

}  // namespace quillmoor
