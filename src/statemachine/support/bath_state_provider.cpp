#include "statemachine/support/bath_state_provider.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(BathStateProvider::Data) {
  type.Field("actionName", &BathStateProvider::Data::actionName)
      .Field("stateName", &BathStateProvider::Data::stateName);
}

ENGINE_TYPE(BathStateProvider, Component) { type.Field("dictionary", &BathStateProvider::dictionary); }

std::string BathStateProvider::GetStateName(std::string_view actionName) const {
  const auto entry = std::ranges::find(dictionary, actionName, &Data::actionName);
  return !actionName.empty() && entry != dictionary.end() ? entry->stateName : GetDefaultState();
}

}  // namespace quillmoor
