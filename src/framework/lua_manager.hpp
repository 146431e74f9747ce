#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/script/interpreter.hpp"
#include "framework/lua_loader.hpp"
#include "framework/registry/base.hpp"

namespace engine {
class ScriptLooper;
}

namespace quillmoor {

/// Owns the program's Lua interpreter. It is created with its native modules and bindings, gets the script package
/// (`Init`), is started (`InitStart`) and finally closed. Unless it is started, it runs nothing and gives none.
/// A script's error reaches the caller as `ScriptError`.
class LuaManager : public Manager {
 public:
  /// The registered host; none without one.
  static Ref<LuaManager> Find();

  void Created() override;

  void Init(Delegate<void()> cb) { loader_.Init(std::move(cb)); }
  void InitStart();
  bool IsStarted() const { return luaStarted_; }
  void Close();
  /// These two have nothing to do: the game manager runs the entry script, and `Init` fetches the package.
  void StartMain() {}
  void InitLuaBundle() {}

  void DoFile(std::string_view filename);
  void DoString(std::string_view chunk, std::string_view chunkName = "LuaState");
  /// The chunk's first result.
  template <class T>
  T Evaluate(std::string_view chunk, std::string_view chunkName = "LuaState") {
    return luaStarted_ ? lua_.Evaluate<T>(chunk, chunkName) : T();
  }

  /// Calls a global function by its dotted name and gives all its results. A missing one is logged and gives none.
  template <class... Args>
  std::optional<std::vector<Value>> CallFunction(std::string_view funcName, Args&&... args) {
    return CallFunctionWithList(funcName, std::initializer_list<Value>{ToScript(std::forward<Args>(args))...});
  }
  std::optional<std::vector<Value>> CallFunctionWithList(std::string_view funcName, std::span<const Value> args);

  // These two also work before the start.
  ScriptTable NewTable(int narr = 0, int nrec = 0) { return lua_.NewTable(narr, nrec); }
  void LuaGC() { lua_.CollectGarbage(); }

  Interpreter& GetInterpreter() { return lua_; }
  LuaLoader& GetLoader() { return loader_; }

 private:
  void OpenNativeModules();
  void StartLooper();

  LuaLoader loader_;
  /// Not closed in `Destroyed`: the game manager, on the same object, still calls the scripts from its own.
  Interpreter lua_;
  Ref<ScriptLooper> loop_;
  bool luaStarted_ = false;
};

}  // namespace quillmoor
