#pragma once

#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

/// For controls whose parts are all optional: each of these takes "none" in its stride.
namespace quillmoor::UIParts {

/// By a path of direct children.
inline Ref<SceneObject> Find(Ref<SceneObject> root, std::string_view path) {
  const Ref<Transform> part = root ? root->GetTransform().Find(path) : nullptr;
  return part ? Ref(&part->GetObject()) : nullptr;
}

template <class T>
Ref<T> On(Ref<SceneObject> object) {
  return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
Ref<T> Find(Ref<SceneObject> root, std::string_view path) {
  return On<T>(Find(root, path));
}

/// The first on or below the object, active or not.
template <class T>
Ref<T> Within(Ref<SceneObject> object) {
  return object ? object->GetComponentInChildren<T>(Inactive::Include) : nullptr;
}

inline void Show(Ref<SceneObject> object, bool shown) {
  if (object && object->IsActiveSelf() != shown) object->SetActive(shown);
}

/// Switches the component's whole object.
inline void ShowObjectOf(Ref<Component> part, bool shown) {
  if (part) Show(part->GetObject(), shown);
}

}  // namespace quillmoor::UIParts
