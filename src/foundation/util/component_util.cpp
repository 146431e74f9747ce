/*
 * Climbs the hierarchy for a component and decides whether objects, components and fighters are
 * usable. The transform and fighter checks both end in the scene object check, while the plain
 * component check looks only at the component's own state.
 */
#include "foundation/util/component_util.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

Ref<Component> CommonExtern::FindComponentInParent(const SceneObject& object, ComponentFilter filter,
                                                   bool includeInactive) {
  for (Ref<Transform> node = object.GetTransform(); node; node = node->GetParent()) {
    // Passes over this object but keeps climbing, so an active parent can still answer for an
    // inactive start.
    if (!includeInactive && !node->GetObject().IsActiveInHierarchy()) continue;
    if (const Ref<Component> component = node->GetObject().FindComponent(filter)) return component;
  }
  return nullptr;
}

bool UtilEx::IsValid(const SceneObject* object) { return object && !object->IsDestroyed() && object->IsActiveSelf(); }

bool UtilEx::IsValid(const Transform* transform) { return transform && IsValid(&transform->GetObject()); }

bool UtilEx::IsValid(const Component* component) {
  return component && !component->IsDestroyed() && component->IsEnabled();
}

bool UtilEx::IsValid(const FightableCharacter* character) {
  return character && !character->IsDestroyed() && !character->isDead && IsValid(&character->GetObject());
}

}  // namespace quillmoor
