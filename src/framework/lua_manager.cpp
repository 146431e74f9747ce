/*
 * Sets up the interpreter, feeds it from the loader and gates script execution on `luaStarted_`.
 * `Created` prepares modules and bindings, `InitStart` adds the search path and the looper and
 * then opens the gate, and `Close` shuts it again. The calls that run scripts do nothing while the
 * gate is shut.
 */
#include "framework/lua_manager.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/script/script_looper.hpp"
#include "engine/script/script_tasks.hpp"
#include "framework/lua_const.hpp"
#include "framework/registry/app_facade.hpp"
#include "framework/util.hpp"

extern "C" {
int luaopen_bit(lua_State* state);
int luaopen_cjson(lua_State* state);
int luaopen_cjson_safe(lua_State* state);
int luaopen_lpeg(lua_State* state);
int luaopen_mime_core(lua_State* state);
int luaopen_pb(lua_State* state);
int luaopen_socket_core(lua_State* state);
}

namespace quillmoor {

ENGINE_TYPE(LuaManager, Manager) {}

Ref<LuaManager> LuaManager::Find() { return AppFacade::FindManager<LuaManager>(ManagerName::Lua); }

void LuaManager::Created() {
  // The interpreter keeps reading through `loader_`, which is declared before `lua_` and so is
  // destroyed after it.
  lua_.SetLoader({&loader_, &LuaLoader::ReadFile});
  OpenNativeModules();
  lua_.RegisterBindings();
  InstallScriptTasks(lua_, *this);
}

void LuaManager::OpenNativeModules() {
  const auto loaded = lua_.FindGlobal("package.loaded").As<ScriptTable>();
  const auto open = [&](const char* name, int (*openModule)(lua_State*)) {
    // Runs the module's opener and stores its result in `package.loaded`, where `require` looks
    // first. A later `require` of this name returns it without searching for a file.
    loaded.Set(name, lua_.WrapCFunction(openModule).Call<Value>(name));
  };
#ifdef QUILLMOOR_HAS_LUA_PB
  open("pb", &luaopen_pb);
#endif
  open("lpeg", &luaopen_lpeg);
  open("bit", &luaopen_bit);
  // Sets the socket library up; the module that scripts see is made by their first `require`.
  lua_.WrapCFunction(&luaopen_socket_core).Call();
  open("cjson", &luaopen_cjson);
  open("cjson.safe", &luaopen_cjson_safe);

  LuaConst::openLuaSocket = true;
  const auto preload = lua_.FindGlobal("package.preload").As<ScriptTable>();
  // `package.preload` holds openers rather than finished modules: `require` runs the one stored
  // under the name it is given.
  preload.Set("socket.core", lua_.WrapCFunction(&luaopen_socket_core));
  preload.Set("mime.core", lua_.WrapCFunction(&luaopen_mime_core));
}

void LuaManager::InitStart() {
  lua_.AddSearchPath(Util::DataPath() + "lua");
  StartLooper();
  luaStarted_ = true;
}

void LuaManager::StartLooper() {
  loop_ = GetObject().AddComponent<ScriptLooper>();
  loop_->Attach(lua_);
}

void LuaManager::Close() {
  // The gate shuts first, so `DoFile`, `DoString` and the function calls are ignored from here on.
  // The looper is given up before the interpreter that it is attached to closes.
  luaStarted_ = false;
  Destroy(std::exchange(loop_, nullptr));
  lua_.Close();
}

void LuaManager::DoFile(std::string_view filename) {
  if (luaStarted_) lua_.DoFile(filename);
}

void LuaManager::DoString(std::string_view chunk, std::string_view chunkName) {
  if (luaStarted_) lua_.DoString(chunk, chunkName);
}

std::optional<std::vector<Value>> LuaManager::CallFunctionWithList(std::string_view funcName,
                                                                   std::span<const Value> args) {
  // Before the start no lookup is made, and the caller gets the same empty optional as for a
  // missing function.
  const ScriptFunction function = luaStarted_ ? lua_.FindFunction(funcName) : nullptr;
  return function ? std::optional(function.CallForAll(args)) : std::nullopt;
}

}  // namespace quillmoor
