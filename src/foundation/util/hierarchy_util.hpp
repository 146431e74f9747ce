#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The local scale that an object gets under its new parent.
enum class AttachScaleMode {
  Identify,       ///< One.
  KeepSelfSize,   ///< Whatever keeps its size in the world.
  KeepSelfScale,  ///< The one it had.
};
ENGINE_ENUM(AttachScaleMode, Identify, KeepSelfSize, KeepSelfScale)

namespace CommonExtern {

/// Takes the other's world pose and, unless `ignoreScale`, its local scale.
void CopyFrom(Transform& self, const Transform& other, bool ignoreScale);

/// Puts `self` at the origin of `parent`, unrotated.
void AttachToParent(Transform& self, Ref<Transform> parent, AttachScaleMode mode = AttachScaleMode::Identify);

/// The world position expressed along the transform's own rotated and scaled axes; its translation is not applied.
Vector3 GetLocalPositionByWorld(const Transform& self);

/// The sum of the local positions from `self` up to, but without, its root; rotations and scales are ignored.
Vector3 GetScreenPos(const Transform& self);

/// The first transform of this name, depth first and starting with `self`.
Ref<Transform> find(Transform& self, std::string_view name, bool activeOnly);
Ref<SceneObject> FindChild(Ref<SceneObject> object, std::string_view name, bool activeOnly);

/// Calls the action on `self` and on its direct children. Does nothing when either is missing.
void IterationCall(Ref<Transform> self, const Delegate<void(Transform&)>& action);
/// The action may add and remove children.
void ForEachChild(Transform& self, const Delegate<void(Transform&)>& action);

/// Inactive descendants too.
void SetLayerIncludeChildren(SceneObject& object, int layer);

}  // namespace CommonExtern

/// Searches below an object, depth first and through inactive objects too. The object itself is never the answer, and
/// a missing object gives none.
namespace SceneSearch {

Ref<SceneObject> FindDescendant(Ref<SceneObject> object, std::string_view name);

/// The T of the descendant with this name.
template <class T>
Ref<T> FindDescendantComponent(Ref<SceneObject> object, std::string_view name) {
  const Ref<SceneObject> descendant = FindDescendant(object, name);
  return descendant ? descendant->GetComponent<T>() : nullptr;
}

/// The first T of any descendant.
template <class T>
Ref<T> FindComponentInDescendants(Ref<SceneObject> object) {
  if (!object) return nullptr;
  for (const Transform* child : object->GetTransform().Children()) {
    if (const Ref<T> component = child->GetComponentInChildren<T>(Inactive::Include)) return component;
  }
  return nullptr;
}

/// Uses the names up, looking for each anywhere below the last find. While there is no such object, at the start or
/// after a miss, it looks among all active objects instead.
Ref<SceneObject> FindByNames(Ref<SceneObject> start, std::vector<std::string>& names);

/// FindByNames with the parts of a path such as "GUI/Panel/Button".
Ref<SceneObject> FindByPath(std::string_view path);

void ChangeLayerRecursively(Ref<SceneObject> object, int layer);

}  // namespace SceneSearch

namespace UIUtils {

/// "Root/Parent/Name", for log lines; at most the last `limitedLayers` names, and always the object's own.
std::string GetFullPath(const SceneObject& object, int limitedLayers = std::numeric_limits<int>::max());

}  // namespace UIUtils

}  // namespace quillmoor
