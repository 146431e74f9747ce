#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {
class FightableCharacter;
}

namespace quillmoor::CommonExtern {

/// The object's T, which is added if it has none.
template <class T>
Ref<T> AddComponentSafe(SceneObject& object) {
  const Ref<T> component = object.GetComponent<T>();
  return component ? component : object.AddComponent<T>();
}

// These three do nothing for an object without a T.
template <class T>
void DestroyComponent(const SceneObject& object) {
  Destroy(object.GetComponent<T>());
}

template <class T>
void EnableCompoenent(const SceneObject& object) {
  if (const Ref<T> component = object.GetComponent<T>()) component->SetEnabled(true);
}

template <class T>
void DisableCompoenent(const SceneObject& object) {
  if (const Ref<T> component = object.GetComponent<T>()) component->SetEnabled(false);
}

Ref<Component> FindComponentInParent(const SceneObject& object, ComponentFilter filter, bool includeInactive);

/// The nearest T on the object or above it.
template <class T>
Ref<T> GetComponentInParent(const SceneObject& object, bool includeInactive) {
  return Cast<T>(FindComponentInParent(object, ComponentFilter::Of<T>(), includeInactive));
}

}  // namespace quillmoor::CommonExtern

namespace quillmoor::UtilEx {

/// The T beside `owner`; none when there is no owner.
template <class T>
Ref<T> GetComponentSafe(Ref<Component> owner) {
  return owner ? owner->GetComponent<T>() : nullptr;
}

// These fill a cache that is still empty, if there is an object to look at, and say whether it is filled now.
template <class T>
bool GetComponentAndAssignOnce(Ref<SceneObject> object, Ref<T>& cached) {
  if (object && !cached) cached = object->GetComponent<T>();
  return static_cast<bool>(cached);
}

template <class T>
bool GetComponentInChildrenAndAssignOnce(Ref<SceneObject> object, Ref<T>& cached) {
  if (object && !cached) cached = object->GetComponentInChildren<T>();
  return static_cast<bool>(cached);
}

/// An empty list counts as filled.
template <class T>
bool GetComponentsInChildrenAndAssignOnce(Ref<SceneObject> object, std::optional<std::vector<Ref<T>>>& cached) {
  if (object && !cached) cached = object->GetComponentsInChildren<T>();
  return cached.has_value();
}

/// Adds a component of the same class to `owner`, and then copies the saved fields into it.
template <std::derived_from<Component> T>
Ref<T> CloneComponent(const T& component, SceneObject& owner) {
  const Ref<Component> clone = owner.AddComponent(component.GetType());
  CopyFields(component, *clone);
  return Cast<T>(clone);
}

/// True for a living scene object or transform whose object is switched on itself, whatever its parents are, and for
/// any other living component that is enabled. A fighter is valid while it is not dead and its object is switched on.
bool IsValid(const SceneObject* object);
bool IsValid(const Transform* transform);
bool IsValid(const Component* component);
bool IsValid(const FightableCharacter* character);

template <class T>
bool IsValid(const Ref<T>& reference) {
  return IsValid(reference.Get());
}

}  // namespace quillmoor::UtilEx
