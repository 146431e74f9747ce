/*
 * Reads the blend times from JSON at creation and answers lookups by walking the list in file
 * order. CharacterStatesManager decides which group a state belongs to, so its instance must exist
 * before a lookup in a filled table.
 */
#include "statemachine/animation/animation_transition_manager.hpp"

#include "engine/core/json.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/support/character_states_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(AnimationTransitionManager, Component) {
  type.Field("animationTransitionJsonData", &AnimationTransitionManager::animationTransitionJsonData);
}

void AnimationTransitionManager::Created() {
  GetObject().KeepAcrossLoads();
  Instance = this;
  // Without an asset the table stays empty and lookups give none.
  if (!animationTransitionJsonData) return;

  const Value table = ParseJson(animationTransitionJsonData->Text());
  for (const Value& entry : ElementsOf(table["transitions"])) {
    transitions_.push_back(
        {entry["prevStateGroup"].ToString(), entry["curStateGroup"].ToString(), entry["transitionTime"].ToDouble()});
  }
}

std::optional<float> AnimationTransitionManager::GetAnimationTransitionTime(std::string_view prevStateName,
                                                                            std::string_view curStateName) const {
  const Ref<CharacterStatesManager> groups = CharacterStatesManager::Instance;
  // Order settles overlaps: if two entries fit, the first with 0.1 and the second with 0.3, the
  // result is 0.1. Narrow groups therefore belong before wide ones.
  for (const Transition& transition : transitions_) {
    if (groups->IsStateInStateGroup(prevStateName, transition.prevStateGroup) &&
        groups->IsStateInStateGroup(curStateName, transition.curStateGroup)) {
      return static_cast<float>(transition.transitionTime);
    }
  }
  return std::nullopt;
}

}  // namespace quillmoor
