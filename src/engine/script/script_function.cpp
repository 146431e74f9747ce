/*
 * Carries calls from C++ into Lua functions and joins several callbacks into one. CallForFirst and
 * CallForAll open the handle, start a Visit and read the results before the Visit restores the
 * stack. Behind finds a native callback under a script function, which lets combined callbacks run
 * it without entering Lua and lets SplitCallbacks recover the members.
 */
#include "engine/script/script_function.hpp"

#include "engine/script/private/script_state.hpp"

namespace engine {
namespace {

/// Several callbacks as one. The last one's result counts.
struct CombinedCallback final : NativeCallback {
  explicit CombinedCallback(std::vector<Value> callbacks) : members(std::move(callbacks)) {}

  Value Invoke(std::span<const Value> args) const override {
    Value result;
    // An exception from one member leaves the loop, so the later members do not run.
    for (const Value& member : members) {
      const NativeCallback* native = Behind(member);
      result = native ? native->Invoke(args) : member.As<ScriptFunction>().CallForFirst(args);
    }
    return result;
  }

  std::vector<Value> members;
};

/// Leaves the results on the stack and gives their number. The handle may be gone afterwards.
int PushAndCall(const ScriptState::Visit& visit, const ScriptReference& function, std::span<const Value> args,
                int resultCount) {
  visit.Reserve(args.size());
  visit.Push(function);
  for (const Value& argument : args) visit.Push(argument);
  return visit.Call(static_cast<int>(args.size()), resultCount);
}

}  // namespace

Value ScriptFunction::CallForFirst(std::span<const Value> args) const {
  const ScriptReference* function = Open();
  if (!function) return {};

  // The Visit shares ownership of the state, so reading results stays valid even if the call drops
  // the last handle; `function` is not used after it.
  const ScriptState::Visit visit(*function->state);
  PushAndCall(visit, *function, args, 1);
  return visit.Read();
}

std::vector<Value> ScriptFunction::CallForAll(std::span<const Value> args) const {
  const ScriptReference* function = Open();
  if (!function) return {};

  const ScriptState::Visit visit(*function->state);
  std::vector<Value> results;
  // With three results this reads -3, -2, -1, which keeps their order.
  for (int left = PushAndCall(visit, *function, args, LUA_MULTRET); left > 0; --left) {
    results.push_back(visit.Read(-left));
  }
  return results;
}

const NativeCallback* NativeCallback::Behind(const Value& function) {
  if (!function.Is<ScriptFunction>()) return function.GetIf<NativeCallback>();
  const auto& reference = *static_cast<const ScriptReference*>(function.Identity());
  // The Lua function owns the callback, so the pointer is not handed out once the state has
  // closed.
  return reference.state->IsClosed() ? nullptr : reference.native;
}

namespace detail {

ScriptFit FitCallback(const Value& value) {
  if (value.IsNone()) return ScriptFit::Loose;
  return value.Is<ScriptFunction>() || value.Is<NativeCallback>() ? ScriptFit::Exact : ScriptFit::None;
}

const Value& ArgumentOrNil(std::span<const Value> args, std::size_t index) {
  // Static, so the returned reference outlives the call.
  static const Value nil;
  return index < args.size() ? args[index] : nil;
}

Value CombineCallbacks(std::vector<Value> callbacks) {
  // A single callback is returned unwrapped and so keeps its identity.
  if (callbacks.size() > 1) return std::make_shared<CombinedCallback>(std::move(callbacks));
  return callbacks.empty() ? Value() : std::move(callbacks.front());
}

std::vector<Value> SplitCallbacks(const Value& function) {
  if (function.IsNone()) return {};
  if (FitCallback(function) == ScriptFit::None) ThrowWrongKind(function, "function");
  const auto* combined = dynamic_cast<const CombinedCallback*>(NativeCallback::Behind(function));
  return combined ? combined->members : std::vector{function};
}

}  // namespace detail
}  // namespace engine
