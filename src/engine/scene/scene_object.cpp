/*
 * Builds scene objects, works out which of them are active, and takes them apart again. Changes to
 * activity go through `SpreadActive`, which first updates the flags of the whole subtree and
 * gathers the affected components; only then does `Refresh` run on them, so hooks see a consistent
 * tree. Because hooks may add, destroy or switch off objects, calls to components go through a
 * `ComponentSnapshot` and not the live list. Dormant objects count as inactive until `Awaken`.
 */
#include "engine/scene/scene_object.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ENGINE_TYPE(SceneObject, Object) {}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  components_.reserve(4);
  // The first component attached, so the transform is at index 0, where the code that skips it
  // expects it.
  transform_ = &static_cast<Transform&>(Attach(TypeOf<Transform>()));
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent) {
  auto* object = new SceneObject(std::move(name));
  object->transform_->Relink(parent.Get(), parent ? nullptr : &Scene::Active());
  // After the link, because activity depends on the parent's flag.
  object->RefreshActive();
  return object;
}

Ref<SceneObject> SceneObject::CreateDormant(std::string name, Scene& scene) {
  auto* object = new SceneObject(std::move(name));
  object->dormant_ = true;
  object->transform_->Relink(nullptr, &scene);
  return object;
}

void SceneObject::Awaken(std::span<const Ref<SceneObject>> roots) {
  // Passes over null or destroyed roots, those already awake, and templates.
  const auto isDue = [](const Ref<SceneObject>& root) { return root && root->dormant_ && !root->IsTemplate(); };
  {
    ComponentSnapshot all;
    for (const auto& root : roots) {
      if (isDue(root)) all.AddTree(*root, Inactive::Include);
    }
    all.ForEach([](Component& component) { component.AfterLoad(); });
  }

  // Every root reads as active before the first hook runs, so that hooks find objects later in the content.
  ComponentSnapshot changed;
  for (const auto& root : roots) {
    // Tested again, since `AfterLoad` may have destroyed a root or already awakened it.
    if (!isDue(root)) continue;
    root->dormant_ = false;
    root->SpreadActive(changed);
  }
  changed.ForEach([](Component& component) { component.Refresh(); });
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) return Log::Error("{0} cannot be put on layer {1}", name_, layer);
  if (std::exchange(layer_, layer) == layer) return;
  ComponentSnapshot components;
  components.Add(*this);
  components.ForEach([](Component& component) {
    // A component that has not been created yet gets no call; it can read the layer when its hooks
    // run.
    if (component.IsCreated()) component.LayerChanged();
  });
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) RefreshActive();
}

// Only a root stores its scene, so the lookup climbs first. The result is null while the root is
// in no scene.
Ref<Scene> SceneObject::GetScene() const { return transform_->GetRoot().GetObject().scene_; }

bool SceneObject::IsTemplate() const { return transform_->GetRoot().GetObject().scene_ == &Scene::Templates(); }

void SceneObject::KeepAcrossLoads() {
  if (scene_ && !IsTemplate()) Scene::Persistent().Adopt(*this);
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
  if (IsDestroyed()) ThrowNullReference();
  if (!type.IsA(TypeOf<Component>()) || &type == &TypeOf<Transform>()) {
    throw std::logic_error(type.name + " cannot be added as a component");
  }
  Component& component = Attach(type);
  component.Refresh();
  return component;
}

Ref<Component> SceneObject::AddComponent(std::string_view className) {
  const TypeInfo* type = TypeInfo::Find(className);
  // A class that is known but has no `create` function is refused just like an unknown name.
  if (type && type->create && type->IsA(TypeOf<Component>())) return AddComponent(*type);
  Log::Error("Cannot add {0} to {1}: there is no such component class", className, name_);
  return nullptr;
}

bool SceneObject::SendMessage(std::string_view message) { return SendMessage(message, Value()); }

bool SceneObject::SendMessage(std::string_view message, const Value& argument) {
  bool received = false;
  ComponentSnapshot components;
  components.Add(*this);
  components.ForEach([&](Component& component) {
    if (const MessageInfo* info = component.GetType().FindMessage(message)) {
      // Set before delivery, so a receiver that throws still counts as having received the
      // message.
      received = true;
      info->deliver(component, info->method, argument);
    }
  });
  return received;
}

Component& SceneObject::Attach(const TypeInfo& type) {
  auto& component = static_cast<Component&>(type.CreateObject());
  component.object_ = this;
  component.hooks_ = type.hooks;
  watchesTransform_ |= component.Overrides(Hook::TransformChanged);
  components_.push_back(&component);
  ++treeRevision_;
  return component;
}

void SceneObject::RefreshActive() {
  // Raised even if `SpreadActive` finds no change: switching off a child below an inactive parent
  // alters only its own flag, yet lookups that skip inactive objects depend on that flag.
  ++treeRevision_;
  ComponentSnapshot changed;
  SpreadActive(changed);
  changed.ForEach([](Component& component) { component.Refresh(); });
}

void SceneObject::SpreadActive(ComponentSnapshot& changed) {
  const Transform* parent = transform_->parent_;
  const bool active = activeSelf_ && !dormant_ && !dismantling_ && (!parent || parent->GetObject().activeInHierarchy_);
  // Descendants depend on what is above only through this flag, so if it stays the same the whole
  // subtree can be left alone.
  if (std::exchange(activeInHierarchy_, active) == active) return;
  changed.Add(*this);
  for (Transform* child : transform_->children_) child->GetObject().SpreadActive(changed);
}

void SceneObject::Dismantle() {
  // A hook may destroy the object again while it is going; the second call ends here.
  if (std::exchange(dismantling_, true)) return;
  // With `dismantling_` set this object counts as inactive, so its components and those below go
  // off before `RunDestroyed`.
  RefreshActive();
  {
    ComponentSnapshot components;
    components.Add(*this);
    components.ForEach([](Component& component) { component.RunDestroyed(); });
  }

  while (!transform_->children_.empty()) {
    SceneObject& child = transform_->children_.front()->GetObject();
    if (child.dismantling_) {
      child.transform_->Relink(nullptr, nullptr);  // Its own hook is destroying this object; it finishes afterwards.
    } else {
      // The child unlinks itself before it returns, which shortens the list and lets the loop end.
      child.Dismantle();
    }
  }

  transform_->Relink(nullptr, nullptr);
  // The list is emptied before the first component retires, so the object no longer points at
  // retired ones.
  for (Component* component : std::exchange(components_, {})) component->Retire();
  Retire();
}

}  // namespace engine
