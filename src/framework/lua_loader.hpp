#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class LuaHolder;

/// The interpreter's only source of script files: the whole script package, held in memory.
class LuaLoader : public Tracked {
 public:
  /// Loads the script package and then calls back. Without a package it never does.
  void Init(Delegate<void()> cb);

  /// A later file replaces an earlier one of the same name.
  void AddFiles(const LuaHolder& holder);
  void AddFile(std::string module, std::string content);

  /// "Lib/Debugger", "Lib/Debugger.lua" and "Lib.Debugger" name the same file.
  std::optional<std::string> ReadFile(std::string_view fileName) const;

 private:
  std::unordered_map<std::string, std::string> luaHolderMap_;
};

}  // namespace quillmoor
