#include "content/resources/resource_type.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/format.hpp"

namespace quillmoor {

std::string_view FolderOf(ResourceType type) {
  if (type == ResourceType::LuaScript) return "Lua";
  return type == ResourceType::Config ? "Config" : kPlatformFolder;
}

std::string BundleFileName(std::string_view bundleKind, std::string_view resourceName) {
  std::string name = Format("{0}_{1}.assetbundle", bundleKind, resourceName);
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return c == '/' ? '@' : std::tolower(c); });
  return name;
}

}  // namespace quillmoor
