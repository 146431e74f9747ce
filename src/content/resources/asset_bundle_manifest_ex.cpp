#include "content/resources/asset_bundle_manifest_ex.hpp"

#include <unordered_set>

#include "engine/io/data_node.hpp"

namespace quillmoor {

AssetBundleManifestEx AssetBundleManifestEx::FromData(const DataNode& data) {
  data.AllowOnly({"AssetBundleInfos"});
  AssetBundleManifestEx manifest;
  for (const DataNode& info : data["AssetBundleInfos"].Members()) {
    info.AllowOnly({"Name", "Dependencies"});
    manifest.AssetBundleInfos[info.Key()] = {info["Name"].IsNone() ? "" : info["Name"].AsText(),
                                             info["Dependencies"].AsTexts()};
  }
  return manifest;
}

std::vector<std::string> AssetBundleManifestEx::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : AssetBundleInfos) names.push_back(name);
  return names;
}

std::vector<std::string> AssetBundleManifestEx::GetDirectDependencies(const std::string& assetBundleName) const {
  const auto found = AssetBundleInfos.find(assetBundleName);
  return found == AssetBundleInfos.end() ? std::vector<std::string>() : found->second.Dependencies;
}

std::vector<std::string> AssetBundleManifestEx::GetAllDependencies(const std::string& assetBundleName,
                                                                   std::vector<std::string> collection) const {
  std::unordered_set<std::string> seen(collection.begin(), collection.end());
  std::vector<std::string> pending;
  const auto expand = [&](const std::string& name) {
    const std::vector<std::string> direct = GetDirectDependencies(name);
    pending.insert(pending.end(), direct.rbegin(), direct.rend());
  };

  for (expand(assetBundleName); !pending.empty();) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    collection.push_back(name);
    expand(name);
  }
  return collection;
}

}  // namespace quillmoor
