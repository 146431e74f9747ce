/*
 * Picks a content folder, where all types but LuaScript and Config share the platform folder, and
 * flattens a resource name with slashes into one lower-case file name.
 */
#include "content/resources/resource_type.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {

std::string_view FolderOf(ResourceType type) {
  if (type == ResourceType::LuaScript) return "Lua";
  return type == ResourceType::Config ? "Config" : kPlatformFolder;
}

std::string BundleFileName(std::string_view bundleKind, std::string_view resourceName) {
  std::string name = Format("{0}_{1}.assetbundle", bundleKind, resourceName);
  std::ranges::replace(name, '/', '@');
  return ToLower(name);
}

}  // namespace quillmoor
