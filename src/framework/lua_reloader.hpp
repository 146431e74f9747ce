#pragma once

#include <filesystem>
#include <map>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class LuaManager;

/// For development: runs again the script sources under `LuaConst::luaDir` that have been saved since it last looked.
class LuaReloader {
 public:
  explicit LuaReloader(Ref<LuaManager> host);

  void TryReloading();

 private:
  void Reload(const std::filesystem::path& file);

  Ref<LuaManager> host_;
  std::filesystem::path folder_;
  std::map<std::filesystem::path, std::filesystem::file_time_type> writeTimes_;
};

}  // namespace quillmoor
