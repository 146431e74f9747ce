/*
 * Builds the bundles that are made from plain files or from other bundles instead of catalog
 * entries. Scripts and configuration files are gathered under dotted names into a single holder
 * asset each, and the two manifests list the dependencies of the bundles passed in. Each function
 * ends in BundleOfOne, which wraps its one asset. The manifests describe only what they are given,
 * so the other bundles have to be complete before.
 */
#include "pack/game_bundles.hpp"

#include <algorithm>
#include <set>

#include "content/config/config_holder.hpp"
#include "content/resources/asset_bundle_manifest_ex.hpp"
#include "content/resources/resource_type.hpp"
#include "engine/assets/bundle_manifest.hpp"
#include "engine/io/yaml.hpp"
#include "engine/widgets/text/localization.hpp"

namespace quillmoor::pack {
namespace {

// "ui/login/main.lua" becomes "ui.login.main". Only the last extension goes, so "ui.login.json"
// and "ui/login.csv" both end up as "ui.login".
std::string DottedName(const std::string& path) {
  std::string name = std::filesystem::path(path).replace_extension().generic_string();
  std::ranges::replace(name, '/', '.');
  return name;
}

/// The client asks for a language's texts with the suffix of their format.
std::string ConfigNameOf(const std::string& path) {
  return DottedName(path).append(path.starts_with("locales/") ? Localization::fileSuffix : "");
}

// Any ending other than the two tested here, in lower case, counts as plain text.
ConfigFileType ConfigTypeOf(std::string_view path) {
  if (path.ends_with(".csv")) return ConfigFileType::Csv;
  return path.ends_with(".json") ? ConfigFileType::Json : ConfigFileType::Txt;
}

DataNode DependenciesOf(const BundleFile& bundle) {
  DataNode names = DataNode::List();
  for (const std::string& name : bundle.Dependencies()) names.Append(DataNode::Scalar(name));
  return names;
}

// The asset's name serves as its path too. Callers fill either `data` or `bytes` and leave the
// other empty.
BundleFile BundleOfOne(std::string_view fileName, std::string_view assetName, std::string type, DataNode data,
                       std::string bytes = {}) {
  const std::string name(assetName);
  return {std::string(fileName), {{name, name, std::move(type), std::move(data), std::move(bytes)}}};
}

}  // namespace

BundleFile MakeScriptPackage(const FileSet& scripts, std::string_view name) {
  DataNode holder;
  // The list is set before the loop, so a package without scripts still has an empty `fileInfos`.
  DataNode& fileInfos = holder.Set("fileInfos", DataNode::List());
  for (const auto& [path, bytes] : scripts) {
    if (!path.ends_with(".lua")) continue;
    // Each script is a pair in a list: first the module name, then the file's bytes.
    fileInfos.Append(DataNode::List({DataNode::Scalar(DottedName(path)), DataNode::Scalar(bytes)}));
  }
  return BundleOfOne(BundleFileName(EnumName(ResourceType::LuaPackage), name), name, "LuaHolder", std::move(holder));
}

BundleFile MakeConfigBundle(const FileSet& files, uint8_t key) {
  ConfigHolder holder;
  std::set<std::string> names;
  for (const auto& [path, text] : files) {
    const std::string name = ConfigNameOf(path);
    // Different paths can give the same dotted name, and the name is all that the holder keeps.
    // The message begins with a place in the form that Problems recognizes, with "config/" put in
    // front because the keys do not have it.
    if (!names.insert(name).second) throw DataError("config/" + path + ":1: another file is also called " + name);
    holder.fileInfos.push_back({name, ConfigTypeOf(path), ScrambleConfig(text, key)});
  }
  const std::string fileName = BundleFileName(EnumName(ResourceType::ConfigPackage), ConfigHolder::kResourceName);
  // The holder travels as YAML text in the asset's bytes, not as its data.
  return BundleOfOne(fileName, ConfigHolder::kResourceName, "TextAsset", {}, holder.ToYaml());
}

BundleFile MakeEngineManifest(const std::vector<BundleFile>& bundles) {
  // Made a map explicitly, so that it is one even when there are no bundles.
  DataNode manifest = DataNode::Map();
  for (const BundleFile& bundle : bundles) manifest.Set(bundle.name, DependenciesOf(bundle));
  return BundleOfOne(kPlatformFolder, BundleManifest::kAssetName, "BundleManifest", std::move(manifest));
}

// Unlike the engine's manifest, this one repeats each bundle's name inside its entry and is packed
// as printed text.
BundleFile MakeYamlManifest(const std::vector<BundleFile>& bundles) {
  DataNode manifest;
  DataNode& infos = manifest.Set("AssetBundleInfos", DataNode::Map());
  for (const BundleFile& bundle : bundles) {
    DataNode& info = infos.Set(bundle.name, DataNode::Map());
    info.Set("Name", DataNode::Scalar(bundle.name));
    info.Set("Dependencies", DependenciesOf(bundle));
  }
  return BundleOfOne(AssetBundleManifestEx::BUNDLE_FILE_NAME, AssetBundleManifestEx::FILE_NAME, "TextAsset", {},
                     PrintYaml(manifest));
}

}  // namespace quillmoor::pack
