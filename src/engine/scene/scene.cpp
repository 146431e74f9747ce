/*
 * Keeps the ordinary scenes in a list and chooses the active one, making scenes on demand. The
 * persistent and template scenes are held apart from that list, so `Find` and `All` do not return
 * them. Roots enter and leave a scene through `Transform::Relink`, on which `Dismantle` relies to
 * empty it.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

std::vector<Ref<Scene>>& Scenes() {
  static auto& scenes = *new std::vector<Ref<Scene>>;
  return scenes;
}

Ref<Scene> active, persistent, templates;

}  // namespace

ENGINE_TYPE(Scene, Object) {}

Ref<Scene> Scene::Create(std::string name) { return Scenes().emplace_back(new Scene(std::move(name))); }

Ref<Scene> Scene::Find(std::string_view name) {
  const auto found = std::ranges::find(Scenes(), name, &Scene::name_);
  return found != Scenes().end() ? *found : nullptr;
}

std::vector<Ref<Scene>> Scene::All() { return Scenes(); }

Scene& Scene::Active() {
  // The reference also turns false when the active scene is destroyed; the oldest remaining scene
  // then takes over.
  if (!active) active = Scenes().empty() ? Create("") : Scenes().front();
  return *active;
}

void Scene::SetActive(Scene& scene) { active = scene; }

Scene& Scene::Persistent() {
  if (!persistent) persistent = new Scene("Persistent");
  return *persistent;
}

Scene& Scene::Templates() {
  if (!templates) templates = new Scene("Templates");
  return *templates;
}

std::vector<Ref<SceneObject>> Scene::GetRoots() const {
  std::vector<Ref<SceneObject>> objects;
  objects.reserve(roots_.size());
  for (const Transform* root : roots_) objects.emplace_back(root->GetObject());
  return objects;
}

void Scene::Adopt(SceneObject& root) {
  root.GetTransform().SetParent(nullptr, Keep::LocalPose);
  if (root.scene_ != this && !root.dismantling_) root.GetTransform().Relink(nullptr, this);
}

void Scene::Dismantle() {
  if (std::exchange(dismantling_, true)) return;
  loaded_ = false;
  // Hooks may make new roots while the old ones go.
  while (!roots_.empty()) {
    Transform& root = *roots_.front();
    // This root's own hook is destroying the scene. Its `Dismantle` would return at once and leave
    // it in `roots_`, so the loop would never end; it is unlinked here and finishes by itself.
    if (root.GetObject().dismantling_) {
      root.Relink(nullptr, nullptr);
    } else {
      DestroyImmediate(root.GetObject());
    }
  }
  std::erase(Scenes(), this);
  Retire();
}

}  // namespace engine
