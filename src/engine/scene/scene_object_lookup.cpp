/*
 * Answers queries for objects by path or tag and for components by filter, over one object, its
 * subtree, its ancestors or the scenes. The wide queries share two walkers: SearchScenes goes
 * through the roots of the scenes and hands them to Search, which walks down the subtree. A
 * visitor's answer steers the walk: queries for one result give true at their first match and so
 * end it, while collecting ones give false throughout and see everything.
 */
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// Visits depth first until `visit` gives true.
template <class F>
bool Search(SceneObject& object, Inactive inactive, const F& visit) {
  if (visit(object)) return true;
  for (const Transform* child : object.GetTransform().Children()) {
    // The object's own flag is enough here, because the walk came down through parents that passed
    // the same test. The starting object itself is not tested, so FindComponentInChildren looks
    // into an inactive one too.
    const bool enter = inactive == Inactive::Include || child->GetObject().IsActiveSelf();
    if (enter && Search(child->GetObject(), inactive, visit)) return true;
  }
  return false;
}

template <class F>
void SearchScenes(Inactive inactive, const F& visit) {
  std::vector<Ref<Scene>> scenes = Scene::All();
  // The persistent scene is searched last, so a match in another scene wins.
  scenes.emplace_back(Scene::Persistent());
  for (const Ref<Scene>& scene : scenes) {
    for (const Transform* root : scene->Roots()) {
      const bool enter = inactive == Inactive::Include || root->GetObject().IsActiveInHierarchy();
      if (enter && Search(root->GetObject(), inactive, visit)) return;
    }
  }
}

/// Whether the names of the object and its ancestors end in `path`.
bool IsAt(const Transform& transform, std::string_view path) {
  // Compares from the last name upwards. For "/A/B" the object must be called B; the rest, "/A",
  // then has its slash at 0, so the parent must be called A and have no parent. For "A/B" the rest
  // is "A" without a slash, and A may lie at any depth. Without a slash, npos + 1 wraps to 0 and
  // the whole path is the name.
  const std::size_t slash = path.rfind('/');
  if (transform.GetName() != path.substr(slash + 1)) return false;
  if (slash == std::string_view::npos) return true;
  const Transform* parent = transform.GetParent().Get();
  return slash == 0 ? !parent : parent && IsAt(*parent, path.substr(0, slash));
}

// The visitor holds both arguments by reference, so it must not outlive them. The callers use it
// up within the statement that makes it.
auto Collecting(const ComponentFilter& filter, std::vector<Ref<Component>>& found) {
  return [&](const SceneObject& object) {
    for (Component* component : object.Components()) {
      if (filter(*component)) found.emplace_back(component);
    }
    return false;
  };
}

}  // namespace

ComponentFilter ComponentFilter::Named(std::string_view className) {
  const TypeInfo* type = TypeInfo::Find(className);
  // An unknown class name gives a filter that matches nothing, so queries come back empty instead
  // of failing.
  return type ? ComponentFilter(*type) : ComponentFilter([](Object*) { return false; });
}

bool ComponentFilter::operator()(Component& component) const {
  return type_ ? component.GetType().IsA(*type_) : test_(&component);
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
  Ref<SceneObject> found;
  SearchScenes(Inactive::Skip, [&](SceneObject& object) {
    if (IsAt(object.GetTransform(), path)) found = object;
    return found != nullptr;
  });
  return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  Ref<SceneObject> found;
  SearchScenes(Inactive::Skip, [&](SceneObject& object) {
    if (object.GetTag() == tag) found = object;
    return found != nullptr;
  });
  return found;
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found;
  SearchScenes(Inactive::Skip, [&](SceneObject& object) {
    if (object.GetTag() == tag) found.emplace_back(object);
    return false;
  });
  return found;
}

Ref<Component> SceneObject::FindComponent(ComponentFilter filter) const {
  for (Component* component : components_) {
    if (filter(*component)) return component;
  }
  return nullptr;
}

Ref<Component> SceneObject::FindComponentInChildren(ComponentFilter filter, Inactive inactive) const {
  Ref<Component> found;
  // Goes by way of the transform because Search needs a mutable object, and `this` is const here.
  Search(transform_->GetObject(), inactive, [&](const SceneObject& object) {
    found = object.FindComponent(filter);
    return found != nullptr;
  });
  return found;
}

Ref<Component> SceneObject::FindComponentInParent(ComponentFilter filter) const {
  // Begins with the object itself and takes no notice of active states.
  for (const Transform* transform = transform_; transform; transform = transform->parent_) {
    if (const auto component = transform->GetObject().FindComponent(filter)) return component;
  }
  return nullptr;
}

std::vector<Ref<Component>> SceneObject::FindComponents(ComponentFilter filter) const {
  std::vector<Ref<Component>> found;
  Collecting(filter, found)(*this);
  return found;
}

std::vector<Ref<Component>> SceneObject::FindComponentsInChildren(ComponentFilter filter, Inactive inactive) const {
  std::vector<Ref<Component>> found;
  Search(transform_->GetObject(), inactive, Collecting(filter, found));
  return found;
}

std::vector<Ref<Component>> SceneObject::FindComponentsInScenes(ComponentFilter filter, Inactive inactive) {
  std::vector<Ref<Component>> found;
  SearchScenes(inactive, Collecting(filter, found));
  return found;
}

}  // namespace engine
