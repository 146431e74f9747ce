#include "engine/script/binding.hpp"
#include "statemachine/support/bath_state_provider.hpp"

namespace quillmoor {

SCRIPT_CLASS(BathStateProvider::Data) {
  type.Field("actionName", &BathStateProvider::Data::actionName)
      .Field("stateName", &BathStateProvider::Data::stateName);
}

SCRIPT_CLASS(BathStateProvider) {
  type.Function("GetDefaultState", &BathStateProvider::GetDefaultState)
      .Function("GetStateName", &BathStateProvider::GetStateName)
      .Field("dictionary", &BathStateProvider::dictionary);
}

}  // namespace quillmoor
