/*
 * Finds a scene by name among the packed assets, builds it into a new Scene and brings it to life.
 * LoadAsync queues the same Load that direct callers use. In Enter the order matters: the new
 * scene is built before the others are destroyed, so a failed build costs only the new one, and
 * its objects awaken after the replacement.
 */
#include "engine/assets/scene_loader.hpp"

#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/bundle_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {
namespace {

void ReplaceOthersBy(Scene& scene) {
  const std::vector<Ref<Scene>> all = Scene::All();
  for (const Ref<Scene>& other : all) {
    if (other != &scene) DestroyImmediate(other);
  }
  Scene::SetActive(scene);
  Time::MarkSceneLoad();
}

}  // namespace

LoadRequestPtr<Ref<Scene>> SceneLoader::LoadAsync(std::string name, SceneMode mode) {
  const auto request = std::make_shared<LoadRequest<Ref<Scene>>>();
  Loading::Enqueue(request, [request, name = std::move(name), mode] {
    request->result = Load(name, mode);
    return true;
  });
  return request;
}

Ref<Scene> SceneLoader::Load(std::string_view name, SceneMode mode) {
  std::vector<BundlePtr> bundles = Bundle::AllOpen();
  // Added last, so a scene in an open bundle wins over a built-in one of the same name.
  if (BundlePtr builtIn = BuiltInResources::GetBundle()) bundles.push_back(std::move(builtIn));

  for (const BundlePtr& bundle : bundles) {
    for (const PackedAsset& packed : bundle->Packed()) {
      if (packed.IsScene() && packed.ShortName() == name) return Enter(*bundle, packed, mode);
    }
  }
  Log::Error("Cannot load the scene {0}: no open bundle holds it", name);
  return nullptr;
}

Ref<Scene> SceneLoader::Enter(Bundle& bundle, const PackedAsset& packed, SceneMode mode) {
  const Ref<Scene> scene = Scene::Create(std::string(packed.ShortName()));
  scene->SetLoaded(false);
  if (!bundle.Build(packed, scene.Get())) {
    DestroyImmediate(scene);
    return nullptr;
  }

  if (mode == SceneMode::Replace) ReplaceOthersBy(*scene);
  SceneObject::Awaken(scene->GetRoots());
  // Awakening runs the objects' hooks, which may destroy the scene, hence the second test. Until
  // this line Unload refuses the scene.
  if (scene) scene->SetLoaded(true);
  return scene;
}

bool SceneLoader::Unload(Ref<Scene> scene) {
  if (!scene || !scene->IsLoaded()) return false;
  DestroyImmediate(scene);
  return true;
}

std::string SceneLoader::FirstSceneName() { return Settings::GetText("app.firstScene", "Start"); }

std::string SceneLoader::NameOfPath(std::string_view path) {
  // "Levels/Start.scene.yaml" becomes "Start". Without a slash, `rfind` gives npos, and adding 1
  // wraps to 0, which keeps the whole name.
  if (path.ends_with(kSceneEnding)) path.remove_suffix(kSceneEnding.size());
  return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace engine
