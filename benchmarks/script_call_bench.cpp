// What it costs a script to call a method of a component: through the bindings, and written by hand.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "engine/core/types/describe.hpp"
#include "engine/scene/component.hpp"
#include "engine/script/binding.hpp"
#include "engine/script/interpreter.hpp"

namespace engine {
namespace {

// Counted as that many iterations, so the reported time is for one Add, with the cost of entering
// the loop spread over a thousand.
constexpr int kCallsPerRun = 1000;
// Both benchmarks run this same text and pass the component and the number of calls as its
// arguments.
constexpr char kLoop[] = "local tally, calls = ...; for i = 1, calls do tally:Add(1) end";

class Tally : public Component {
 public:
  double Add(int amount) { return total_ += amount; }

 private:
  double total_ = 0;
};

ENGINE_TYPE(Tally, Component) {}
SCRIPT_CLASS(Tally) { type.Function("Add", &Tally::Add); }

void ScriptCall(benchmark::State& state) {
  const auto tally = SceneObject::Create()->AddComponent<Tally>();
  Interpreter lua;
  const ScriptFunction loop = lua.Compile(kLoop, "loop");
  while (state.KeepRunningBatch(kCallsPerRun)) loop.Call(tally, kCallsPerRun);
  DestroyImmediate(tally->GetObject());
}
BENCHMARK(ScriptCall);

// Checks the type of the first argument by its metatable's name, so that name must match the one
// in PushByHand.
int AddByHand(lua_State* lua) {
  Tally* tally = *static_cast<Tally**>(luaL_checkudata(lua, 1, "Tally"));
  lua_pushnumber(lua, tally->Add(static_cast<int>(luaL_checkinteger(lua, 2))));
  return 1;
}

void PushByHand(lua_State* lua, Tally& tally) {
  *static_cast<Tally**>(lua_newuserdata(lua, sizeof(Tally*))) = &tally;
  // The metatable goes on the stack above the userdata, and the table of methods above that. Each
  // setfield takes the top value off, which leaves the userdata alone once its metatable is set.
  luaL_newmetatable(lua, "Tally");
  lua_newtable(lua);
  lua_pushcfunction(lua, &AddByHand);
  lua_setfield(lua, -2, "Add");
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, -2);
}

void ScriptCallByHand(benchmark::State& state) {
  const auto tally = SceneObject::Create()->AddComponent<Tally>();
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  luaL_loadstring(lua, kLoop);
  PushByHand(lua, *tally);
  while (state.KeepRunningBatch(kCallsPerRun)) {
    // The compiled loop stays at index 1 and the component at 2. Copies are pushed because
    // lua_call removes the function and its arguments.
    lua_pushvalue(lua, 1);
    lua_pushvalue(lua, 2);
    lua_pushinteger(lua, kCallsPerRun);
    lua_call(lua, 2, 0);
  }
  lua_close(lua);
  DestroyImmediate(tally->GetObject());
}
BENCHMARK(ScriptCallByHand);

}  // namespace
}  // namespace engine
