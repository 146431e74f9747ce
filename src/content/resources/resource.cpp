#include "content/resources/resource.hpp"

#include "content/resources/asset_bundle_dependency.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/core/log.hpp"

namespace quillmoor {
namespace {

ResourceManager& TheManager() { return *ResourceManager::Instance(); }

}  // namespace

Resource::Resource(std::string name, ResourceType type, ResourceCallback loaded)
    : resName_(std::move(name)),
      type_(type),
      isPreloading_(TheManager().isPreloading()),
      loadingPhaseID_(TheManager().loadingPhaseID() + (isPreloading_ ? 1 : 0)) {
  AddListener(std::move(loaded));
}

std::map<std::string, ResourcePtr>& Resource::ResourceDatabase() {
  static auto& database = *new std::map<std::string, ResourcePtr>;
  return database;
}

ResourcePtr Resource::Find(const std::string& name) {
  const auto found = ResourceDatabase().find(name);
  return found == ResourceDatabase().end() ? nullptr : found->second;
}

std::pair<ResourcePtr, bool> Resource::Get(const std::string& name, ResourceType type, ResourceCallback cb) {
  if (const ResourcePtr known = Find(name)) {
    if (known->isPreloading_) Log::Info("[Resource][Preload] resource is preloaded: {0}", name);
    known->AddListener(std::move(cb));
    TheManager().isPreloading() ? known->SetPreloadedPhaseID() : known->CompletePreloading();
    ResourceManager::Trace("[Resource] resource in loading queue:{0}", known->resName_);
    return {known, true};
  }

  const ResourcePtr created(new Resource(name, type, std::move(cb)));
  ResourceDatabase()[name] = created;
  ResourceManager::Trace("[Resource] resource not in loading queue:{0}", name);
  return {created, false};
}

std::string Resource::BundleName() const {
  return BundleFileName(EnumName(TheManager().BundleTypeOf(type_)), resName_);
}

AssetRef<SceneObject> Resource::Template() const { return Cast<SceneObject>(prefab_); }

bool Resource::isPreloaded() const {
  return TheManager().loadingPhaseID() < std::max(loadingPhaseID_, preloadedPhaseID_);
}

void Resource::SetPreloadedPhaseID() { preloadedPhaseID_ = TheManager().loadingPhaseID() + 1; }

void Resource::MarkAsGlobal() {
  isGlobal_ = true;
  for (const DependencyPtr& dependency : dependencies_) dependency->MarkAsGlobal();
}

void Resource::AddListener(ResourceCallback cb) {
  if (!cb) return;
  loadingCompleted_ ? cb(shared_from_this()) : listeners_.push_back(std::move(cb));
}

Task<> Resource::Load() {
  if (!disposed_ && AssetBundleDependency::GetBundle(*this)) co_return;

  ResourceManager::Trace("[Resource] load new resource:{0}", resName_);
  const std::string path = ResourceManagerBase::GetResPath(BundleName(), type_);
  const auto opening = ResourceManagerBase::OpenBundleAsync(BundleName(), type_);
  co_await opening;

  assetBundle_ = std::move(opening->result);
  if (disposed_) {
    UnloadBundle(false);
  } else if (!assetBundle_) {
    Log::Error("[Resource] failed to load resource, path: {0}", path);
  }
}

void Resource::ReuseFromDependency(DependencyPtr d) {
  assetBundle_ = d->assetBundle();
  fromDependency_ = d;
  prefab_ = d->prefab;
  d->BindResource(*this);
  d->CheckCompletion();
  ResourceManager::Trace("[Resource] resource in cache:{0}", resName_);
}

Task<> Resource::LoadDependencies() {
  // A disposed record releases nothing later, so it must take nothing now.
  if (disposed_) co_return;

  std::vector<DependencyPtr> records;
  for (const std::string& name : TheManager().GetAllDependencies(BundleName())) {
    records.push_back(AssetBundleDependency::Get(name, *this));
  }
  if (waitCount_ == 0) co_return co_await LoadAsset();

  // The wait takes no slot of the queue, which the dependencies themselves may need.
  awaitsLastNotice_ = true;
  for (const DependencyPtr& record : records) record->CheckCompletion();
}

void Resource::AddDependency(DependencyPtr d) {
  dependencies_.push_back(std::move(d));
  ++waitCount_;
}

void Resource::OnDependencyLoaded() {
  if (waitCount_ <= 0) return Log::Error("[Resource] Mismatched call of OnDependencyLoaded");
  if (--waitCount_ == 0 && awaitsLastNotice_) TheManager().StartTask(LoadAssetOutsideQueue(shared_from_this()));
}

Task<> Resource::LoadAssetOutsideQueue(ResourcePtr self) { co_await self->LoadAsset(); }

Task<> Resource::LoadAsset() {
  if (fromDependency_) assetBundle_ = fromDependency_->assetBundle();

  if (!prefab_ && assetBundle_) {
    if (assetBundle_->IsSceneBundle()) {
      co_await LoadScene();
    } else if (const std::vector<std::string> names = assetBundle_->AssetNames(); !names.empty()) {
      const auto loading = assetBundle_->LoadAsync(names.front());
      co_await loading;
      prefab_ = loading->result;
      if (fromDependency_) fromDependency_->prefab = prefab_;
    }
  }
  OnLoadingCompleted();
}

Task<> Resource::LoadScene() {
  while (isPreloading_) co_await NextFrame();
  if (disposed_) co_return;

  const std::string sceneName = SceneLoader::NameOfPath(assetBundle_->ScenePaths().front());
  const auto loading = SceneLoader::LoadAsync(sceneName, SceneMode::Add);
  co_await loading;
  scene_ = loading->result;
}

void Resource::OnLoadingCompleted() {
  UnloadBundle(false);
  loadingCompleted_ = true;
  if (disposed_) return;

  // Judged now, because a listener may well unload what it was given.
  const bool found = prefab_ || scene_;
  Notify();
  if (found) {
    ResourceManager::Trace("[Resource] resource load done:{0}", resName_);
  } else {
    Log::Error("[Resource] Not found resource: name={0}", resName_);
  }
}

void Resource::Notify() {
  for (const ResourceCallback& listener : std::exchange(listeners_, {})) {
    // One requester's error must not leave the others waiting for ever.
    try {
      listener(shared_from_this());
    } catch (const std::exception& error) {
      Log::Exception(error);
    }
  }
}

void Resource::UnloadBundle(bool unloadAllLoadedObjects) {
  if (assetBundle_ && !fromDependency_) std::exchange(assetBundle_, nullptr)->Close(unloadAllLoadedObjects);
}

void Resource::Dispose(bool unloadAllLoadedObjects) {
  if (std::exchange(disposed_, true)) return;

  const ResourcePtr keepAlive = shared_from_this();
  ResourceDatabase().erase(resName_);
  const bool destroyObjects = unloadAllLoadedObjects && !isGlobal_;
  UnloadBundle(destroyObjects);
  for (const DependencyPtr& dependency : std::exchange(dependencies_, {})) dependency->Unref(destroyObjects);

  assetBundle_ = nullptr;
  fromDependency_ = nullptr;
  isPreloading_ = false;
  listeners_.clear();
  ResourceManager::Trace("[Resource] unload resource:{0}", resName_);
}

void Resource::UnloadBundles(bool unloadAllLoadedObjects, const Delegate<bool(const Resource&)>& predicate) {
  ResourceManager::Trace("[Resource] unloading, {0}", TheManager().loadingPhaseID());
  std::vector<ResourcePtr> chosen;
  for (const auto& [name, resource] : ResourceDatabase()) {
    if (!predicate || predicate(*resource)) chosen.push_back(resource);
  }
  for (const ResourcePtr& resource : chosen) resource->Dispose(unloadAllLoadedObjects);
}

void Resource::CancelPreloadedBundles() {
  ResourceManager::Trace("[Resource] CancelPreloadedBundles, {0}", TheManager().loadingPhaseID());
  for (const auto& [name, resource] : ResourceDatabase()) {
    resource->preloadedPhaseID_ = std::min(resource->preloadedPhaseID_, resource->loadingPhaseID_);
  }
}

void Resource::UnloadScene() {
  const ResourcePtr keepAlive = shared_from_this();
  if (scene_ && scene_->IsLoaded() && !SceneLoader::Unload(scene_)) {
    Log::Error("[Resource] Failed to unload scene resource: {0}", resName_);
  }
  UnloadBundles(true, [](const Resource& resource) { return !resource.isPreloaded() && !resource.dontDestroy_; });
  Dispose(true);
}

}  // namespace quillmoor
