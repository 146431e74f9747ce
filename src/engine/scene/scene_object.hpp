#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Component;
class Scene;
class Transform;
class Value;

/// Whether a lookup enters objects that are switched off.
enum class Inactive { Skip, Include };

/// Picks components by class (with its subclasses), by interface or by class name.
class ComponentFilter {
 public:
  ComponentFilter(const TypeInfo& type) : type_(&type) {}

  template <class T>
  static ComponentFilter Of() {
    return ComponentFilter([](Object* component) { return Cast<T>(component) != nullptr; });
  }
  /// An unknown name matches nothing.
  static ComponentFilter Named(std::string_view className);

  bool operator()(Component& component) const;

 private:
  explicit ComponentFilter(bool (*test)(Object*)) : test_(test) {}

  const TypeInfo* type_ = nullptr;
  bool (*test_)(Object*) = nullptr;
};

/// A node of a scene or of a template: a name, a transform and an ordered list of components.
class SceneObject final : public Object {
 public:
  /// A new, active object: at the origin of `parent`, or else a root of the active scene.
  static Ref<SceneObject> Create(std::string name = "SceneObject", Ref<Transform> parent = nullptr);

  /// A root whose hierarchy runs no hook until `Awaken`, so that it can be put together first.
  /// A root of `Scene::Templates()` is a template and stays dormant for good.
  static Ref<SceneObject> CreateDormant(std::string name, Scene& scene);
  /// Runs `AfterLoad` on all of the components, and then `Created` and `Enabled` on those of active objects.
  static void Awaken(std::span<const Ref<SceneObject>> roots);

  /// The first active object with this name or path ("Room/Gate"; with a leading '/' the path starts at a root).
  static Ref<SceneObject> Find(std::string_view path);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  /// Empty for none.
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  int GetLayer() const { return layer_; }
  /// A layer out of range is refused with a logged error.
  void SetLayer(int layer);

  /// The object's own flag.
  bool IsActiveSelf() const { return activeSelf_; }
  /// True when the object and all above it are active. Never true in a template.
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  /// The hooks that this brings about run before it returns.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  Ref<Scene> GetScene() const;
  /// Counts the changes, in any scene or template, to which objects lie below which, which of them are active and
  /// which components they have. Whoever keeps a finding about a subtree can tell from it that the finding still holds.
  static std::uint64_t TreeRevision() { return treeRevision_; }
  bool IsTemplate() const;
  /// Moves a root, with all below it, out of reach of scene loads. A child follows its root, so it is left alone.
  void KeepAcrossLoads();

  template <class T>
  Ref<T> AddComponent() {
    return Ref<T>(AddComponent(TypeOf<T>()).GetHandle());
  }
  Ref<Component> AddComponent(const TypeInfo& type);
  /// Logs an error and gives none when no component class has this name.
  Ref<Component> AddComponent(std::string_view className);

  /// `T` is a class, a base class or an interface.
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>(FindComponent(ComponentFilter::Of<T>()).GetHandle());
  }
  /// Depth first, this object included.
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return Ref<T>(FindComponentInChildren(ComponentFilter::Of<T>(), inactive).GetHandle());
  }
  /// From this object upwards, through inactive ones too.
  template <class T>
  Ref<T> GetComponentInParent() const {
    return Ref<T>(FindComponentInParent(ComponentFilter::Of<T>()).GetHandle());
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return Retype<T>(FindComponents(ComponentFilter::Of<T>()));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return Retype<T>(FindComponentsInChildren(ComponentFilter::Of<T>(), inactive));
  }
  /// Among the active objects of all scenes.
  template <class T>
  static std::vector<Ref<T>> GetComponentsInScenes(Inactive inactive = Inactive::Skip) {
    return Retype<T>(FindComponentsInScenes(ComponentFilter::Of<T>(), inactive));
  }
  template <class T>
  static Ref<T> GetComponentInScenes(Inactive inactive = Inactive::Skip) {
    const auto all = GetComponentsInScenes<T>(inactive);
    return all.empty() ? nullptr : all.front();
  }

  // The same lookups for a class that is known only at run time. `Inactive::Skip` leaves out the descendants whose own
  // flag is off, and all below them; it works alike in templates and below an object that is itself inactive.
  Ref<Component> FindComponent(ComponentFilter filter) const;
  Ref<Component> FindComponentInChildren(ComponentFilter filter, Inactive inactive) const;
  Ref<Component> FindComponentInParent(ComponentFilter filter) const;
  std::vector<Ref<Component>> FindComponents(ComponentFilter filter) const;
  std::vector<Ref<Component>> FindComponentsInChildren(ComponentFilter filter, Inactive inactive) const;
  static std::vector<Ref<Component>> FindComponentsInScenes(ComponentFilter filter, Inactive inactive);

  /// In order, the transform first. A view of the live list: not for loops that call game code.
  std::span<Component* const> Components() const { return components_; }

  /// Calls the method that each component's description lists under this name; gives false when none has one.
  /// A receiver's exception is logged and the others are still called.
  bool SendMessage(std::string_view message);
  bool SendMessage(std::string_view message, const Value& argument);

 private:
  friend class Component;
  friend class Instantiator;
  friend class Scene;
  friend class Transform;

  explicit SceneObject(std::string name);

  template <class T>
  static std::vector<Ref<T>> Retype(const std::vector<Ref<Component>>& components) {
    std::vector<Ref<T>> typed;
    typed.reserve(components.size());
    for (const Ref<Component>& component : components) typed.emplace_back(component.GetHandle());
    return typed;
  }

  Component& Attach(const TypeInfo& type);
  /// Brings `activeInHierarchy_` up to date from here down, and runs the hooks of the components that it changes for.
  void RefreshActive();
  void SpreadActive(class ComponentSnapshot& changed);
  void Dismantle() override;

  static inline std::uint64_t treeRevision_ = 0;

  std::string name_;
  std::string tag_;
  std::vector<Component*> components_;
  Transform* transform_;
  Scene* scene_ = nullptr;  ///< Of a root; null below one.
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dormant_ = false;
  bool dismantling_ = false;
  bool watchesTransform_ = false;  ///< Some component has overridden `TransformChanged`.
};

}  // namespace engine
