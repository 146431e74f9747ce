#pragma once

struct lua_State;

namespace engine {

/// The C function behind every bound member. Push it with `ScriptState::PushClosure` and a `BoundFunction`.
int CallBoundFunction(lua_State* lua);

}  // namespace engine
