/*
 * Keeps two registries and consults them: one maps a class to its loader, the other lists finders
 * of built-in assets. Both are filled by the registration macros during static initialization.
 */
#include "engine/assets/asset_loader.hpp"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

auto& Loaders() {
  // Built on the first call, so registrations from other source files work in whatever order their
  // initializers run.
  static std::unordered_map<std::type_index, AssetLoader> loaders;
  return loaders;
}

auto& BuiltInFinders() {
  static std::vector<std::pair<const std::type_info*, BuiltInAssetFinder>> finders;
  return finders;
}

}  // namespace

bool RegisterAssetLoader(const std::type_info& type, AssetLoader loader) {
  return Loaders().emplace(type, loader).second;
}

bool RegisterBuiltInAssets(const std::type_info& type, BuiltInAssetFinder finder) {
  BuiltInFinders().emplace_back(&type, finder);
  return true;
}

void RunAssetLoader(Asset& asset, AssetInput& input) {
  // Climbs from the asset's own class to its bases, so the most derived loader runs, and runs
  // alone.
  for (const TypeInfo* type = &asset.GetType(); type; type = type->base) {
    if (const auto found = Loaders().find(*type->type); found != Loaders().end()) return found->second(asset, input);
  }
  input.ReadFields(input.Data(), asset);
}

AssetRef<Asset> FindBuiltInAsset(const TypeInfo& type, std::string_view name) {
  for (const auto& [offered, find] : BuiltInFinders()) {
    if (!TypeInfo::Of(*offered).IsA(type)) continue;
    if (AssetRef<Asset> asset = find(name)) return asset;
  }
  return nullptr;
}

}  // namespace engine
