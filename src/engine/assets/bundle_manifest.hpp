#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"

namespace engine {

/// Which bundles each bundle of a packed content needs open while its assets load.
class BundleManifest : public Asset {
 public:
  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  /// Direct and indirect ones, depth first, each once, and never the bundle itself. Empty for an unknown name.
  std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;

  std::map<std::string, std::vector<std::string>> directDependencies;
};

}  // namespace engine
