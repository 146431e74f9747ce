/*
 * Holds position, rotation and scale relative to the parent, derives the world values from them on
 * demand, and keeps the tree of transforms. Setters store a local value and mark the subtree
 * stale; Resolve rebuilds the world matrix and rotation later. World setters convert through the
 * parent and end in the local ones. A transform without a parent stands among the roots of its
 * scene, and Siblings gives whichever list applies. SetParent changes the tree through Relink,
 * then restores the world pose if asked and tells the components.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

/// An axis of scale 0 has lost its information, and reads back as 0.
Vector3 Unscale(Vector3 v, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis) v[axis] = std::abs(scale[axis]) > 1e-12f ? v[axis] / scale[axis] : 0.0f;
  return v;
}

}  // namespace

ENGINE_TYPE(Transform, Component) {}

void Transform::SetLocalPosition(Vector3 position) {
  // An unchanged value returns before anything is logged or marked. Values that are not finite are
  // refused, as they would spread to the world matrices of all descendants.
  if (position.IsExactly(localPosition_) || !Accepts(position.IsFinite(), "position")) return;
  localPosition_ = position;
  MarkStale();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation.IsExactly(localRotation_) || !Accepts(rotation.IsFinite(), "rotation")) return;
  localRotation_ = rotation.Normalized();
  MarkStale();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale.IsExactly(localScale_) || !Accepts(scale.IsFinite(), "scale")) return;
  localScale_ = scale;
  MarkStale();
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
  SetLocalPosition(position);
  SetLocalRotation(rotation);
  SetLocalScale(scale);
}

Vector3 Transform::GetWorldScale() const {
  if (!parent_) return localScale_;
  const Matrix4& matrix = LocalToWorld();
  // Measures each matrix column along the object's own axis. Unlike a column's length this keeps
  // the sign, so a scale of -2 under an unscaled parent reads as -2. Under a turned and unevenly
  // scaled parent the matrix is sheared, and just the part along the axis counts.
  return {Dot(matrix.columns[0].XYZ(), Right()), Dot(matrix.columns[1].XYZ(), Up()),
          Dot(matrix.columns[2].XYZ(), Forward())};
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? parent_->GetRotation().Inverse() * rotation : rotation);
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetForward(Vector3 direction, Vector3 up) {
  // A zero vector has no direction to look in, and leaves the rotation as it is.
  if (direction != Vector3::zero) SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Translate(Vector3 offset, Space space) {
  SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space space) {
  const Quaternion turn = Quaternion::Euler(eulerAngles);
  // Multiplied on the right, the turn is about the object's own axes; on the left, about those of
  // the world.
  space == Space::Self ? SetLocalRotation(localRotation_ * turn) : SetRotation(turn * GetRotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  space == Space::Self ? SetLocalRotation(localRotation_ * turn) : SetRotation(turn * GetRotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the point. Half a turn about Y around (1,0,0) takes (3,0,0), with offset
  // (2,0,0), to (-1,0,0).
  SetPose(point + turn * (GetPosition() - point), turn * GetRotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes one level at a time, outermost first. Under a parent at x = 10, with local x = 2 and
  // scale 2, world x = 16 becomes 6, then 4, then 2. No matrix is inverted, so a scale of 0 needs
  // no special case.
  return Unscale(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  return Unscale(localRotation_.Inverse() * (parent_ ? parent_->InverseTransformVector(world) : world), localScale_);
}

Transform& Transform::GetRoot() { return parent_ ? parent_->GetRoot() : *this; }

void Transform::SetParent(Ref<Transform> parent, Keep keep) {
  if (parent.Get() == parent_ || GetObject().dismantling_) return;
  // IsChildOf counts the transform itself, so this refuses both itself and its descendants. Either
  // would close a loop that the recursive walks could not leave.
  if (parent && parent->IsChildOf(*this)) return Log::Error("{0} cannot be put below itself", GetName());
  if (parent && parent->GetObject().IsTemplate() != GetObject().IsTemplate()) {
    return Log::Error("{0} cannot be put below {1}: only one of them is in a template", GetName(), parent->GetName());
  }

  // Read before Relink, since afterwards these getters would answer for the new parent.
  const Vector3 position = GetPosition(), scale = GetWorldScale();
  const Quaternion rotation = GetRotation();
  if (parent) {
    Relink(parent.Get(), nullptr);
  } else {
    // Asked while the old parent is still linked, because Relink gives a child no scene of its
    // own. An object without a scene goes to the active one.
    const Ref<Scene> scene = GetObject().GetScene();
    Relink(nullptr, scene ? scene.Get() : &Scene::Active());
  }
  // A template's root is dormant, and so are the parts that are taken out of it.
  if (!GetObject().activeInHierarchy_ && GetObject().IsTemplate()) GetObject().dormant_ = !parent;
  if (keep == Keep::WorldPose) {
    SetPose(position, rotation);
    // With a local scale of one, the world scale shows what the new ancestors contribute. If it
    // was 3 before and now measures 2, the local scale becomes 1.5. The rotation must be set by
    // then, as the measurement depends on it.
    SetLocalScale(Vector3::one);
    SetLocalScale(Unscale(scale, GetWorldScale()));
  }

  GetObject().RefreshActive();
  // A snapshot, because ParentChanged may itself alter the tree. IsCreated is tested just before
  // each call.
  ComponentSnapshot moved;
  moved.AddTree(GetObject(), Inactive::Include);
  moved.ForEach([](Component& component) {
    if (component.Overrides(Hook::ParentChanged) && component.IsCreated()) component.ParentChanged();
  });
}

Ref<Transform> Transform::Find(std::string_view path) {
  if (path.empty()) return this;
  const std::size_t slash = path.find('/');
  for (Transform* child : children_) {
    if (child->GetName() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // A miss goes on to the next child of the same name: for "A/B" with two children called A, B
    // is found even if it lies under the second.
    if (const auto found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

int Transform::GetSiblingIndex() const {
  const auto* siblings = Siblings();
  return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings) return;
  // Taken out first, so the index counts among the others: in A, B, C, moving A to 1 gives B, A,
  // C. An index beyond the end is clamped to it.
  std::erase(*siblings, this);
  siblings->insert(siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size())), this);
}

void Transform::Resolve() const {
  localToWorld_ = Matrix4::Compose(localPosition_, localRotation_, localScale_);
  rotation_ = localRotation_;
  if (parent_) {
    // LocalToWorld brings the parent up to date first, which is why its `rotation_` can be read
    // directly afterwards.
    localToWorld_ = parent_->LocalToWorld() * localToWorld_;
    rotation_ = parent_->rotation_ * rotation_;
  }
  ++revision_;
  stale_ = false;
}

void Transform::MarkStale() {
  // Below a stale transform everything is stale already, because resolving a child resolves its
  // parents, so the walk can stop here. It also means that several changes in a row call
  // TransformChanged once, until the world values are read again.
  if (std::exchange(stale_, true)) return;
  // The children are marked before this object's hooks run, so a hook that reads their world
  // values gets new ones.
  for (Transform* child : children_) child->MarkStale();
  if (!GetObject().watchesTransform_) return;
  for (Component* component : GetObject().components_) {
    if (component->Overrides(Hook::TransformChanged) && component->IsCreated()) component->TransformChanged();
  }
}

bool Transform::Accepts(bool finite, const char* what) const {
  if (!finite) Log::Error("The {0} given to {1} is not finite", what, GetName());
  return finite;
}

std::vector<Transform*>* Transform::Siblings() const {
  if (parent_) return &parent_->children_;
  return GetObject().scene_ ? &GetObject().scene_->roots_ : nullptr;
}

void Transform::Relink(Transform* parent, Scene* scene) {
  // Siblings goes by `parent_` and the scene, so this call must come before they change and finds
  // the old list, while the one below finds the new. The transform has to be in the old list,
  // since the result of the search is erased untested.
  if (auto* siblings = Siblings()) siblings->erase(std::ranges::find(*siblings, this));
  parent_ = parent;
  GetObject().scene_ = scene;
  if (auto* siblings = Siblings()) siblings->push_back(this);
  ++SceneObject::treeRevision_;
  // With neither, the object is going and its components are past hearing of it.
  if (parent || scene) MarkStale();
}

}  // namespace engine
