/*
 * Turns the bound classes into Lua tables: global ones for the classes themselves and, on request,
 * the metatable for the instances of a type. Both routes gather a MemberSet, sort its functions
 * into call, getter and setter tables, and hand these with the target table to a helper written in
 * Lua, which sets up __index and __newindex. LoadClassHelpers has to run first, because Finish
 * fetches its helper through the ScriptState. Failures inside Lua come out as ScriptError.
 */
#include "engine/script/private/class_tables.hpp"

#include <ranges>

#include "engine/script/private/bound_call.hpp"
#include "engine/script/private/bound_class.hpp"
#include "engine/script/private/script_state.hpp"

namespace engine {
namespace {

// Member lookup is written in Lua because the compiler can trace through it.
constexpr std::string_view kHelpers = R"lua(
local error, next, rawset, setmetatable, tostring = error, next, rawset, setmetatable, tostring
local helpers = {}

local function refuse(name, key)
  error(name .. " has no writable member '" .. tostring(key) .. "'", 3)
end

function helpers.instance(metatable, name, functions, getters, setters)
  for key, member in next, functions do
    if key:sub(1, 2) == "__" then
      metatable[key], functions[key] = member, nil
    end
  end
  local getOther, setOther = metatable.__get, metatable.__set

  metatable.__metatable = name
  function metatable.__index(self, key)
    local member = functions[key]
    if member then return member end
    local get = getters[key]
    if get then return get(self) end
    if getOther then return getOther(self, key) end
  end
  function metatable.__newindex(self, key, value)
    local set = setters[key]
    if set then return set(self, value) end
    if setOther and not getters[key] then return setOther(self, key, value) end
    refuse(name, key)
  end
end

function helpers.class(class, name, functions, getters, setters)
  for key, member in next, functions do rawset(class, key, member) end

  local metatable, construct = {}, functions.New
  function metatable.__index(_, key)
    local get = getters[key]
    if get then return get() end
  end
  function metatable.__newindex(_, key, value)
    local set = setters[key]
    if set then return set(value) end
    if getters[key] then refuse(name, key) end
    rawset(class, key, value)
  end
  if construct then
    function metatable.__call(_, ...) return construct(...) end
  end
  setmetatable(class, metatable)
end

return helpers
)lua";

enum class Side { Instance, Class };

void PushName(lua_State* lua, std::string_view name) { lua_pushlstring(lua, name.data(), name.size()); }

// Leaves a table from member name to closure on the stack, for one role. Functions go to both
// sides, so a method can also be called as Class.Method(instance), while properties are split by
// whether their getter takes an instance.
void PushFunctionTable(ScriptState& state, lua_State* lua, const MemberSet& members, Side side,
                       BoundFunction BoundMember::* role) {
  lua_newtable(lua);
  for (const auto& [name, member] : members) {
    const bool onThisSide = role == &BoundMember::call || member->IsStaticProperty() == (side == Side::Class);
    if (!(member->*role) || !onThisSide) continue;
    PushName(lua, name);
    // The closure stores the address of the BoundFunction and no copy, so the bound member must
    // stay in place for as long as the interpreter runs.
    state.PushClosure(lua, &CallBoundFunction, &(member->*role));
    lua_rawset(lua, -3);
  }
}

/// Hands the table on top of the stack, and its members, to the helper of that side.
void Finish(ScriptState& state, lua_State* lua, std::string_view name, const MemberSet& members, Side side) {
  state.PushClassHelper(lua, side == Side::Class ? "class" : "instance");
  // The helper takes table, name, functions, getters and setters. Passing a copy of the table
  // keeps the original on top after lua_pcall has consumed the five arguments.
  lua_pushvalue(lua, -2);
  PushName(lua, name);
  for (const auto role : {&BoundMember::call, &BoundMember::get, &BoundMember::set}) {
    PushFunctionTable(state, lua, members, side, role);
  }
  if (lua_pcall(lua, 5, 0, 0) != 0) throw ScriptError(lua_tostring(lua, -1));
}

/// Pushes the global table of a dotted name, making what is missing on the way.
void PushGlobalTable(lua_State* lua, std::string_view dottedName) {
  // One table stays on the stack between steps, that of the path so far: for "A.B" the globals,
  // then A, then A.B. Raw access bypasses the metatable that a class table on the path may already
  // have.
  lua_pushvalue(lua, LUA_GLOBALSINDEX);
  for (const auto range : std::views::split(dottedName, '.')) {
    const std::string_view part(range.begin(), range.end());
    PushName(lua, part);
    lua_rawget(lua, -2);
    if (!lua_istable(lua, -1)) {
      lua_pop(lua, 1);
      lua_newtable(lua);
      PushName(lua, part);
      // lua_rawset consumes this copy, with the parent at -4, and the new table remains as the
      // parent for the next part.
      lua_pushvalue(lua, -2);
      lua_rawset(lua, -4);
    }
    lua_remove(lua, -2);
  }
}

void SetRaw(ScriptState& state, lua_State* lua, std::string_view key, const Value& value) {
  PushName(lua, key);
  state.Push(lua, value);
  lua_rawset(lua, -3);
}

}  // namespace

// Compiles and runs the chunk. Its return value, the table of helpers, stays on the stack for the
// caller to pin.
void LoadClassHelpers(lua_State* lua) {
  if (luaL_loadbuffer(lua, kHelpers.data(), kHelpers.size(), "=[bindings]") != 0 || lua_pcall(lua, 0, 1, 0) != 0) {
    throw ScriptError(lua_tostring(lua, -1));
  }
}

void FillInstanceMetatable(ScriptState& state, lua_State* lua, const std::type_info& type) {
  Finish(state, lua, detail::ShortTypeName(type), MembersOf(type), Side::Instance);
}

void InstallClassTables(ScriptState& state) {
  for (const BoundClass& bound : BoundClasses()) {
    // A Visit for each class clears what the round leaves on the stack, the class table included.
    const ScriptState::Visit visit(state);
    const MemberSet members = MembersOf(bound);
    PushGlobalTable(visit.lua, bound.name);
    if (bound.type) SetRaw(state, visit.lua, "__class", bound.name);
    for (const auto& [name, member] : members) {
      // A member with neither getter nor function is stored as a plain field, so reading it costs
      // no call.
      if (!member->get && !member->call) SetRaw(state, visit.lua, name, member->constant);
    }
    Finish(state, visit.lua, bound.name, members, Side::Class);
  }
}

}  // namespace engine
