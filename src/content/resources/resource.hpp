#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/resources/resource_type.hpp"
#include "engine/core/asset.hpp"
#include "engine/scene/task.hpp"

namespace engine {
class Bundle;
class Scene;
class SceneObject;
}  // namespace engine

namespace quillmoor {

class AssetBundleDependency;
class Resource;
using ResourcePtr = std::shared_ptr<Resource>;
using ResourceCallback = Delegate<void(ResourcePtr)>;

/// One named asset or scene, loaded from its bundle file. Every request for a name shares one record, whatever kind it
/// asks for, and is answered once: when the load ends, or at once after that. A failed load answers with no `prefab`;
/// a record that is disposed first never answers.
class Resource : public std::enable_shared_from_this<Resource> {
 public:
  /// The record, and whether it existed already. The caller queues the load of a new one.
  static std::pair<ResourcePtr, bool> Get(const std::string& name, ResourceType type, ResourceCallback cb);
  /// The live record of that name, loading or loaded; else null.
  static ResourcePtr Find(const std::string& name);
  static bool IsCached(const std::string& name) { return Find(name) != nullptr; }

  /// Disposes every record that the predicate accepts; all of them for an empty one.
  static void UnloadBundles(bool unloadAllLoadedObjects, const Delegate<bool(const Resource&)>& predicate = {});
  /// Withdraws the reservations that preloading requests made on records of earlier phases.
  static void CancelPreloadedBundles();

  const std::string& resName() const { return resName_; }
  ResourceType type() const { return type_; }
  std::string BundleName() const;

  /// None until it is loaded, and when loading failed.
  const AssetRef<Object>& prefab() const { return prefab_; }
  /// The asset if it is an object template.
  AssetRef<SceneObject> Template() const;
  /// The scene that was loaded from a scene bundle.
  Ref<Scene> scene() const { return scene_; }

  bool loadingCompleted() const { return loadingCompleted_; }
  bool disposed() const { return disposed_; }
  bool dontDestroy() const { return dontDestroy_; }
  /// Made while preloading, and not yet taken over by an ordinary request. Its scene is held back meanwhile.
  bool isPreloading() const { return isPreloading_; }
  /// Made or reserved for a loading phase that has not begun, so that it outlives the current scene.
  bool isPreloaded() const;
  int loadingPhaseID() const { return loadingPhaseID_; }

  void AddListener(ResourceCallback cb);

  /// Closing its bundle, or a dependency that it holds at this moment, will never destroy what was loaded from it.
  void MarkAsGlobal();
  /// Spares it when a scene is cleared and when preloaded resources are dropped.
  void MarkAsDontDestroy() { dontDestroy_ = true; }
  void CompletePreloading() { isPreloading_ = false; }
  /// Reserves it for the next loading phase.
  void SetPreloadedPhaseID();

  /// Leaves the database and lets go of its bundles. Callbacks that are still waiting are dropped.
  void Dispose(bool unloadAllLoadedObjects);
  /// Unloads its scene, and disposes it with every resource that is neither preloaded nor marked to stay.
  void UnloadScene();

 private:
  friend class AssetBundleDependency;
  friend class ResourceManagerBase;

  Resource(std::string name, ResourceType type, ResourceCallback loaded);

  static std::map<std::string, ResourcePtr>& ResourceDatabase();

  // The three steps of a load. Whoever runs one keeps the record alive.
  Task<> Load();
  Task<> LoadDependencies();
  Task<> LoadAsset();
  Task<> LoadScene();
  static Task<> LoadAssetOutsideQueue(ResourcePtr self);

  void ReuseFromDependency(std::shared_ptr<AssetBundleDependency> d);
  void AddDependency(std::shared_ptr<AssetBundleDependency> d);
  void OnDependencyLoaded();
  void OnLoadingCompleted();
  void Notify();
  void UnloadBundle(bool unloadAllLoadedObjects);

  std::string resName_;
  ResourceType type_;
  Ref<Scene> scene_;
  AssetRef<Object> prefab_;
  bool isGlobal_ = false;
  bool dontDestroy_ = false;
  bool isPreloading_;
  int loadingPhaseID_;
  int preloadedPhaseID_ = 0;
  int waitCount_ = 0;              ///< Notifications of dependencies that are still to come.
  bool awaitsLastNotice_ = false;  ///< All dependencies are bound, so the last notification starts the asset step.
  bool loadingCompleted_ = false;
  bool disposed_ = false;
  std::shared_ptr<Bundle> assetBundle_;
  std::shared_ptr<AssetBundleDependency> fromDependency_;  ///< Holds this resource's own bundle file open for others.
  std::vector<ResourceCallback> listeners_;
  std::vector<std::shared_ptr<AssetBundleDependency>> dependencies_;
};

}  // namespace quillmoor
