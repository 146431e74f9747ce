/*
 * Deep-copies a scene object with everything below it, then wakes the copy. `Copy` builds the
 * objects and their empty components, records a counterpart for each source, fills in the saved
 * fields while `Visit` redirects references that stay inside the hierarchy, and links the result
 * last. The copy is dormant until `Awakened` hands it to `SceneObject::Awaken`, so its name and
 * pose can be set first. `SameComponentIn` then finds the component of a finished copy that
 * matches a given one.
 */
#include "engine/scene/instantiate.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"

namespace engine {

/// Copies a hierarchy in two passes: first the objects and their empty components, then, with every counterpart known,
/// the saved fields. No game code runs in between, so one instance and its tables serve every copy.
class Instantiator final : private ReferenceVisitor {
 public:
  static SceneObject& Copy(const SceneObject& source, Transform* parent, Scene* scene) {
    static auto& instance = *new Instantiator;
    instance.components_.clear();
    SceneObject& copy = instance.CopyObjects(source);
    // Must precede the link to a live parent: a dormant object counts as inactive, so the hooks
    // wait for `Awaken`.
    copy.dormant_ = true;
    for (const auto& [from, to] : instance.components_) CopyFields(*from, *to, &instance);
    // The table outlives this call, and entries left behind would redirect references in a later
    // copy.
    instance.Forget(source);
    // Last, because the parent may lie inside the source.
    copy.transform_->Relink(parent, scene);
    return copy;
  }

 private:
  SceneObject& CopyObjects(const SceneObject& source) {
    auto& copy = *new SceneObject(source.name_);
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    Remember(source, copy);

    const Transform& from = *source.transform_;
    Transform& to = *copy.transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    Remember(from, to);

    copy.components_.reserve(source.components_.size());
    // Index 0 is the transform, which the constructor of `copy` has already attached.
    for (const Component* component : source.Components().subspan(1)) {
      Component& counterpart = copy.Attach(component->GetType());
      counterpart.SetEnabled(component->IsEnabled());
      Remember(*component, counterpart);
      components_.emplace_back(component, &counterpart);
    }

    to.children_.reserve(from.children_.size());
    for (const Transform* child : from.children_) CopyObjects(child->GetObject()).transform_->Relink(&to, nullptr);
    return copy;
  }

  void Remember(const Object& source, const Object& copy) {
    const std::uint32_t slot = source.GetHandle().slot;
    // Slot 9 in a table of 4 entries grows it to 10; the new entries are empty, which `Visit`
    // takes as outside.
    if (slot >= counterparts_.size()) counterparts_.resize(slot + 1);
    counterparts_[slot] = copy.GetHandle();
  }

  void Forget(const SceneObject& source) {
    counterparts_[source.GetHandle().slot] = {};
    for (const Component* component : source.components_) counterparts_[component->GetHandle().slot] = {};
    for (const Transform* child : source.transform_->children_) Forget(child->GetObject());
  }

  void Visit(const Shape& shape, void* field) override {
    if (shape.kind != Shape::Kind::Reference) return;
    const Handle target = shape.ReadHandle(field);
    // When any of these tests fails the field is left as it is, so a reference to something
    // outside the hierarchy stays shared with the source.
    const bool inside = target.Target() && target.slot < counterparts_.size() && counterparts_[target.slot].id != 0;
    if (inside) shape.WriteHandle(field, counterparts_[target.slot]);
  }

  std::vector<Handle> counterparts_;  ///< By the slot of the source; empty outside the hierarchy being copied.
  std::vector<std::pair<const Component*, Component*>> components_;
};

namespace {

SceneObject& Clone(const SceneObject& source, Ref<Transform> parent) {
  SceneObject& copy = Instantiator::Copy(source, parent.Get(), parent ? nullptr : &Scene::Active());
  copy.SetName(source.GetName() + "(Clone)");
  return copy;
}

Ref<SceneObject> Awakened(Ref<SceneObject> copy) {
  // A copy placed below a template is passed over by `Awaken` and stays dormant.
  SceneObject::Awaken({&copy, 1});
  return copy;
}

}  // namespace

Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<Transform> parent) {
  return Awakened(Clone(*source, parent));
}

Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
  SceneObject& copy = Clone(*source, parent);
  copy.GetTransform().SetPose(position, rotation);
  return Awakened(copy);
}

Handle detail::SameComponentIn(Ref<SceneObject> copy, const Component& source) {
  // The hooks that ran on waking may have destroyed the copy.
  if (!copy) return {};
  // Counted among its own class, since the copy's hooks may have added or removed other components.
  const auto peers = source.GetObject().FindComponents(source.GetType());
  // For the second of three peers the index is 1, which picks the copy's second; if only one is
  // left there, the result is an empty handle.
  const auto index = static_cast<std::size_t>(std::ranges::find(peers, source.GetHandle(), &Ref<Component>::GetHandle) -
                                              peers.begin());
  const auto counterparts = copy->FindComponents(source.GetType());
  return index < counterparts.size() ? counterparts[index].GetHandle() : Handle{};
}

}  // namespace engine
