/*
 * Connects script functions to the native messenger. Each listener becomes a `Handler` that shares
 * one context with its copies; the bus holds one copy and, for lasting listeners, the record in
 * `Listeners` holds another. The record is what finds a handler again from an event name and a
 * function, to refuse duplicates and to remove it. One-time listeners have no record and take
 * themselves off the bus.
 */
#include "framework/messenger_lua_helper.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {

ENGINE_TYPE(MessengerHelper, Component) {}

namespace MessengerLuaHelper {
namespace {

struct ListenerContext {
  std::string type;
  ScriptFunction luaFunction;
  int numArgs;
  ScriptTable obj;
  bool once;
};

/// The handler on the bus. It is equal to its copies, so it can also remove itself.
struct Handler {
  template <class... Args>
  void operator()(const Args&... args) const {
    // A one-time listener leaves the bus before its function runs, not after, so it is gone even
    // if the script fails.
    if (context->once) Unregister();
    context->obj ? context->luaFunction.Call(context->obj, args...) : context->luaFunction.Call(args...);
  }
  // Compares the context pointers, not their contents. Two handlers made separately for the same
  // function are different, so removing one leaves the other.
  bool operator==(const Handler&) const = default;

  void Register() const;
  void Unregister() const;

  std::shared_ptr<const ListenerContext> context;
};

/// Hands `use` the handler as a callback of as many untyped arguments as the listener takes.
template <class Use>
void WithCallback(const Handler& handler, Use use) {
  // The bus needs the argument types at compile time, so the run-time count picks one of four
  // callbacks: 2 gives `Callback<Value, Value>`. Adding and removing both come through here and so
  // use the same type. Any other count would fall through silently.
  switch (handler.context->numArgs) {
    case 0: return use(Callback<>(handler));
    case 1: return use(Callback<Value>(handler));
    case 2: return use(Callback<Value, Value>(handler));
    case 3: return use(Callback<Value, Value, Value>(handler));
  }
}

void Handler::Register() const {
  WithCallback(*this, [this](auto callback) { Messenger::AddListener(context->type, callback); });
}

void Handler::Unregister() const {
  WithCallback(*this, [this](auto callback) { Messenger::RemoveListener(context->type, callback); });
}

/// The recorded listeners of each event, oldest first.
std::map<std::string, std::vector<Handler>>& Listeners() {
  // Allocated once and never freed, so the map is still usable while other static objects are
  // destroyed at exit.
  static auto& listeners = *new std::map<std::string, std::vector<Handler>>;
  return listeners;
}

// The result points into the recorded list and holds only until that list changes. It is null if
// the function is not recorded for this event.
const Handler* GetListenerContext(const std::string& type, const ScriptFunction& f) {
  const auto recorded = Listeners().find(type);
  if (recorded == Listeners().end()) return nullptr;
  const auto found =
      std::ranges::find_if(recorded->second, [&](const Handler& handler) { return handler.context->luaFunction == f; });
  return found != recorded->second.end() ? &*found : nullptr;
}

// The range must match the cases in `WithCallback`.
bool IsValidCount(int numArgs) { return numArgs >= 0 && numArgs <= 3; }

bool CheckFunction(const ScriptFunction& f) {
  if (!f) Log::Error("Null lua function. {0}", UtilEx::DumpLuaStack());
  return static_cast<bool>(f);
}

Handler MakeHandler(ListenerContext context) { return {std::make_shared<ListenerContext>(std::move(context))}; }

}  // namespace

void AddListener(const std::string& type, int numArgs, const ScriptFunction& f, const ScriptTable& self) {
  // The checks come before any handler is made, so a refused call changes neither the bus nor the
  // records.
  if (!IsValidCount(numArgs) || !CheckFunction(f)) return;
  if (GetListenerContext(type, f)) {
    return Log::Error("Duplicated listener for event: {0}, callstack: {1}", type, UtilEx::DumpLuaStack());
  }

  // A listener that the bus refuses leaves no record.
  const Handler handler = MakeHandler({type, f, numArgs, self, false});
  handler.Register();
  std::vector<Handler>& recorded = Listeners()[type];
  // No script can name the listeners of an interpreter that has closed.
  std::erase_if(recorded, [](const Handler& old) { return old.context->luaFunction.IsExpired(); });
  recorded.push_back(handler);
}

// With no record there is no duplicate check either: the same function added twice makes two
// handlers, and each fires once.
void AddListenerOnce(const std::string& type, int numArgs, const ScriptFunction& f, const ScriptTable& self) {
  if (IsValidCount(numArgs) && CheckFunction(f)) MakeHandler({type, f, numArgs, self, true}).Register();
}

void RemoveListener(const std::string& type, const ScriptFunction& f) {
  const Handler* found = GetListenerContext(type, f);
  if (!found) {
    return Log::Warning("Removing listener not registered! event={0}, lua stack:{1}", type, UtilEx::DumpLuaStack());
  }

  // A copy, because `found` points into the list that is about to shrink. It also keeps the
  // context alive until the end.
  const Handler handler = *found;
  handler.Unregister();
  std::erase(Listeners()[type], handler);
  // Dropping the empty list keeps events without listeners from piling up in the map.
  if (Listeners()[type].empty()) Listeners().erase(type);
}

void RemoveListenersByReceiver(const ScriptTable& o) {
  // Collected first, because `RemoveListener` erases from the very lists and map being walked. The
  // copies also keep the event names and functions alive that are passed to it.
  std::vector<Handler> owned;
  for (const auto& [type, recorded] : Listeners()) {
    // Without the test of `o`, a null receiver would match the listeners that were added without
    // one.
    std::ranges::copy_if(recorded, std::back_inserter(owned),
                         [&](const Handler& handler) { return o && handler.context->obj == o; });
  }
  for (const Handler& handler : owned) RemoveListener(handler.context->type, handler.context->luaFunction);
}

}  // namespace MessengerLuaHelper
}  // namespace quillmoor
