/*
 * Places, searches and walks transform trees. The searches rest on the depth-first `find`:
 * FindChild wraps it for scene objects, FindDescendant runs it on each child so as to leave out
 * the start, and FindByNames chains such searches name by name. The layer change recurses through
 * ForEachChild, which visits one level at a time.
 */
#include "foundation/util/hierarchy_util.hpp"

#include "foundation/util/text_util.hpp"

namespace quillmoor {

void CommonExtern::CopyFrom(Transform& self, const Transform& other, bool ignoreScale) {
  self.SetPose(other.GetPosition(), other.GetRotation());
  if (!ignoreScale) self.SetLocalScale(other.GetLocalScale());
}

void CommonExtern::AttachToParent(Transform& self, Ref<Transform> parent, AttachScaleMode mode) {
  // The choice decides which local scale is there to be read afterwards, so the parent must be set
  // first. For an object of world scale 2 going under a parent of scale 4, keeping the world pose
  // leaves a local scale of 0.5, while keeping the local pose leaves the old number. The pose
  // itself is then reset in every mode.
  self.SetParent(parent, mode == AttachScaleMode::KeepSelfScale ? Keep::LocalPose : Keep::WorldPose);
  const Vector3 scale = mode == AttachScaleMode::Identify ? Vector3::one : self.GetLocalScale();
  self.SetLocalPose(Vector3::zero, Quaternion::identity, scale);
}

Vector3 CommonExtern::GetLocalPositionByWorld(const Transform& self) {
  // An unrotated transform of world scale 2 at (4, 0, 0) gives (2, 0, 0).
  return self.WorldToLocal().TransformVector(self.GetPosition());
}

Vector3 CommonExtern::GetScreenPos(const Transform& self) {
  Vector3 position = self.GetLocalPosition();
  // Stops at the ancestor that has no parent, so the root's offset is left out. If `self` is the
  // root, the loop does not run and its own local position is the result.
  for (Ref<Transform> above = self.GetParent(); above && above->GetParent(); above = above->GetParent()) {
    position += above->GetLocalPosition();
  }
  return position;
}

Ref<Transform> CommonExtern::find(Transform& self, std::string_view name, bool activeOnly) {
  // An inactive match does not end an active-only search; a later active object of the same name
  // can still be found.
  if (self.GetName() == name && (!activeOnly || self.GetObject().IsActiveInHierarchy())) return self;
  for (Transform* child : self.Children()) {
    if (const Ref<Transform> found = find(*child, name, activeOnly)) return found;
  }
  return nullptr;
}

Ref<SceneObject> CommonExtern::FindChild(Ref<SceneObject> object, std::string_view name, bool activeOnly) {
  const Ref<Transform> found = object ? find(object->GetTransform(), name, activeOnly) : nullptr;
  return found ? &found->GetObject() : nullptr;
}

void CommonExtern::IterationCall(Ref<Transform> self, const Delegate<void(Transform&)>& action) {
  if (!self || !action) return;
  action(*self);
  // The handle is tested again because the action may have destroyed the transform.
  if (self) ForEachChild(*self, action);
}

void CommonExtern::ForEachChild(Transform& self, const Delegate<void(Transform&)>& action) {
  // The count is read on every step, so the index stays in range when the action changes the
  // children.
  for (int i = 0; i < self.ChildCount(); ++i) action(*self.GetChild(i));
}

void CommonExtern::SetLayerIncludeChildren(SceneObject& object, int layer) {
  object.SetLayer(layer);
  ForEachChild(object.GetTransform(), [layer](Transform& child) { SetLayerIncludeChildren(child.GetObject(), layer); });
}

Ref<SceneObject> SceneSearch::FindDescendant(Ref<SceneObject> object, std::string_view name) {
  if (!object) return nullptr;
  for (Transform* child : object->GetTransform().Children()) {
    if (const Ref<SceneObject> found = CommonExtern::FindChild(child->GetObject(), name, false)) return found;
  }
  return nullptr;
}

Ref<SceneObject> SceneSearch::FindByNames(Ref<SceneObject> start, std::vector<std::string>& names) {
  Ref<SceneObject> current = start;
  // The exchange empties the caller's list before the first search, and the loop runs over the
  // names taken out of it.
  for (const std::string& name : std::exchange(names, {})) {
    // For "GUI/Panel/Button" from no start, GUI is looked up in the scene, Panel below it and
    // Button below that. If GUI is missing, Panel is looked up in the scene instead, so a result
    // does not prove that every name was found.
    current = current ? FindDescendant(current, name) : SceneObject::Find(name);
  }
  return current;
}

Ref<SceneObject> SceneSearch::FindByPath(std::string_view path) {
  const auto parts = Split(path, '/');
  std::vector<std::string> names(parts.begin(), parts.end());
  return FindByNames(nullptr, names);
}

void SceneSearch::ChangeLayerRecursively(Ref<SceneObject> object, int layer) {
  if (object) CommonExtern::SetLayerIncludeChildren(*object, layer);
}

std::string UIUtils::GetFullPath(const SceneObject& object, int limitedLayers) {
  std::string path = object.GetName();
  Ref<Transform> above = object.GetTransform().GetParent();
  // The count starts at 1 for the object's own name: a limit of 2 turns "Root/Parent/Name" into
  // "Parent/Name", and 0 still gives "Name".
  for (int names = 1; above && names < limitedLayers; ++names, above = above->GetParent()) {
    path = above->GetName() + '/' + path;
  }
  return path;
}

}  // namespace quillmoor
