/*
 * Lets scripts load and unload scenes, read the result of a scene request, sweep unused assets and
 * look into bundles.
 */
#include "engine/assets/bundle.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/script/binding.hpp"

namespace engine {

using SceneRequest = LoadRequest<Ref<Scene>>;

// The macro takes the script name from the class's spelling, so the alias is the name that scripts
// see.
SCRIPT_CLASS(SceneRequest) { type.ReadOnlyField("scene", &SceneRequest::result); }

SCRIPT_TABLE(SceneMode) { type.Constant("Replace", SceneMode::Replace).Constant("Add", SceneMode::Add); }

SCRIPT_TABLE(SceneLoader) {
  // `SceneMode::Replace` applies when the script leaves out the last argument.
  type.Function("LoadAsync", &SceneLoader::LoadAsync, SceneMode::Replace).Function("Unload", &SceneLoader::Unload);
}

SCRIPT_CLASS(Asset) { type.Function("SweepUnused", &SweepUnusedAssets); }

SCRIPT_CLASS(Bundle) {
  type.Property("name", &Bundle::GetName)
      .Property("isOpen", &Bundle::IsOpen)
      .Function("AssetNames", &Bundle::AssetNames)
      .Function("ScenePaths", &Bundle::ScenePaths);
}

}  // namespace engine
