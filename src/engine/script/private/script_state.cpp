/*
 * Owns a Lua interpreter and moves values between it and C++. Callers enter through a Visit, which
 * limits nesting, reserves stack and puts the stack back afterwards; Read and Push convert in the
 * two directions. Lua's tables and functions become ScriptReferences pinned in the registry, while
 * C++ objects become userdata boxes whose metatables are filled from the bound classes. Slots of
 * dropped references are queued and freed at a later Visit or Pin, and closing waits until no
 * Visit is left.
 */
#include "engine/script/private/script_state.hpp"

#include <algorithm>

#include "engine/core/math/color.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/script/private/class_tables.hpp"
#include "engine/script/script_table.hpp"

namespace engine {
namespace {

/// Lua itself does not limit calls through native code, which would overflow the C stack.
constexpr int kMaxDepth = 180;
/// Stack slots that any one step here may need.
constexpr int kHeadroom = 12;
// Must match the heading that luaL_traceback writes, because AddTraceback searches for it to see
// whether a message already has a traceback.
constexpr std::string_view kTracebackHeading = "\nstack traceback:";

// The address of kTag is the mark, not its content, so no other module's userdata can carry it by
// coincidence of value.
struct Box {
  static constexpr char kTag = 0;

  const char* tag = &kTag;  ///< Tells our userdata from that of other modules.
  Value value;
};

// Empties the value but leaves the Box itself intact, so a box that is touched again after
// collection still reads as an empty value.
int CollectBox(lua_State* lua) {
  if (Value* value = ScriptState::Unbox(lua, 1)) *value = {};
  return 0;
}

int BoxesAreEqual(lua_State* lua) {
  const Value* left = ScriptState::Unbox(lua, 1);
  const Value* right = ScriptState::Unbox(lua, 2);
  lua_pushboolean(lua, left && right && *left == *right);
  return 1;
}

int BoxToString(lua_State* lua) {
  return ScriptState::Serve(
      lua, [lua](ScriptState& state) { return state.PushResults(lua, state.Read(lua, 1).ToString()); });
}

// Upvalue 1 is the state and upvalue 2 the boxed callback, as PushRecord lays them out. The
// closure thereby keeps the callback alive.
int CallNativeCallback(lua_State* lua) {
  return ScriptState::Serve(lua, [lua](ScriptState& state) {
    std::vector<Value> args;
    for (int i = 1; i <= lua_gettop(lua); ++i) args.push_back(state.Read(lua, i));
    const auto& callback = ScriptState::Unbox(lua, lua_upvalueindex(2))->As<const NativeCallback&>();
    return state.PushResults(lua, callback.Invoke(args));
  });
}

int AddCallbacks(lua_State* lua) {
  return ScriptState::Serve(lua, [lua](ScriptState& state) {
    std::vector<Value> callbacks = detail::SplitCallbacks(state.Read(lua, 1));
    for (Value& added : detail::SplitCallbacks(state.Read(lua, 2))) callbacks.push_back(std::move(added));
    return state.PushResults(lua, detail::CombineCallbacks(std::move(callbacks)));
  });
}

// Removes the last match only: (a, b, a) - a leaves (a, b). Without a match the list stays as it
// was.
int SubtractCallback(lua_State* lua) {
  return ScriptState::Serve(lua, [lua](ScriptState& state) {
    std::vector<Value> callbacks = detail::SplitCallbacks(state.Read(lua, 1));
    const auto last = std::find(callbacks.rbegin(), callbacks.rend(), state.Read(lua, 2));
    // base() of a reverse iterator points one past its element, hence the step first. In (a, b, a)
    // the last a is found at rbegin, and the result points to index 2.
    if (last != callbacks.rend()) callbacks.erase(std::next(last).base());
    return state.PushResults(lua, detail::CombineCallbacks(std::move(callbacks)));
  });
}

/// An error that crosses native code several times keeps its first, deepest traceback.
int AddTraceback(lua_State* lua) {
  // luaL_callmeta pushes the text that __tostring returns, so in each case the message ends up on
  // top, where the next step reads it.
  if (!lua_isstring(lua, 1) && !(luaL_callmeta(lua, 1, "__tostring") && lua_isstring(lua, -1))) {
    lua_pushfstring(lua, "(error object is a %s value)", luaL_typename(lua, 1));
  }
  const char* message = lua_tostring(lua, -1);
  if (std::string_view(message).find(kTracebackHeading) == std::string_view::npos) luaL_traceback(lua, lua, message, 1);
  return 1;
}

// Adds the headroom to whatever is asked, so a call with 0 still guarantees kHeadroom slots. The
// limit is tested first, which keeps the cast to int within range.
void ReserveStack(lua_State* lua, std::size_t slots) {
  if (slots > LUAI_MAXCSTACK || !lua_checkstack(lua, static_cast<int>(slots) + kHeadroom)) {
    throw ScriptError("stack overflow");
  }
}

// Pops the value and returns its registry slot. Callers that still need the value push a copy
// first.
int PinTop(lua_State* lua) { return luaL_ref(lua, LUA_REGISTRYINDEX); }

void PushText(lua_State* lua, std::string_view text) { lua_pushlstring(lua, text.data(), text.size()); }

}  // namespace

// Queues the slot without calling Lua, since the last owner may let go at a moment when the
// interpreter is busy. UnpinReleased frees it later.
ScriptReference::~ScriptReference() {
  const std::scoped_lock lock(state->releasedMutex_);
  state->released_.push_back({slot, address});
  state->anyReleased_ = true;
}

// Holds a shared pointer to the state, so the interpreter's owner may drop it during the visit.
ScriptState::Visit::Visit(ScriptState& state)
    : lua(state.running_), state_(state.shared_from_this()), top_(lua_gettop(lua)) {
  if (state.depth_ >= kMaxDepth) throw ScriptError("stack overflow: too many nested calls between C++ and Lua");
  ReserveStack(lua, 0);
  state.UnpinReleased(lua);
  // Counted last, because the destructor does not run when a check above throws, and the depth
  // would then never come down again.
  ++state.depth_;
}

// The depth drops before CloseIfIdle looks at it, so the outermost visit is the one that carries
// out a pending Close.
ScriptState::Visit::~Visit() {
  lua_settop(lua, top_);
  --state_->depth_;
  state_->CloseIfIdle();
}

void ScriptState::Visit::Reserve(std::size_t slots) const { ReserveStack(lua, slots); }

// Works on main_ directly. A Visit or a Pin would call shared_from_this, which fails until a
// shared pointer owns the object.
ScriptState::ScriptState() : main_(luaL_newstate()), running_(main_) {
  if (!main_) throw std::bad_alloc();
  luaL_openlibs(main_);

  lua_pushcfunction(main_, &AddTraceback);
  errorHandler_ = PinTop(main_);
  // Lua compares two userdata only when they share this very function.
  lua_pushcfunction(main_, &BoxesAreEqual);
  equalityTest_ = PinTop(main_);
  LoadClassHelpers(main_);
  classHelpers_ = PinTop(main_);

  // Maps an object's address to its box. The mode "v" makes the values weak, so the table alone
  // does not keep a box from being collected.
  lua_newtable(main_);
  lua_newtable(main_);
  lua_pushliteral(main_, "v");
  lua_setfield(main_, -2, "__mode");
  lua_setmetatable(main_, -2);
  instances_ = PinTop(main_);

  InstallCallbackOperators();
}

// Lets scripts write f + g and f - g on functions, whether they were written in Lua or pushed from
// C++.
void ScriptState::InstallCallbackOperators() {
  // All functions share one metatable, so any of them serves to set it.
  lua_rawgeti(main_, LUA_REGISTRYINDEX, errorHandler_);
  lua_newtable(main_);
  PushClosure(main_, &AddCallbacks, nullptr);
  lua_setfield(main_, -2, "__add");
  PushClosure(main_, &SubtractCallback, nullptr);
  lua_setfield(main_, -2, "__sub");
  lua_setmetatable(main_, -2);
  lua_pop(main_, 1);
}

// Takes effect at once when no visit is active, otherwise when the last one ends.
void ScriptState::Close() {
  closed_ = true;
  CloseIfIdle();
}

void ScriptState::CloseIfIdle() {
  if (!closed_ || depth_ > 0 || !main_) return;
  // main_ becomes null before lua_close runs, as closing collects the remaining boxes and their
  // values may lead back here; the nested call then returns at the test above.
  lua_close(std::exchange(main_, nullptr));
  running_ = nullptr;
  // Slots in both maps belonged to the registry that has just gone.
  references_.clear();
  metatables_.clear();
}

// Expects the function and then its arguments on top, and returns the number of results. With a
// top of 5 and 2 arguments the function is at 3; the handler goes in there and is removed
// afterwards, so the results start at 3. Two results give a top of 4, and 4 - 3 + 1 is 2.
int ScriptState::Call(lua_State* lua, int argumentCount, int resultCount) {
  const int handler = lua_gettop(lua) - argumentCount;
  lua_rawgeti(lua, LUA_REGISTRYINDEX, errorHandler_);
  lua_insert(lua, handler);
  const int status = lua_pcall(lua, argumentCount, resultCount, handler);
  lua_remove(lua, handler);
  if (status != 0) throw ScriptError(lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "unknown script error");
  return lua_gettop(lua) - handler + 1;
}

// Clears the whole stack and leaves one string, so arguments must be read before this.
void ScriptState::PushError(lua_State* lua, const std::exception& exception) {
  lua_settop(lua, 0);
  // A script's own message already says where it was raised.
  dynamic_cast<const ScriptError*>(&exception) ? lua_pushliteral(lua, "") : luaL_where(lua, 1);
  lua_pushstring(lua, exception.what());
  lua_concat(lua, 2);
}

// Upvalue 1 is the state and upvalue 2 the context. Both are bare addresses that Lua neither owns
// nor frees.
void ScriptState::PushClosure(lua_State* lua, lua_CFunction function, const void* context) {
  lua_pushlightuserdata(lua, this);
  lua_pushlightuserdata(lua, const_cast<void*>(context));
  lua_pushcclosure(lua, function, 2);
}

void ScriptState::PushClassHelper(lua_State* lua, const char* name) const {
  lua_rawgeti(lua, LUA_REGISTRYINDEX, classHelpers_);
  lua_getfield(lua, -1, name);
  lua_remove(lua, -2);
}

Value* ScriptState::Unbox(lua_State* lua, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(lua, index));
  // The size is compared before the tag is read, so a smaller block from another module is not
  // read past its end. Light userdata has length 0 and fails here too.
  return box && lua_objlen(lua, index) == sizeof(Box) && box->tag == &Box::kTag ? &box->value : nullptr;
}

Value ScriptState::Read(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
    case LUA_TLIGHTUSERDATA: return {};  // cjson's null is one.
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(lua, index);
    case LUA_TSTRING: {
      // The explicit size preserves zero bytes inside the text.
      std::size_t size = 0;
      const char* text = lua_tolstring(lua, index, &size);
      return std::string_view(text, size);
    }
    // Tables and functions are pinned, not copied, so C++ and the script go on sharing the same
    // one.
    case LUA_TTABLE: return ScriptTable(Pin(lua, index));
    case LUA_TFUNCTION: return ScriptFunction(Pin(lua, index));
    default:
      // Coroutines and the userdata of other modules travel as opaque records.
      const Value* boxed = Unbox(lua, index);
      return boxed ? *boxed : Value(Pin(lua, index));
  }
}

// Returns the same ScriptReference for an address as long as one is alive, so a value is pinned
// once however often it is read.
std::shared_ptr<ScriptReference> ScriptState::Pin(lua_State* lua, int index) {
  const void* address = lua_topointer(lua, index);
  if (const auto known = references_.find(address); known != references_.end()) {
    if (auto reference = known->second.lock()) return reference;
  }

  ReserveStack(lua, 0);
  UnpinReleased(lua);
  auto reference = std::make_shared<ScriptReference>();
  reference->state = shared_from_this();
  reference->address = address;
  // The callback sits in the box at upvalue 2. Taking it out here leads the reference back to the
  // C++ function behind the closure.
  if (lua_tocfunction(lua, index) == &CallNativeCallback) {
    lua_getupvalue(lua, index, 2);
    reference->native = Unbox(lua, -1)->GetIf<NativeCallback>();
    lua_pop(lua, 1);
  }
  // The steps above leave the stack height unchanged, so a negative index still means the same
  // value. PinTop consumes the copy.
  lua_pushvalue(lua, index);
  reference->slot = PinTop(lua);
  references_[address] = reference;
  return reference;
}

void ScriptState::UnpinReleased(lua_State* lua) {
  if (!anyReleased_) return;
  std::vector<Released> released;
  {
    // The queue is swapped out so that the lock is not held during the calls to Lua. What is
    // released meanwhile waits for the next round.
    const std::scoped_lock lock(releasedMutex_);
    released.swap(released_);
    anyReleased_ = false;
  }
  for (const auto& [slot, address] : released) {
    luaL_unref(lua, LUA_REGISTRYINDEX, slot);
    // The value may have been pinned anew in the meantime.
    const auto known = references_.find(address);
    if (known != references_.end() && known->second.expired()) references_.erase(known);
  }
}

// ScriptResults spreads into one Lua result for each value, possibly none; any other value gives
// exactly one. The count returned is what Lua expects from a C function.
int ScriptState::PushResults(lua_State* lua, const Value& result) {
  if (result.Kind() != ValueKind::Record || result.DynamicType() != typeid(ScriptResults)) {
    Push(lua, result);
    return 1;
  }
  const std::vector<Value>& values = result.As<const ScriptResults&>().values;
  ReserveStack(lua, values.size());
  for (const Value& value : values) Push(lua, value);
  return static_cast<int>(values.size());
}

void ScriptState::Push(lua_State* lua, const Value& value) {
  switch (value.Kind()) {
    case ValueKind::None: return lua_pushnil(lua);
    case ValueKind::Bool: return lua_pushboolean(lua, value.As<bool>());
    case ValueKind::Double: return lua_pushnumber(lua, value.As<double>());
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64:
    case ValueKind::Float:
    // Lua receives a double, so a 64-bit integer beyond 2^53 may be rounded: 9007199254740993
    // arrives as 9007199254740992.
    case ValueKind::Enum: return lua_pushnumber(lua, value.ToDouble());
    // Vectors and colours get a new box on each push and bypass the instances_ table, so equality
    // between them rests on __eq.
    case ValueKind::Vector2: return PushNewBox(lua, value, typeid(Vector2));
    case ValueKind::Vector3: return PushNewBox(lua, value, typeid(Vector3));
    case ValueKind::Vector4: return PushNewBox(lua, value, typeid(Vector4));
    case ValueKind::Quaternion: return PushNewBox(lua, value, typeid(Quaternion));
    case ValueKind::Color: return PushNewBox(lua, value, typeid(Color));
    case ValueKind::Text: return PushText(lua, value.As<std::string_view>());
    case ValueKind::EngineObject: return PushInstance(lua, value, value.DynamicType());
    case ValueKind::Bytes: return Push(lua, ToScript(value.As<const Bytes&>()));
    case ValueKind::IntArray: return Push(lua, ToScript(value.As<const std::vector<int>&>()));
    case ValueKind::FloatArray: return Push(lua, ToScript(value.As<const std::vector<float>&>()));
    case ValueKind::Array: return PushInstance(lua, value, typeid(JsonArray));
    case ValueKind::Object: return PushInstance(lua, value, typeid(JsonObject));
    case ValueKind::ScriptTable:
    case ValueKind::ScriptFunction: return PushReference(lua, value);
    case ValueKind::Record: return PushRecord(lua, value);
  }
}

void ScriptState::PushReference(lua_State* lua, const Value& value) {
  // A value left over from an earlier interpreter means nothing to this one.
  const auto& reference = *static_cast<const ScriptReference*>(value.Identity());
  reference.state.get() == this ? lua_rawgeti(lua, LUA_REGISTRYINDEX, reference.slot) : lua_pushnil(lua);
}

// The types with a Lua form of their own are tested first; whatever remains becomes an instance
// box.
void ScriptState::PushRecord(lua_State* lua, const Value& value) {
  const std::type_info& type = value.DynamicType();
  if (type == typeid(TableContents)) return PushTable(lua, value.As<const TableContents&>());
  if (type == typeid(ScriptReference)) return PushReference(lua, value);
  if (type == typeid(std::vector<double>)) return Push(lua, ToScript(value.As<const std::vector<double>&>()));
  if (type == typeid(std::vector<std::string>)) return Push(lua, ToScript(value.As<const std::vector<std::string>&>()));
  if (!value.Is<NativeCallback>()) return PushInstance(lua, value, type);

  // Each push makes a new closure, so Lua sees two pushes of one callback as different functions.
  lua_pushlightuserdata(lua, this);
  PushNewBox(lua, value, typeid(NativeCallback));
  lua_pushcclosure(lua, &CallNativeCallback, 2);
}

// Nested tables recurse through Push, with the outer tables still on the stack, so every level
// reserves its own slots.
void ScriptState::PushTable(lua_State* lua, const TableContents& contents) {
  ReserveStack(lua, 0);
  lua_createtable(lua, static_cast<int>(contents.elements.size()), static_cast<int>(contents.entries.size()));
  for (int position = 0; const Value& element : contents.elements) {
    Push(lua, element);
    // The position is raised before use, so the first element lands at index 1.
    lua_rawseti(lua, -2, ++position);
  }
  for (const auto& [key, entry] : contents.entries) {
    Push(lua, key);
    Push(lua, entry);
    // Neither nil nor NaN can be a key.
    lua_isnil(lua, -2) || key != key ? lua_pop(lua, 2) : lua_rawset(lua, -3);
  }
}

// Pushing a live object again yields the box it already has, so a script can use it as a table
// key. A dead object becomes nil.
void ScriptState::PushInstance(lua_State* lua, const Value& value, const std::type_info& type) {
  if (value.IsDead()) return lua_pushnil(lua);

  // A double holds addresses below 2^53 exactly, so two of those never share a key.
  const auto key = static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(value.Identity()));
  lua_rawgeti(lua, LUA_REGISTRYINDEX, instances_);
  lua_pushnumber(lua, key);
  lua_rawget(lua, -2);
  // The address may since have passed to another object.
  if (const Value* known = Unbox(lua, -1); !known || known->IsDead() || *known != value) {
    lua_pop(lua, 1);
    PushNewBox(lua, value, type);
    lua_pushnumber(lua, key);
    lua_pushvalue(lua, -2);
    // The stack is instances_, box, key, box, so -4 is the table, and one box remains on top of
    // it.
    lua_rawset(lua, -4);
  }
  lua_remove(lua, -2);
}

void ScriptState::PushNewBox(lua_State* lua, const Value& value, const std::type_info& type) {
  // Comes first because building a metatable can throw. It is attached after the Box is
  // constructed, so __gc cannot meet raw memory.
  PushMetatable(lua, type);
  new (lua_newuserdata(lua, sizeof(Box))) Box{.value = value};
  lua_insert(lua, -2);
  lua_setmetatable(lua, -2);
}

// Built at the first use of a type and then pinned, so all boxes of that type share one table.
void ScriptState::PushMetatable(lua_State* lua, const std::type_info& type) {
  if (const auto known = metatables_.find(&type); known != metatables_.end()) {
    return lua_rawgeti(lua, LUA_REGISTRYINDEX, known->second);
  }

  ReserveStack(lua, 0);
  lua_newtable(lua);
  lua_rawgeti(lua, LUA_REGISTRYINDEX, equalityTest_);
  lua_setfield(lua, -2, "__eq");
  PushClosure(lua, &BoxToString, nullptr);
  lua_setfield(lua, -2, "__tostring");
  // Vectors and colours own nothing, and scripts make a great many of them.
  if (type != typeid(Vector2) && type != typeid(Vector3) && type != typeid(Quaternion) && type != typeid(Color)) {
    lua_pushcfunction(lua, &CollectBox);
    lua_setfield(lua, -2, "__gc");
  }
  // Has to follow the defaults above: the helper moves bound members whose names start with "__"
  // into the metatable, where a bound __tostring replaces BoxToString.
  FillInstanceMetatable(*this, lua, type);

  // PinTop pops this copy, and the original stays as the result.
  lua_pushvalue(lua, -1);
  metatables_[&type] = PinTop(lua);
}

}  // namespace engine
