/*
 * Fetches the script package that fits the word size, copies its files into a map and answers the
 * interpreter's reads from that map. `Init` starts the load, and until its callback runs, reads
 * find only what was added by hand.
 */
#include "framework/lua_loader.hpp"

#include <algorithm>

#include "content/resources/lua_holder.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {

void LuaLoader::Init(Delegate<void()> cb) {
  Log::Info("LuaLoader Init");
  // Compiled chunks differ between the two word sizes, so each has its own package.
  const bool is64Bit = UtilEx::Is64BitOS();
  if (is64Bit) Log::Info("LuaLoader Init 64");
  const char* bundleName = is64Bit ? "lua64" : "lua";

  const Delegate<void(AssetRef<LuaHolder>)> loaded = Guarded(this, [this, cb](AssetRef<LuaHolder> holder) {
    // The files go in before `cb` runs, so a callback that starts scripts can already read them.
    AddFiles(*holder);
    if (cb) cb();
  });
  ResourceManager::Instance()->LoadLuaBundle(bundleName, ResourceType::LuaPackage, loaded);
}

void LuaLoader::AddFiles(const LuaHolder& holder) {
  for (const LuaFileInfo& file : holder.fileInfos) AddFile(file.fileName, file.content);
}

void LuaLoader::AddFile(std::string module, std::string content) {
  // The key is stored as given, so it must already be in dotted form without an extension, or
  // `ReadFile` will not find it.
  luaHolderMap_.insert_or_assign(std::move(module), std::move(content));
}

std::optional<std::string> LuaLoader::ReadFile(std::string_view fileName) const {
  // Only a trailing ".lua" is cut. "Lib/Debugger.lua" becomes "Lib/Debugger" and then
  // "Lib.Debugger", while "Lib.Debugger" keeps its last part.
  std::string module(fileName.ends_with(".lua") ? fileName.substr(0, fileName.rfind('.')) : fileName);
  std::ranges::replace(module, '/', '.');
  const auto found = luaHolderMap_.find(module);
  return found != luaHolderMap_.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace quillmoor
