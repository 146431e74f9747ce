#pragma once

#include <string>

#include "engine/host/folders.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Where script sources lie on a developer's machine, and the switches of the script debugger.
struct LuaConst {
  static std::string luaDir() { return Folders::Application() + "/Lua"; }
  static std::string libraryDir() { return Folders::Application() + "/LuaLibrary"; }
  static std::string luaResDir() { return Folders::Writable() + "/" + osDir + "/Lua"; }
  static std::string zbsDir() { return luaResDir() + "/mobdebug/"; }

  static constexpr char osDir[] = "Android";
  static inline bool openLuaSocket = true;
  static inline bool openLuaDebugger = false;
};

}  // namespace quillmoor
