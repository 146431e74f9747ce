#pragma once

#include <string>
#include <unordered_map>

#include "content/resources/resource_manager_base.hpp"
#include "engine/core/log.hpp"

namespace quillmoor {

/// The resource manager: one loader for each use of a resource, and the resource part of start-up.
///
/// A loader returns the record that it requested, or null when it answered from its cache. A callback may be empty, and
/// may come at once or frames later. A missing asset gives none, and the cached loaders remember that too.
class ResourceManager : public ResourceManagerBase {
 public:
  /// Gets a template, or a new instance of one.
  using ObjectCallback = Delegate<void(Ref<SceneObject>)>;

  /// None before start-up has made it.
  static Ref<ResourceManager> Instance() { return instance_; }

  /// Logs only while the `debug` switch is on.
  template <class... Args>
  static void Trace(std::string_view format, const Args&... args) {
    if (instance_ && instance_->debug) Log::Info(format, args...);
  }

  /// Makes the "Managers" object and has the script package loaded.
  void Init(Delegate<void()> done);

  // These give the record.
  ResourcePtr PreloadUI(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadEffect(const std::string& resName, ResourceCallback loaded);  ///< An empty name calls nobody.
  ResourcePtr LoadCharacter(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadEquipment(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadWeaponAI(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadReward(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadTreasureBox(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadAnimation(const std::string& resName, ResourceCallback loaded);
  ResourcePtr LoadScene(const std::string& name, ResourceCallback loaded);  ///< Adds the scene to those loaded.

  // These give the template, cached until the scene is cleared. Whoever keeps it longer holds it in an AssetRef.
  ResourcePtr LoadAtlas(const std::string& resName, ObjectCallback loaded);
  ResourcePtr LoadUITexture(const std::string& resName, ObjectCallback loaded);
  ResourcePtr LoadCharacter(const std::string& resName, ObjectCallback loaded);
  // These likewise, cached for the life of the manager.
  ResourcePtr LoadCommon(const std::string& resName, ObjectCallback loaded);
  ResourcePtr LoadEffect(const std::string& fxName, ObjectCallback onLoaded);
  ResourcePtr LoadReward(const std::string& resName, ObjectCallback loaded);

  // These give a new instance. The first two make it even with no callback.
  ResourcePtr LoadUI(const std::string& resName, ObjectCallback loadedObject);
  ResourcePtr LoadLauncher(const std::string& resName, ObjectCallback loadedObject);
  ResourcePtr LoadUIEquipment(const std::string& resName, ObjectCallback loaded);
  ResourcePtr LoadStoreyMap(const std::string& resName, ObjectCallback loaded);

  /// Makes a player's hero in the current scene. Without the template it logs an error and gives none.
  void CreateCharacter(int playerID, int heroSlotIndex, const std::string& prefabName, bool autoLoadAI,
                       ObjectCallback func);

  /// A copy of an atlas that draws with another shader, made once for each `atlasName`.
  void CreateRuntimeAtlas(const std::string& atlasName, const std::string& rawAtlasName, const std::string& shaderPath,
                          ObjectCallback loaded);
  void ClearRuntimeAtlases();

  /// Empties the caches of the scene. Given the scene's record, also unloads it with all that was not preloaded.
  void ClearScene(ResourcePtr res);

  /// Loads the templates of the rewards and status effects that every battle needs.
  void PreloadGlobalResources(Delegate<void()> onCompleted);

  /// Gives the text at the URL, or an empty one.
  Task<> LoadAppInfosCo(std::string fpath, Delegate<void(const std::string&)> func);

  void Created() override;
  void Destroyed() override;

 private:
  using Templates = std::unordered_map<std::string, AssetRef<SceneObject>>;
  using Done = Delegate<void(const Value& error)>;

  void InitPathMaps();
  void CreateManagersObject(Done done);
  void AddIOSPostEffectOptions(Ref<SceneObject> managers, Done done);

  ResourcePtr LoadCached(Templates& cache, const std::string& name, ResourceType type, ObjectCallback loaded);
  ResourcePtr LoadInstance(const std::string& name, ResourceType type, ObjectCallback loaded);
  Ref<SceneObject> BuildRuntimeAtlas(const std::string& atlasName, Ref<SceneObject> rawTemplate,
                                     const std::string& shaderPath);

  void _PreloadRewards(Done done);
  void _PreloadStatusEffectFXs(Done done);

  static inline Ref<ResourceManager> instance_;

  Templates fxDatabase_;
  Templates rewardDatabase_;
  Templates characterDatabase_;
  Templates atlasDatabase_;
  Templates uiTextureDatabase_;
  Templates commonDatabase_;
  std::unordered_map<std::string, Ref<SceneObject>> runtimeAtlases_;
};

}  // namespace quillmoor
