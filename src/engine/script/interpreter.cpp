/*
 * Runs Lua code and hands its results out as values and handles. Most methods first check
 * `IsClosed`, then open a `ScriptState::Visit`, leave one value on the Lua stack and read it back
 * through the visit. Files are reached only through the loader, which a small Lua chunk puts
 * behind `require`, `dofile` and `loadfile`. `SetLoader` keeps the function that chunk returns,
 * and `DoFile` calls it.
 */
#include "engine/script/interpreter.hpp"

#include <ranges>

#include "engine/core/log.hpp"
#include "engine/script/private/class_tables.hpp"
#include "engine/script/private/script_state.hpp"

namespace engine {
namespace {

/// Takes the loader, and puts it in place of every way in which Lua would read a file of code.
constexpr std::string_view kUseLoader = R"lua(
local read = ...
local error, loadstring = error, loadstring

local function missing(name) return "cannot open " .. name .. ": No such file or directory" end

local function compile(name, source)
  local chunk, message = loadstring(source, "@" .. name)
  return chunk or error(message, 0)
end

function loadfile(name)
  local source = read(name)
  if not source then return nil, missing(name) end
  return loadstring(source, "@" .. name)
end

function dofile(name)
  return compile(name, read(name) or error(missing(name), 0))()
end

local loaders = package.loaders
for i = #loaders, 2, -1 do loaders[i] = nil end
loaders[2] = function(name)
  local source = read(name)
  return source and compile(name, source) or "\n\t" .. missing(name)
end

return dofile
)lua";

int CollectAll(lua_State* lua) {
  lua_gc(lua, LUA_GCCOLLECT, 0);
  return 0;
}

}  // namespace

Interpreter::Interpreter() : state_(std::make_shared<ScriptState>()) {
  // A loader that finds nothing, so no script can read a file until a real one is set. It also
  // gives `runFile_` its first value.
  SetLoader([](std::string_view) { return std::nullopt; });
}

// The state is shared, so letting go of `state_` alone need not end it.
Interpreter::~Interpreter() { Close(); }

void Interpreter::RegisterBindings() {
  if (!IsClosed()) InstallClassTables(*state_);
}

void Interpreter::SetLoader(Loader loader) {
  // The chunk gets the loader as its `...` and returns its new `dofile`, which becomes `runFile_`.
  // It keeps the first of Lua's package loaders, for preloaded modules, and replaces the rest.
  // `require "a.b"` asks the loader for "a.b" as written, with no search along `package.path`.
  if (!IsClosed()) runFile_ = Compile(kUseLoader, "[loader]").Call<ScriptFunction>(loader);
}

void Interpreter::AddSearchPath(std::string_view folder) {
  const auto package = FindGlobal("package").AsOr<ScriptTable>();
  // The new folder goes in front: adding "mods" to "./?.lua" gives "mods/?.lua;./?.lua".
  if (package) package.Set("path", Format("{0}/?.lua;{1}", folder, package["path"]));
}

ScriptFunction Interpreter::Compile(std::string_view chunk, std::string_view chunkName) {
  if (IsClosed()) return {};
  const ScriptState::Visit visit(*state_);
  // The "=" makes Lua show the name as it stands in messages. On failure the top of the stack
  // holds the message instead of the function.
  if (luaL_loadbuffer(visit.lua, chunk.data(), chunk.size(), Format("={0}", chunkName).c_str()) != 0) {
    throw ScriptError(visit.Read().ToString());
  }
  return visit.Read().As<ScriptFunction>();
}

ScriptFunction Interpreter::WrapCFunction(int (*function)(lua_State*)) {
  if (IsClosed()) return {};
  const ScriptState::Visit visit(*state_);
  lua_pushcfunction(visit.lua, function);
  return visit.Read().As<ScriptFunction>();
}

std::vector<Value> Interpreter::DoString(std::string_view chunk, std::string_view chunkName) {
  return IsClosed() ? std::vector<Value>() : Compile(chunk, chunkName).CallForAll({});
}

std::vector<Value> Interpreter::DoFile(std::string_view fileName) {
  // A file that the loader does not know raises the "cannot open" error of the Lua chunk above.
  const Value args[] = {fileName};
  return runFile_.CallForAll(args);
}

ScriptTable Interpreter::Globals() {
  if (IsClosed()) return {};
  const ScriptState::Visit visit(*state_);
  lua_pushvalue(visit.lua, LUA_GLOBALSINDEX);
  return visit.Read().As<ScriptTable>();
}

Value Interpreter::FindGlobal(std::string_view name) {
  Value found = Globals();
  for (const auto part : std::views::split(name, '.')) {
    // Checked before each step, so a number or nil in the middle of the path ends the search
    // instead of raising an error. The last part may be of any kind.
    if (!found.Is<ScriptTable>()) return {};
    found = found.As<ScriptTable>()[std::string_view(part.begin(), part.end())];
  }
  return found;
}

ScriptFunction Interpreter::FindFunction(std::string_view name) {
  // Returns early so that a closed interpreter does not log a miss.
  if (IsClosed()) return {};
  // A global that exists but is not a function also counts as a miss.
  auto function = FindGlobal(name).AsOr<ScriptFunction>();
  if (!function) Log::Info("Lua function {0} not exists", name);
  return function;
}

ScriptTable Interpreter::NewTable(int arrayCapacity, int recordCapacity) {
  constexpr int kLargestHint = 1 << 20;
  if (IsClosed()) return {};
  const ScriptState::Visit visit(*state_);
  // The capacities are only hints, and the table can grow past them. Negative ones become 0 and
  // huge ones 1,048,576, so a bad hint cannot claim excessive memory.
  lua_createtable(visit.lua, std::clamp(arrayCapacity, 0, kLargestHint), std::clamp(recordCapacity, 0, kLargestHint));
  return visit.Read().As<ScriptTable>();
}

std::string Interpreter::Traceback() {
  if (IsClosed()) return {};
  const ScriptState::Visit visit(*state_);
  luaL_traceback(visit.lua, visit.lua, nullptr, 0);
  return visit.Read().ToString();
}

void Interpreter::CollectGarbage() {
  if (IsClosed()) return;
  const ScriptState::Visit visit(*state_);
  // A script's finalizer may raise an error.
  lua_pushcfunction(visit.lua, &CollectAll);
  visit.Call(0, 0);
}

// `state_` itself is kept, so that `IsClosed` can still be asked afterwards.
void Interpreter::Close() { state_->Close(); }
bool Interpreter::IsClosed() const { return state_->IsClosed(); }

}  // namespace engine
