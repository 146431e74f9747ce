#pragma once

#include <string>
#include <string_view>

#include "engine/assets/loading.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Bundle;
struct PackedAsset;

enum class SceneMode {
  Replace,  ///< All other scenes go, and the new one becomes the active one. Objects kept across loads stay.
  Add,
};

/// Loads scenes by name from the open bundles and the built-in resources.
class SceneLoader {
 public:
  static constexpr std::string_view kSceneEnding = ".scene.yaml";
  static constexpr std::string_view kTemplateEnding = ".yaml";

  /// Loads at the start of a later frame, so the scene's bundle must stay open until then. The request completes after
  /// the new objects' `Created` hooks and before their `FirstTick`. A failure is logged and changes no scene.
  static LoadRequestPtr<Ref<Scene>> LoadAsync(std::string name, SceneMode mode = SceneMode::Replace);

  /// Loads before it returns. Not for use inside a frame when it replaces.
  static Ref<Scene> Load(std::string_view name, SceneMode mode = SceneMode::Replace);

  /// Destroys the scene and its objects at once. False for one that is not loaded.
  static bool Unload(Ref<Scene> scene);

  /// The built-in scene that the program starts in: the setting "app.firstScene", else "Start".
  static std::string FirstSceneName();

  /// A scene's path without its folders and ending.
  static std::string NameOfPath(std::string_view path);

 private:
  static Ref<Scene> Enter(Bundle& bundle, const PackedAsset& packed, SceneMode mode);
};

}  // namespace engine
