#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace quillmoor::UtilEx {

/// Unscaled: a controller's height, a box's size on y or a sphere's diameter. 0 for anything else.
float GetColliderHeight(Ref<Collider> collider);
/// Unscaled: a controller's or a sphere's radius, or a box's whole size on x. 0 for anything else.
float GetColliderRadius(Ref<Collider> collider);

/// The first solid collider on the object or below it, inactive ones too; failing that the object's own trigger.
Ref<Collider> GetInteractiveCollider(const SceneObject& object);

/// The child of `root` at which texts and bubbles float. A missing one is made and placed by ResetFloatingPivot.
Ref<Transform> GetFloatingPivot(Transform& root, std::string_view name, float heightOffset,
                                Ref<SceneObject> colliderOwner = nullptr);

/// Puts the pivot `heightOffset` above the top of its owner's interactive collider. The owner is the pivot's parent
/// unless one is given. `scaleY` is the scale that the pivot lives under; an owner scaled less than that lowers it.
void ResetFloatingPivot(Transform& pivot, float heightOffset, Ref<SceneObject> colliderOwner = nullptr,
                        std::optional<float> scaleY = std::nullopt);

}  // namespace quillmoor::UtilEx

namespace quillmoor::CommonExtern {

// Of the first collider on the object or below it, times that collider's local scale; 0 when there is none.
float GetColliderHeight(const SceneObject& object);
/// A box counts with its whole diagonal.
float GetColliderRadius(const SceneObject& object);

}  // namespace quillmoor::CommonExtern
