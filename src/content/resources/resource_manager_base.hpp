#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/resources/asset_bundle_manifest_ex.hpp"
#include "content/resources/resource.hpp"
#include "engine/assets/loading.hpp"
#include "engine/io/yaml.hpp"
#include "foundation/flow/queued_coroutine_runner.hpp"
#include "framework/registry/base.hpp"

namespace engine {
class BundleManifest;
class ScriptFunction;
}  // namespace engine

namespace quillmoor {

class LuaHolder;
struct ConfigHolder;

/// The core of the resource manager: the one entry for requests, the queue that limits how many load at once, and the
/// loading phases. The scripts begin a phase with the event "LoadingStart". What is requested between StartPreloading
/// and StopPreloading belongs to the next phase, and so outlives the clearing of the current scene.
class ResourceManagerBase : public View {
 public:
  /// An empty name is an error that calls back with null and returns null.
  ResourcePtr LoadResource(const std::string& resName, ResourceType type, ResourceCallback loaded);

  /// Ignores a value of 0 or less.
  void SetCoroutineRunnerMaxTasks(int value);

  /// The calls nest.
  void StartPreloading();
  void StopPreloading();
  bool isPreloading() const { return isPreloading_; }
  int loadingPhaseID() const { return loadingPhaseID_; }

  /// Drop what was made for a phase that has not begun, keeping the loaded objects.
  void UnloadPreloadedResource(Resource& res);
  void UnloadPreloadedResources();
  /// Disposes every resource, as the end of the manager does.
  void UnloadAll();
  void UnloadUnusedAssets();
  void UnloadLauncherUI();

  // The files of the configuration bundle, for the scripts. They answer before they return.
  void LoadJsonFile(const std::string& fileName, const ScriptFunction& func);
  void LoadCSVFileInJson(const std::string& fileName, const ScriptFunction& func);
  void LoadCSVFileInLua(const std::string& fileName, const ScriptFunction& func);
  void LoadTextFile(const std::string& fileName, const ScriptFunction& func);

  /// Hands the protocol descriptions of the configuration to the network layer.
  void LoadProtos(Delegate<void()> loaded);
  /// Installs the configuration's texts for the current language.
  void LoadLocalization(Delegate<void()> loaded);

  /// Start-up cannot go on without these two, so a failure is logged and `loaded` is never called.
  ResourcePtr LoadConfigBundle(const std::string& resName, ResourceType rType,
                               Delegate<void(const ConfigHolder&)> loaded);
  ResourcePtr LoadLuaBundle(const std::string& resName, ResourceType rType, Delegate<void(AssetRef<LuaHolder>)> loaded);

  /// Reads the file that the setting "content.dataFile" names, from the host's library folder or else the package.
  /// Gives none, after a logged error, when it cannot be read.
  void GetData(const Delegate<void(std::optional<std::string>)>& loaded);

  /// The bundle files that this one needs, directly or not. Empty, after a logged error, without a readable manifest.
  std::vector<std::string> GetAllDependencies(const std::string& bundleName);
  /// Forgets the manifests, which an update may have replaced.
  void ReloadAssetDependencyList();

  /// The kind whose name begins the bundle file names of `type`.
  ResourceType BundleTypeOf(ResourceType type) const;

  /// The file in the writable folder if it is there, else the one in the package, whether or not that exists.
  static std::string GetResPath(const std::string& rPath, ResourceType rType, bool asLoaderUrl = false);
  static std::string CreateResPath(std::string_view typeDir, std::string_view rPath);
  /// A name that could climb out of the content folders counts as a bundle that cannot be opened.
  static LoadRequestPtr<std::shared_ptr<Bundle>> OpenBundleAsync(const std::string& fileName, ResourceType type);

  /// None for an empty document. Throws DataError for bad YAML, and for a key that `T` does not have.
  template <class T>
  static std::optional<T> LoadYml(std::string_view data) {
    const DataNode document = ParseYaml(data);
    return document.IsNone() ? std::nullopt : std::optional(T::FromData(document));
  }

  void Created() override;
  void Destroyed() override;

  bool debug = false;  ///< Logs each step of each load.
  QueuedCoroutineRunner CoroutineRunner{*this, 512};

 protected:
  std::map<ResourceType, ResourceType> resTypeToBundleType_;

 private:
  static Task<> LoadTask(ResourcePtr resource);
  void OnLoadingStart() { ++loadingPhaseID_; }

  AssetRef<BundleManifest> mainAssetDependencies_;
  std::optional<AssetBundleManifestEx> assetBundleManifestEx_;
  int loadingPhaseID_ = 0;
  bool isPreloading_ = false;
  int preloadingDepth_ = 0;
};

}  // namespace quillmoor
