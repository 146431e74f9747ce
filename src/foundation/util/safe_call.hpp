#pragma once

#include <span>
#include <utility>

#include "engine/core/delegate.hpp"
#include "engine/script/script_function.hpp"
#include "foundation/prelude.hpp"

/// Calls of callbacks that may be empty. What the callback throws reaches the caller.
namespace quillmoor::CommonExtern {

/// The action is copied first, so it may replace or clear the variable that it came from.
template <class... Parameters, class... Args>
void SafeCall(Delegate<void(Parameters...)> action, Args&&... args) {
  if (action) action(std::forward<Args>(args)...);
}

/// A function whose interpreter has closed, or more than nine arguments, is logged as an error and not called.
void SafeCallWithList(const ScriptFunction& function, std::span<const Value> args);

template <class... Args>
void SafeCall(const ScriptFunction& function, Args&&... args) {
  if (function) SafeCallWithList(function, std::initializer_list<Value>{ToScript(std::forward<Args>(args))...});
}

}  // namespace quillmoor::CommonExtern
