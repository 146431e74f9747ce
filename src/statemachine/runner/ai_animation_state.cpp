/*
 * Describes the animation records and their table to the type system, and looks records up by
 * name. A record that was found once is kept in a map, so that asking again does not walk the
 * list.
 */
#include "statemachine/runner/ai_animation_state.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(AIAnimationState, Component) {
  type.Field("name", &AIAnimationState::name)
      .Field("startFrame", &AIAnimationState::startFrame)
      .Field("endFrame", &AIAnimationState::endFrame)
      .Field("speed", &AIAnimationState::speed)
      .Field("animationWrapMode", &AIAnimationState::animationWrapMode)
      .Field("crossFadeIn", &AIAnimationState::crossFadeIn)
      .Field("crossFadeOut", &AIAnimationState::crossFadeOut)
      .Field("transitionTime", &AIAnimationState::transitionTime)
      .Field("foldoutOpen", &AIAnimationState::foldoutOpen)
      .Field("specifyTransitionTime", &AIAnimationState::specifyTransitionTime);
}

ENGINE_TYPE(AIAnimationStates, Component) {
  type.Field("animationType", &AIAnimationStates::animationType)
      .Field("states", &AIAnimationStates::states)
      .Field("animationStatesGameObject", &AIAnimationStates::animationStatesGameObject);
}

Ref<AIAnimationState> AIAnimationStates::GetStateWithName(std::string_view stateName) {
  // The map is never refreshed here: a record that is renamed or taken out of the list after it
  // was found still answers to its old name. A failed search is not remembered, so a record added
  // later can be found.
  if (const auto cached = statesDictionary_.find(stateName); cached != statesDictionary_.end()) return cached->second;
  for (const Ref<AIAnimationState>& record : states) {
    if (record && record->name == stateName) return statesDictionary_[record->name] = record;
  }
  return nullptr;
}

}  // namespace quillmoor
