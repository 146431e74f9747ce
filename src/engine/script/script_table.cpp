/*
 * Gives C++ access to Lua tables through the Lua stack. An access first opens its handle and, if
 * that yields nothing, returns an empty result or does nothing. Otherwise it pushes the table in a
 * `Visit` of its state. Lookups that could raise an error go through `Visit::Call`, while raw ones
 * use the API directly.
 */
#include "engine/script/script_table.hpp"

#include "engine/script/private/script_state.hpp"

namespace engine {
namespace {

// Metamethods and bad keys raise errors, so these two run as protected calls.

int GetField(lua_State* lua) {
  lua_gettable(lua, 1);
  return 1;
}

int SetField(lua_State* lua) {
  lua_settable(lua, 1);
  return 0;
}

}  // namespace

Value ScriptTable::operator[](const Value& key) const {
  const ScriptReference* table = Open();
  if (!table) return {};

  const ScriptState::Visit visit(*table->state);
  visit.Push(*table);
  visit.Push(key);
  // A raw read raises no error, so it needs no protected call. Only when it finds nil and the
  // table has a metatable does `GetField` ask again, which lets `__index` answer.
  lua_rawget(visit.lua, -2);
  if (lua_isnil(visit.lua, -1) && lua_getmetatable(visit.lua, -2)) {
    lua_pushcfunction(visit.lua, &GetField);
    visit.Push(*table);
    visit.Push(key);
    visit.Call(2, 1);
  }
  return visit.Read();
}

void ScriptTable::Store(const Value& key, const Value& value) const {
  const ScriptReference* table = Open();
  if (!table) return;

  const ScriptState::Visit visit(*table->state);
  lua_pushcfunction(visit.lua, &SetField);
  visit.Push(*table);
  visit.Push(key);
  visit.Push(value);
  visit.Call(3, 0);
}

int ScriptTable::Length() const {
  const ScriptReference* table = Open();
  if (!table) return 0;

  const ScriptState::Visit visit(*table->state);
  visit.Push(*table);
  return static_cast<int>(lua_objlen(visit.lua, -1));
}

std::vector<Value> ScriptTable::Elements() const {
  std::vector<Value> elements(static_cast<std::size_t>(Length()));
  // The increment comes first, so positions run from 1 to the length.
  for (int position = 0; Value & element : elements) element = (*this)[++position];
  return elements;
}

std::vector<std::pair<Value, Value>> ScriptTable::Entries() const {
  const ScriptReference* table = Open();
  if (!table) return {};

  const ScriptState::Visit visit(*table->state);
  std::vector<std::pair<Value, Value>> entries;
  visit.Push(*table);
  // Popping just the value leaves the key on top, from which lua_next finds the following pair.
  for (lua_pushnil(visit.lua); lua_next(visit.lua, -2) != 0; lua_pop(visit.lua, 1)) {
    entries.emplace_back(visit.Read(-2), visit.Read(-1));
  }
  return entries;
}

ScriptTable ScriptTable::Metatable() const {
  const ScriptReference* table = Open();
  if (!table) return {};

  const ScriptState::Visit visit(*table->state);
  visit.Push(*table);
  return lua_getmetatable(visit.lua, -1) ? visit.Read(-1).As<ScriptTable>() : ScriptTable();
}

}  // namespace engine
