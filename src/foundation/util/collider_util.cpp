/*
 * Measures colliders and places pivots that float above an object. The UtilEx measurements are the
 * collider's own sizes without scale, whereas the CommonExtern ones search an object and its
 * children for a collider and multiply by that collider's local scale. GetFloatingPivot creates a
 * pivot and leaves its height to ResetFloatingPivot, which measures the collider picked by
 * GetInteractiveCollider.
 */
#include "foundation/util/collider_util.hpp"

#include "engine/physics/capsule_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

// A sphere's height is its diameter. A collider of another kind than these three counts as 0.
float UtilEx::GetColliderHeight(Ref<Collider> collider) {
  if (const auto controller = Cast<CapsuleController>(collider)) return controller->GetHeight();
  if (const auto box = Cast<BoxCollider>(collider)) return box->GetSize().y;
  if (const auto sphere = Cast<SphereCollider>(collider)) return 2.0f * sphere->GetRadius();
  return 0.0f;
}

float UtilEx::GetColliderRadius(Ref<Collider> collider) {
  if (const auto controller = Cast<CapsuleController>(collider)) return controller->GetRadius();
  if (const auto box = Cast<BoxCollider>(collider)) return box->GetSize().x;
  if (const auto sphere = Cast<SphereCollider>(collider)) return sphere->GetRadius();
  return 0.0f;
}

// Prefers a solid collider: first the object's own, then the first one among its children,
// inactive ones included. Failing that, it falls back to the object's own trigger, or to null if
// it has no collider itself.
Ref<Collider> UtilEx::GetInteractiveCollider(const SceneObject& object) {
  const Ref<Collider> own = object.GetComponent<Collider>();
  if (own && !own->IsTrigger()) return own;
  for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>(Inactive::Include)) {
    if (!collider->IsTrigger()) return collider;
  }
  return own;
}

Ref<Transform> UtilEx::GetFloatingPivot(Transform& root, std::string_view name, float heightOffset,
                                        Ref<SceneObject> colliderOwner) {
  // An existing pivot is returned as it stands, and heightOffset and colliderOwner are ignored;
  // call ResetFloatingPivot to move it.
  if (const Ref<Transform> existing = root.Find(name)) return existing;

  Transform& pivot = SceneObject::Create(std::string(name), root)->GetTransform();
  ResetFloatingPivot(pivot, heightOffset, colliderOwner, root.GetLocalScale().y);
  return pivot;
}

void UtilEx::ResetFloatingPivot(Transform& pivot, float heightOffset, Ref<SceneObject> colliderOwner,
                                std::optional<float> scaleY) {
  // Without a colliderOwner the pivot's parent is measured, so the pivot must have one.
  const SceneObject& owner = colliderOwner ? *colliderOwner : pivot.GetParent()->GetObject();
  float height = heightOffset + GetColliderHeight(GetInteractiveCollider(owner));
  // Makes up for a root that is scaled more than the owner. With an offset of 0.5, a collider 2
  // high, a root scale of 2 and an owner scale of 1, the height 2.5 becomes 1.25, which the root's
  // scale turns back into 2.5. Without scaleY, or with an owner scaled as much or more, the height
  // stays as it is.
  if (const float ownerScale = owner.GetTransform().GetLocalScale().y; scaleY && *scaleY > ownerScale) {
    height *= ownerScale / *scaleY;
  }
  pivot.SetLocalPosition({0.0f, height, 0.0f});
}

// Just the local scale of the collider's own transform counts, not that of its parents. An object
// without a collider gives 0.
float CommonExtern::GetColliderHeight(const SceneObject& object) {
  const Ref<Collider> collider = object.GetComponentInChildren<Collider>();
  return collider ? UtilEx::GetColliderHeight(collider) * collider->GetTransform().GetLocalScale().y : 0.0f;
}

float CommonExtern::GetColliderRadius(const SceneObject& object) {
  const Ref<Collider> collider = object.GetComponentInChildren<Collider>();
  if (!collider) return 0.0f;
  const auto box = Cast<BoxCollider>(collider);
  // A box counts with the diagonal of its size: (1, 2, 2) gives 3, before the x scale is applied.
  const float radius = box ? box->GetSize().Magnitude() : UtilEx::GetColliderRadius(collider);
  return radius * collider->GetTransform().GetLocalScale().x;
}

}  // namespace quillmoor
