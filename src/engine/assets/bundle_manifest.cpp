/*
 * Loads a map from each bundle's name to the names it directly needs, and walks it with an
 * explicit stack to gather the indirect ones.
 */
#include "engine/assets/bundle_manifest.hpp"

#include <set>

#include "engine/assets/asset_loader.hpp"

namespace engine {

ENGINE_TYPE(BundleManifest, Asset) {}

ENGINE_ASSET_LOADER(BundleManifest) {
  for (const DataNode& bundle : input.Data().Members()) asset.directDependencies[bundle.Key()] = bundle.AsTexts();
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundleName) const {
  std::vector<std::string> all;
  std::set<std::string> seen;
  for (std::vector pending{bundleName}; !pending.empty();) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    // Also ends the walk when bundles depend on each other in a circle.
    if (!seen.insert(name).second) continue;
    if (name != bundleName) all.push_back(name);
    if (const auto direct = directDependencies.find(name); direct != directDependencies.end()) {
      // Pushed in reverse so that the first one listed is popped first: with a: [b, c] and b: [d],
      // asking for a gives b, d, c.
      pending.insert(pending.end(), direct->second.rbegin(), direct->second.rend());
    }
  }
  return all;
}

}  // namespace engine
