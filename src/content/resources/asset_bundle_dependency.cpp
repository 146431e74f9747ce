#include "content/resources/asset_bundle_dependency.hpp"

#include "content/resources/resource_manager.hpp"
#include "engine/core/log.hpp"

namespace quillmoor {

std::unordered_map<std::string, DependencyPtr>& AssetBundleDependency::AssetBundleDatabase() {
  static auto& database = *new std::unordered_map<std::string, DependencyPtr>;
  return database;
}

DependencyPtr AssetBundleDependency::Get(const std::string& name, Resource& res) {
  DependencyPtr& entry = AssetBundleDatabase()[name];
  const bool isNew = !entry;
  if (isNew) entry.reset(new AssetBundleDependency(name));

  const DependencyPtr record = entry;
  record->BindResource(res);
  if (isNew) ResourceManager::Instance()->CoroutineRunner.Run(Load(record, res.type()));
  return record;
}

DependencyPtr AssetBundleDependency::GetBundle(Resource& res) {
  const auto found = AssetBundleDatabase().find(res.BundleName());
  if (found == AssetBundleDatabase().end()) return nullptr;

  const DependencyPtr record = found->second;
  res.ReuseFromDependency(record);
  return record;
}

void AssetBundleDependency::BindResource(Resource& res) {
  res.AddDependency(shared_from_this());
  ++refCount_;
  listeners_.push_back(res.shared_from_this());
}

Task<> AssetBundleDependency::Load(DependencyPtr self, ResourceType type) {
  const auto opening = ResourceManagerBase::OpenBundleAsync(self->name_, type);
  co_await opening;
  self->OnOpened(std::move(opening->result));
}

void AssetBundleDependency::OnOpened(BundlePtr bundle) {
  if (disposed_) {
    if (bundle) bundle->Close(false);
    return;
  }

  assetBundle_ = std::move(bundle);
  if (!assetBundle_) {
    Log::Error("[Resource] failed loading depenency file:{0}", name_);
    if (const auto held = AssetBundleDatabase().find(name_); held != AssetBundleDatabase().end()) {
      Log::Error("[Resource] old bundle not released: refCnt:{0}", held->second->refCount_);
    }
  }
  // A failed dependency still releases the resources that wait for it.
  isCompleted_ = true;
  Notify();
}

void AssetBundleDependency::CheckCompletion() {
  if (isCompleted_) Notify();
}

void AssetBundleDependency::Notify() {
  const DependencyPtr keepAlive = shared_from_this();
  for (const auto& listener : std::exchange(listeners_, {})) listener->OnDependencyLoaded();
}

void AssetBundleDependency::Unref(bool unloadAllLoadedObjects) {
  if (--refCount_ <= 0) Dispose(unloadAllLoadedObjects);
}

void AssetBundleDependency::Dispose(bool unloadAllLoadedObjects) {
  if (std::exchange(disposed_, true)) return;

  const DependencyPtr keepAlive = shared_from_this();
  AssetBundleDatabase().erase(name_);
  listeners_.clear();
  if (const BundlePtr bundle = std::exchange(assetBundle_, nullptr)) {
    bundle->Close(unloadAllLoadedObjects && !isGlobal_);
  }
  ResourceManager::Trace("[Resource] unload resource:{0}", name_);
}

}  // namespace quillmoor
