// The helpers of UtilEx that reach up into the Lua host.

#include "foundation/util/util_ex.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor {

std::string UtilEx::DumpLuaStack() {
  const Ref<LuaManager> lua = LuaManager::Find();
  return lua ? lua->Evaluate<std::string>("return debug.traceback()") : std::string();
}

ScriptTable UtilEx::NewLuaTable(int arrayCapacity, int recordCapacity) {
  return LuaManager::Find()->NewTable(arrayCapacity, recordCapacity);
}

}  // namespace quillmoor
