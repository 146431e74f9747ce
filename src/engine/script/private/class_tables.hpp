#pragma once

#include <typeinfo>

struct lua_State;

// Turns bound classes into Lua tables.

namespace engine {

class ScriptState;

/// Pushes the table of helper functions that the two steps below call.
void LoadClassHelpers(lua_State* lua);

/// Gives the table on top of the stack the members of every bound class that `type` is or derives from.
void FillInstanceMetatable(ScriptState& state, lua_State* lua, const std::type_info& type);

/// Makes a global table for every bound class.
void InstallClassTables(ScriptState& state);

}  // namespace engine
