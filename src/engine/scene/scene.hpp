#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class SceneObject;
class Transform;

/// A named, ordered set of root objects. Destroying a scene destroys its objects; a reference to it is then false.
class Scene final : public Object {
 public:
  /// A new, empty scene beside the others.
  static Ref<Scene> Create(std::string name);
  static Ref<Scene> Find(std::string_view name);
  /// The ordinary scenes, oldest first.
  static std::vector<Ref<Scene>> All();

  /// Where new root objects go. When there is no scene, an unnamed one is made.
  static Scene& Active();
  static void SetActive(Scene& scene);
  /// Holds the objects that are kept across loads.
  static Scene& Persistent();
  /// Holds the templates. No lookup enters it.
  static Scene& Templates();

  const std::string& GetName() const override { return name_; }

  /// False while a loader is still putting the scene together.
  bool IsLoaded() const { return loaded_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }

  std::vector<Ref<SceneObject>> GetRoots() const;
  /// A view of the live list: not for loops that call game code.
  std::span<Transform* const> Roots() const { return roots_; }

  /// Makes the object a root of this scene. It keeps its local pose and its hooks do not run again.
  void Adopt(SceneObject& root);

 private:
  friend class Transform;

  explicit Scene(std::string name) : name_(std::move(name)) {}

  void Dismantle() override;

  std::string name_;
  std::vector<Transform*> roots_;
  bool loaded_ = true;
  bool dismantling_ = false;
};

}  // namespace engine
