/*
 * Starts and tracks loads, keeps the preloading state, and works out where bundles lie and what
 * they depend on. LoadResource finds or makes the shared record and queues one task for a new one.
 * Manifests are read at the first question about dependencies and kept until
 * ReloadAssetDependencyList drops them. Paths prefer a file in the writable folder to the one in
 * the package.
 */
#include "content/resources/resource_manager_base.hpp"

#include <filesystem>

#include "app/game_manager.hpp"
#include "engine/assets/bundle.hpp"
#include "engine/assets/bundle_manifest.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/settings/const.hpp"
#include "framework/util.hpp"

namespace quillmoor {
namespace {

/// The one asset of a manifest bundle. Throws when there is none.
template <class T>
AssetRef<T> LoadManifestAsset(std::string_view fileName, std::string_view assetName) {
  // The errors thrown here and in ReadManifestEx are caught in GetAllDependencies, which adds the
  // manifest's name to the message.
  const BundlePtr bundle =
      Bundle::Open(ResourceManagerBase::GetResPath(std::string(fileName), ResourceType::MainManifest));
  if (!bundle) throw DataError("the bundle cannot be opened");
  const AssetRef<T> asset = bundle->Load<T>(assetName);
  if (!asset) throw DataError(Format("it holds no {0}", assetName));
  return asset;
}

AssetBundleManifestEx ReadManifestEx() {
  const auto text =
      LoadManifestAsset<TextAsset>(AssetBundleManifestEx::BUNDLE_FILE_NAME, AssetBundleManifestEx::FILE_NAME);
  std::optional manifest = ResourceManagerBase::LoadYml<AssetBundleManifestEx>(text->bytes);
  if (!manifest) throw DataError("it is empty");
  return std::move(*manifest);
}

}  // namespace

ENGINE_TYPE(ResourceManagerBase, View) { type.Field("debug", &ResourceManagerBase::debug); }

void ResourceManagerBase::Created() {
  Messenger::AddListener(MessengerEvents::LOADING_START, this, &ResourceManagerBase::OnLoadingStart);
}

// The listener ends with its receiver. Removing it would be an error at a restart, which has cleared the events by now.
void ResourceManagerBase::Destroyed() { UnloadAll(); }

ResourcePtr ResourceManagerBase::LoadResource(const std::string& resName, ResourceType type, ResourceCallback loaded) {
  if (resName.empty()) {
    Log::Error("[Resource] Cannot load resource with empty name!");
    if (loaded) loaded(nullptr);
    return nullptr;
  }

  const auto [resource, existed] = Resource::Get(resName, type, std::move(loaded));
  // Only the request that made the record starts a task. Two requests for "Hero" while it loads
  // give one task, and the second merely adds its callback to the record.
  if (!existed) CoroutineRunner.Run(LoadTask(resource));
  return resource;
}

// The record is held by value, so it outlives every suspension even if it is disposed and leaves
// the database meanwhile.
Task<> ResourceManagerBase::LoadTask(ResourcePtr resource) {
  PerformanceProfiler sample("Mgr.LoadAssetbundle");
  co_await resource->Load();
  co_await resource->LoadDependencies();
  // Nobody waits for a preload, so its time does not count.
  if (!resource->isPreloading()) sample.Stop();
}

void ResourceManagerBase::SetCoroutineRunnerMaxTasks(int value) {
  // Zero and negative limits are ignored and the current one stays.
  if (value <= 0) return;
  CoroutineRunner.max = value;
  Log::Info("SetCoroutineRunnerMaxTasks : {0}", value);
}

// Calls may nest. After two starts, one stop leaves the depth at 1 and preloading on; the second
// brings it to 0 and ends it.
void ResourceManagerBase::StartPreloading() {
  isPreloading_ = true;
  ++preloadingDepth_;
  if (debug) Log::Info("[Resource] start preloading, {0} preloadingDepth:{1}", loadingPhaseID_, preloadingDepth_);
}

void ResourceManagerBase::StopPreloading() {
  if (debug) Log::Info("[Resource] stop preloading, {0} preloadingDepth:{1}", loadingPhaseID_, preloadingDepth_);
  if (--preloadingDepth_ <= 0) isPreloading_ = false;
}

void ResourceManagerBase::UnloadPreloadedResource(Resource& res) {
  // Acts only on a record of a later phase. With the manager in phase 3, a record of phase 3 or
  // earlier is left alone, and one of phase 4 is disposed unless it is marked to stay.
  if (loadingPhaseID_ >= res.loadingPhaseID() || res.dontDestroy()) return;
  // Disposing takes the record out of the database, which may hold the last reference, and the
  // record is still written to afterwards.
  const ResourcePtr keepAlive = res.shared_from_this();
  res.Dispose(false);
  res.preloadedPhaseID_ = res.loadingPhaseID();
}

void ResourceManagerBase::UnloadPreloadedResources() {
  Resource::UnloadBundles(false, [phase = loadingPhaseID_](const Resource& resource) {
    return resource.loadingPhaseID() > phase && !resource.dontDestroy();
  });
  // The records of earlier phases that were merely reserved are not disposed above; they just lose
  // the reservation.
  Resource::CancelPreloadedBundles();
}

void ResourceManagerBase::UnloadAll() { Resource::UnloadBundles(true); }

void ResourceManagerBase::UnloadUnusedAssets() { Util::ClearMemory(); }

void ResourceManagerBase::UnloadLauncherUI() {
  if (GameManager::Instance) GameManager::Instance->UnloadLauncherUI();
}

// Consults one of two manifests, chosen by a setting. A manifest is stored only after it was read
// in full, so after a failure the next call tries again. Until then the answer is an empty list,
// the same as for a bundle without dependencies.
std::vector<std::string> ResourceManagerBase::GetAllDependencies(const std::string& bundleName) {
  const bool useOwn = Const::UseAssetBundleManifestEx;
  try {
    if (useOwn) {
      if (!assetBundleManifestEx_) assetBundleManifestEx_ = ReadManifestEx();
      return assetBundleManifestEx_->GetAllDependencies(bundleName);
    }
    if (!mainAssetDependencies_) {
      mainAssetDependencies_ = LoadManifestAsset<BundleManifest>(kPlatformFolder, BundleManifest::kAssetName);
    }
    return mainAssetDependencies_->GetAllDependencies(bundleName);
  } catch (const DataError& error) {
    Log::Error("[Resource] cannot read the manifest {0}: {1}",
               useOwn ? AssetBundleManifestEx::BUNDLE_FILE_NAME : kPlatformFolder, error.what());
    return {};
  }
}

// Drops both manifests, whichever is in use, so that the next lookup reads its file anew.
void ResourceManagerBase::ReloadAssetDependencyList() {
  mainAssetDependencies_ = nullptr;
  assetBundleManifestEx_.reset();
}

ResourceType ResourceManagerBase::BundleTypeOf(ResourceType type) const {
  const auto found = resTypeToBundleType_.find(type);
  // A type without an entry is its own bundle type, so only the types that share another's need to
  // be listed.
  return found == resTypeToBundleType_.end() ? type : found->second;
}

std::string ResourceManagerBase::GetResPath(const std::string& rPath, ResourceType rType, bool asLoaderUrl) {
  const std::string path = CreateResPath(FolderOf(rType), rPath);
  return asLoaderUrl ? PathHelper::FormatPathHeader(path) : path;
}

// A saved file takes precedence over the packaged one. The package path is returned without a
// check, so a file that is in neither place shows up only when it is opened.
std::string ResourceManagerBase::CreateResPath(std::string_view typeDir, std::string_view rPath) {
  const std::string saved =
      PathHelper::FormatPathSeparator(PathHelper::CombinePath(Folders::Writable(), typeDir, rPath));
  // Passing an error code keeps the check from throwing; a path that cannot be examined counts as
  // absent.
  std::error_code unreadable;
  if (std::filesystem::is_regular_file(saved, unreadable)) return saved;
  return PathHelper::CombinePath(Folders::Package(), typeDir, rPath);
}

LoadRequestPtr<BundlePtr> ResourceManagerBase::OpenBundleAsync(const std::string& fileName, ResourceType type) {
  // A name that HasParentPart accepts is never resolved. An empty path goes to the bundle loader
  // in its place, so the caller gets its request object from the same call.
  return Bundle::OpenAsync(HasParentPart(fileName) ? "" : GetResPath(fileName, type));
}

}  // namespace quillmoor
