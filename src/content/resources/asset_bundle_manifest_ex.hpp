#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prelude.hpp"

namespace engine {
class DataNode;
}

namespace quillmoor {

/// The game's own dependency manifest, used in place of the engine's when `Const::UseAssetBundleManifestEx` is on.
class AssetBundleManifestEx {
 public:
  static constexpr std::string_view FILE_NAME = "manifest.bytes";
  static constexpr std::string_view BUNDLE_FILE_NAME = "manifestex";

  struct Info {
    std::string Name;
    std::vector<std::string> Dependencies;  ///< The direct ones.
  };

  /// Throws DataError for a key that the records do not have.
  static AssetBundleManifestEx FromData(const DataNode& data);

  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetDirectDependencies(const std::string& assetBundleName) const;

  /// `collection`, followed by every further bundle that this one needs: depth first, each where it is first met.
  /// The bundle itself is among them only when a cycle leads back to it.
  std::vector<std::string> GetAllDependencies(const std::string& assetBundleName,
                                              std::vector<std::string> collection = {}) const;

  std::map<std::string, Info> AssetBundleInfos;
};

}  // namespace quillmoor
