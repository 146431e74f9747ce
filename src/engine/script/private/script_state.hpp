#pragma once

#include <atomic>
#include <lua.hpp>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/script/script_function.hpp"

namespace engine {

class ScriptState;

/// A Lua value pinned in the registry. There is at most one for each value, so comparing addresses compares values.
struct ScriptReference {
  ~ScriptReference();

  std::shared_ptr<ScriptState> state;
  int slot = LUA_NOREF;
  const void* address = nullptr;
  const NativeCallback* native = nullptr;  ///< Owned by the Lua function, if that wraps a callback of ours.
};

/// The Lua state behind an `Interpreter`, and the traffic of values in and out of it. Handles share it, so it stays,
/// closed, for as long as any of them does.
///
/// Engine objects, records, vectors and JSON containers are userdata that hold a `Value`.
class ScriptState : public std::enable_shared_from_this<ScriptState> {
 public:
  /// One visit from C++ into Lua, on the thread that is running. It leaves the stack as it found it.
  class Visit {
   public:
    explicit Visit(ScriptState& state);
    ~Visit();
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    /// Makes room on the stack for this many values beyond the usual few.
    void Reserve(std::size_t slots) const;
    void Push(const Value& value) const { state_->Push(lua, value); }
    void Push(const ScriptReference& reference) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, reference.slot); }
    Value Read(int index = -1) const { return state_->Read(lua, index); }

    /// Calls the function that lies under its arguments, and gives the number of results. Throws `ScriptError`.
    int Call(int argumentCount, int resultCount) const { return state_->Call(lua, argumentCount, resultCount); }

    lua_State* const lua;

   private:
    std::shared_ptr<ScriptState> state_;
    int top_;
  };

  ScriptState();

  bool IsClosed() const { return closed_; }
  void Close();

  void Push(lua_State* lua, const Value& value);
  /// Pushes what a native function returned and gives the number of results.
  int PushResults(lua_State* lua, const Value& result);
  Value Read(lua_State* lua, int index);
  /// The value inside one of our userdata; null for anything else.
  static Value* Unbox(lua_State* lua, int index);

  /// Pushes a C function whose first upvalue is this state and whose second is `context`.
  void PushClosure(lua_State* lua, lua_CFunction function, const void* context);

  /// Runs `body(state)` as the whole of such a C function, turning its exceptions into Lua errors.
  template <class Body>
  static int Serve(lua_State* lua, Body body) {
    auto& state = *static_cast<ScriptState*>(lua_touserdata(lua, lua_upvalueindex(1)));
    try {
      const Running running(state, lua);
      return body(state);
    } catch (const std::exception& exception) {
      PushError(lua, exception);
    }
    return lua_error(lua);
  }

  /// Pushes the Lua function that finishes class tables and metatables (class_tables.cpp).
  void PushClassHelper(lua_State* lua, const char* name) const;

 private:
  friend struct ScriptReference;

  /// Makes calls from a native function back into Lua go on the coroutine that called it.
  class Running {
   public:
    Running(ScriptState& state, lua_State* lua) : state_(state), outer_(std::exchange(state.running_, lua)) {}
    ~Running() { state_.running_ = outer_; }

   private:
    ScriptState& state_;
    lua_State* outer_;
  };

  struct Released {
    int slot;
    const void* address;
  };

  static void PushError(lua_State* lua, const std::exception& exception);

  int Call(lua_State* lua, int argumentCount, int resultCount);
  void CloseIfIdle();
  void InstallCallbackOperators();

  std::shared_ptr<ScriptReference> Pin(lua_State* lua, int index);
  void UnpinReleased(lua_State* lua);

  void PushReference(lua_State* lua, const Value& value);
  void PushRecord(lua_State* lua, const Value& value);
  void PushTable(lua_State* lua, const TableContents& contents);
  void PushInstance(lua_State* lua, const Value& value, const std::type_info& type);
  void PushNewBox(lua_State* lua, const Value& value, const std::type_info& type);
  void PushMetatable(lua_State* lua, const std::type_info& type);

  lua_State* main_;
  lua_State* running_;
  int depth_ = 0;  ///< Visits under way.
  bool closed_ = false;

  // Registry slots.
  int errorHandler_;
  int equalityTest_;
  int classHelpers_;
  int instances_;  ///< A weak table of the userdata by identity, so that objects work as table keys.

  std::unordered_map<const std::type_info*, int> metatables_;
  std::unordered_map<const void*, std::weak_ptr<ScriptReference>> references_;

  // Handles die on any thread and in the middle of a collection, so their slots are freed later.
  std::mutex releasedMutex_;
  std::vector<Released> released_;
  std::atomic<bool> anyReleased_ = false;
};

}  // namespace engine
