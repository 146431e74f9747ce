#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/loading.hpp"
#include "engine/core/asset.hpp"

namespace engine {

class Bundle;
class Scene;
struct BundleFile;
struct PackedAsset;

/// Dropping the last pointer closes the bundle and keeps what was loaded from it.
using BundlePtr = std::shared_ptr<Bundle>;

/// An open file of assets, templates or a scene. Each is made when it is first asked for and shared from then on.
/// References into other bundles lead to those that are open at that moment, and read as none otherwise.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  /// Null for a file that is missing or damaged; only the damage is logged, as a warning. Opening a file twice gives
  /// two independent bundles.
  static BundlePtr Open(const std::string& path);
  static BundlePtr OpenBytes(std::string bytes);
  /// Reads and unpacks on another thread.
  static LoadRequestPtr<BundlePtr> OpenAsync(std::string path);

  /// The open bundles, oldest first.
  static std::vector<BundlePtr> AllOpen();

  ~Bundle();

  /// The file name that it was packed under.
  const std::string& GetName() const { return name_; }
  bool IsOpen() const { return file_ != nullptr; }

  /// The source paths of its assets and templates, the one that it is named after first. Empty once it is closed.
  std::vector<std::string> AssetNames() const;
  std::vector<std::string> ScenePaths() const;
  bool IsSceneBundle() const;

  /// The first asset of that class with this source path, or this name without folders and ending. None when there is
  /// none, and after a logged error when its data is bad.
  AssetRef<Object> Load(std::string_view name, const TypeInfo& type = TypeOf<Object>());
  template <class T>
  AssetRef<T> Load(std::string_view name) {
    return AssetRef<T>(Load(name, TypeOf<T>()).GetHandle());
  }
  /// Gives none if the bundle is closed meanwhile.
  LoadRequestPtr<AssetRef<Object>> LoadAsync(std::string name);

  /// With `destroyLoaded`, what was loaded from it goes too, whoever holds it. Closing twice is harmless.
  void Close(bool destroyLoaded);

 private:
  friend class BuiltInResources;
  friend class SceneLoader;
  class Linker;

  explicit Bundle(BundleFile file);
  static BundlePtr Adopt(std::optional<BundleFile> file);
  static BundlePtr FindOpen(std::string_view name);

  /// Empty once it is closed.
  std::span<const PackedAsset> Packed() const;
  AssetRef<Object> Load(const PackedAsset& packed);
  /// Makes the roots of a scene, dormant, or else the asset or template. False after a logged error.
  bool Build(const PackedAsset& packed, Scene* scene);

  std::string name_;
  std::unique_ptr<const BundleFile> file_;
  std::vector<Ref<Object>> loaded_;  ///< By the index of the packed asset. Weak, so that the sweep can free them.
  std::vector<Ref<Object>> made_;    ///< Those, and the assets that are written inside them.
};

}  // namespace engine
