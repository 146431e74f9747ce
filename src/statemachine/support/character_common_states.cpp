#include "statemachine/support/character_common_states.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(CharacterCommonStates, Component) {
  type.Field("commonStatesPrefab", &CharacterCommonStates::commonStatesPrefab)
      .Field("commonStates", &CharacterCommonStates::commonStates);
}

Ref<Component> CharacterCommonStates::CopyComponent(const Component& original, SceneObject& destination) {
  const Ref<Component> copy = destination.AddComponent(original.GetType());
  CopyFields(original, *copy);
  return copy;
}

void CharacterCommonStates::Created() {
  Transform& transform = GetTransform();
  if (commonStatesPrefab) {
    commonStates = Instantiate(commonStatesPrefab, transform.GetPosition(), transform.GetRotation(), transform);
  }
  if (!commonStates) return;
  MergeClips();
  MergeStates();
}

void CharacterCommonStates::MergeClips() const {
  const auto own = GetComponentInChildren<ClipPlayer>(), common = commonStates->GetComponent<ClipPlayer>();
  if (!common) return;
  for (const Ref<ClipState>& state : common->GetStates()) own->AddClip(state->GetClip(), state->GetName());
}

void CharacterCommonStates::MergeStates() const {
  const auto own = GetComponent<AIBehaviors>();
  SceneObject& holder = *own->statesGameObject;

  // States and triggers read their settings on creation, which waits while their object is off.
  const bool wasActive = holder.IsActiveSelf();
  holder.SetActive(false);
  for (const Ref<Component>& component :
       commonStates->GetComponent<AIBehaviors>()->statesGameObject->GetComponents<Component>()) {
    if (Cast<Transform>(component)) continue;
    const auto state = Cast<BaseState>(CopyComponent(*component, holder));
    if (state && !own->GetStateByName(state->name)) own->states.push_back(state);
  }
  holder.SetActive(wasActive);
}

}  // namespace quillmoor
