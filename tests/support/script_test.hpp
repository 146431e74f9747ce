#pragma once

#include <string>
#include <string_view>

#include "framework/lua_manager.hpp"
#include "framework/registry/app_facade.hpp"
#include "support/world_test.hpp"

namespace quillmoor {

/// A `WorldTest` with the object "GameManager", the facade and a started Lua host that has all the bindings.
/// A script's error, a failed `assert` included, is thrown as `ScriptError` and so fails the test.
class ScriptTest : public WorldTest {
 protected:
  ScriptTest();
  ~ScriptTest() override;

  void RunLua(std::string_view chunk) { lua->DoString(chunk, "test"); }

  /// The value of an expression: `Eval<int>("door.knocks + 1")`, `Eval<ScriptTable>("{id = 1}")`.
  template <class T = Value>
  T Eval(std::string_view expression) {
    return lua->Evaluate<T>("return " + std::string(expression), "test");
  }

  template <class T>
  void SetGlobal(std::string_view name, T&& value) {
    lua->GetInterpreter().Globals().Set(name, std::forward<T>(value));
  }

  /// The message of the error that the chunk raises; empty when it raises none.
  std::string ErrorOf(std::string_view chunk);

  Ref<AppFacade> facade;
  Ref<LuaManager> lua;
};

}  // namespace quillmoor
