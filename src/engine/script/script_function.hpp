#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/event.hpp"
#include "engine/script/conversion.hpp"
#include "engine/script/script_handle.hpp"

namespace engine {

/// A Lua function. An error that it raises arrives as `ScriptError`.
class ScriptFunction : public ScriptHandle {
 public:
  static constexpr ValueKind kValueKind = ValueKind::ScriptFunction;
  using ScriptHandle::ScriptHandle;

  /// `function.Call(1, "two")`, or `function.Call<bool>(...)` for the first result; nil gives the neutral value.
  template <class R = void, class... Args>
  R Call(Args&&... args) const {
    const std::initializer_list<Value> values = {ToScript(std::forward<Args>(args))...};
    [[maybe_unused]] const Value result = CallForFirst(values);
    if constexpr (!std::is_void_v<R>) return FromScriptOrNeutral<R>(result);
  }

  Value CallForFirst(std::span<const Value> args) const;
  std::vector<Value> CallForAll(std::span<const Value> args) const;

  /// A typed callback, equal to every other made from this function; empty for an empty handle.
  template <class Signature>
  operator Delegate<Signature>() const {
    return FromScript<Delegate<Signature>>(*this);
  }
};

/// A callback of ours as the scripts hold it: a Lua function that they may call late, twice or never, or hand back.
class NativeCallback {
 public:
  virtual ~NativeCallback() = default;

  /// Missing arguments read as nil and extra ones are dropped.
  virtual Value Invoke(std::span<const Value> args) const = 0;

  /// The callback behind a function that came from a script; null when that is an ordinary function.
  static const NativeCallback* Behind(const Value& function);
};

namespace detail {

ScriptFit FitCallback(const Value& value);
const Value& ArgumentOrNil(std::span<const Value> args, std::size_t index);

/// One function that calls all of these in order; none for an empty list.
Value CombineCallbacks(std::vector<Value> callbacks);
/// The members of a combined function, an ordinary one alone, or nothing for nil.
std::vector<Value> SplitCallbacks(const Value& function);

template <class R>
struct ScriptCallback {
  ScriptFunction function;

  bool IsExpired() const { return function.IsExpired(); }
  bool operator==(const ScriptCallback&) const = default;

  template <class... Args>
  R operator()(Args&&... args) const {
    return function.Call<R>(std::forward<Args>(args)...);
  }
};

template <class R, class... Args>
class NativeDelegate final : public NativeCallback {
 public:
  explicit NativeDelegate(Delegate<R(Args...)> callback) : delegate(std::move(callback)) {}

  Value Invoke(std::span<const Value> args) const override { return Invoke(args, std::index_sequence_for<Args...>()); }

  const Delegate<R(Args...)> delegate;

 private:
  template <class Parameter>
  static decltype(auto) Argument(const Value& value) {
    if constexpr (std::is_reference_v<Parameter> && !std::is_const_v<std::remove_reference_t<Parameter>>) {
      return value.As<Parameter>();
    } else {
      return FromScript<Parameter>(value);
    }
  }

  template <std::size_t... I>
  Value Invoke([[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) const {
    if constexpr (std::is_void_v<R>) {
      delegate(Argument<Args>(ArgumentOrNil(args, I))...);
      return {};
    } else {
      return ToScript(delegate(Argument<Args>(ArgumentOrNil(args, I))...));
    }
  }
};

}  // namespace detail

/// A callback that crosses twice comes back as itself.
template <class R, class... Args>
struct ScriptType<Delegate<R(Args...)>> {
  using Callback = Delegate<R(Args...)>;
  using Native = detail::NativeDelegate<R, Args...>;

  static ScriptFit Fit(const Value& value) { return detail::FitCallback(value); }
  static Callback From(const Value& value) {
    if (value.IsNone()) return {};
    if (const auto* native = dynamic_cast<const Native*>(NativeCallback::Behind(value))) return native->delegate;
    return detail::ScriptCallback<R>{value.As<ScriptFunction>()};
  }
  static Value To(const Callback& callback) {
    if (const auto* script = callback.template Target<detail::ScriptCallback<R>>()) return script->function;
    return callback ? Value(std::make_shared<Native>(callback)) : Value();
  }
};

/// An event reads as one function, or nil. Scripts assign to it, and edit it with `e = e + f` and `e = e - f`.
template <class... Args>
struct ScriptType<Event<Args...>> {
  static ScriptFit Fit(const Value& value) { return detail::FitCallback(value); }
  static Event<Args...> From(const Value& value) {
    Event<Args...> event;
    for (const Value& handler : detail::SplitCallbacks(value)) event += FromScript<Delegate<void(Args...)>>(handler);
    return event;
  }
  static Value To(const Event<Args...>& event) {
    std::vector<Value> handlers;
    for (std::size_t i = 0; i < event.Size(); ++i) handlers.push_back(ToScript(event[i]));
    return detail::CombineCallbacks(std::move(handlers));
  }
};

}  // namespace engine
