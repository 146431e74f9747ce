#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/resources/resource_type.hpp"
#include "engine/assets/bundle.hpp"

namespace quillmoor {

class AssetBundleDependency;
class Resource;
using DependencyPtr = std::shared_ptr<AssetBundleDependency>;

/// A bundle that resources need open while they load. It is opened once, shared, and closed with its last user.
class AssetBundleDependency : public std::enable_shared_from_this<AssetBundleDependency> {
 public:
  /// The record of that bundle file, bound to `res`. A new one has its load queued.
  static DependencyPtr Get(const std::string& name, Resource& res);
  /// Lets the resource adopt the record of its own bundle file, if there is one.
  static DependencyPtr GetBundle(Resource& res);

  /// Every live record, by bundle file name.
  static std::unordered_map<std::string, DependencyPtr>& AssetBundleDatabase();

  /// Takes a reference for the resource, which then waits to be notified.
  void BindResource(Resource& res);
  /// Notifies the resources bound since the last time, if the load has ended.
  void CheckCompletion();
  /// From now on, closing the bundle never destroys what was loaded from it.
  void MarkAsGlobal() { isGlobal_ = true; }
  void Unref(bool unloadAllLoadedObjects);
  void Dispose(bool unloadAllLoadedObjects);

  int refCount() const { return refCount_; }
  /// Null until it is open, and if it could not be opened.
  const BundlePtr& assetBundle() const { return assetBundle_; }

  AssetRef<Object> prefab;  ///< What a resource that adopted this bundle loaded from it.

 private:
  explicit AssetBundleDependency(std::string name) : name_(std::move(name)) {}

  static Task<> Load(DependencyPtr self, ResourceType type);
  void OnOpened(BundlePtr bundle);
  void Notify();

  std::string name_;
  bool isGlobal_ = false;
  int refCount_ = 0;
  bool isCompleted_ = false;
  bool disposed_ = false;
  std::vector<std::shared_ptr<Resource>> listeners_;
  BundlePtr assetBundle_;
};

}  // namespace quillmoor
