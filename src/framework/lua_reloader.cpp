/*
 * Compares the write times of the script sources with those last seen, and runs changed files
 * again in the live interpreter. The snapshot taken at construction counts as already loaded, so
 * only later saves trigger a reload.
 */
#include "framework/lua_reloader.hpp"

#include <algorithm>

#include "engine/core/contain.hpp"
#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "framework/lua_const.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

std::map<fs::path, fs::file_time_type> ScriptWriteTimes(const fs::path& folder) {
  std::map<fs::path, fs::file_time_type> times;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception, and so an empty map.
  std::error_code missingFolder;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".lua") times[entry.path()] = entry.last_write_time();
  }
  return times;
}

}  // namespace

// `writeTimes_` is computed from `folder_`, so `folder_` must stay declared before it.
LuaReloader::LuaReloader(Ref<LuaManager> host)
    : host_(host), folder_(LuaConst::luaDir()), writeTimes_(ScriptWriteTimes(folder_)) {
  Log::Info("==== LUA HOT RELOADING STARTED ====");
}

void LuaReloader::TryReloading() {
  for (const auto& [file, written] : ScriptWriteTimes(folder_)) {
    const auto known = writeTimes_.find(file);
    if (known == writeTimes_.end()) {
      Log::Warning("File path incorrected:{0}", file);
    } else if (written > known->second) {
      // The time is recorded before the run, so a script that fails is not tried again until it is
      // next saved.
      known->second = written;
      Contain([&] { Reload(file); });
    }
  }
  Log::Info("lua checking done.");
}

void LuaReloader::Reload(const fs::path& file) {
  // `Lib/Debugger.lua` under the folder becomes "Lib/Debugger" and then "Lib.Debugger", the key
  // form of the loader.
  std::string module = file.lexically_relative(folder_).replace_extension().generic_string();
  std::ranges::replace(module, '/', '.');

  host_->GetLoader().AddFile(module, ReadFile(file));
  // `require` returns a module found in `package.loaded` without running it. The entry is cleared
  // after the new source is in place, so the next line executes that source.
  host_->GetInterpreter().FindGlobal("package.loaded").As<ScriptTable>().Set(module, nullptr);
  host_->CallFunction("require", module);
}

}  // namespace quillmoor
