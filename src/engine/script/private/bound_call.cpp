/*
 * Carries a script's call to a bound C++ function. `CallBoundFunction` finds the `BoundFunction`
 * in the closure and provides room for the arguments, which `Arguments` reads from the Lua stack.
 * `Dispatch` picks an overload, fills in the defaults, invokes it and pushes the result. If a
 * conversion fails on the way, the arguments are rated again to name the one at fault.
 */
#include "engine/script/private/bound_call.hpp"

#include <array>

#include "engine/core/format.hpp"
#include "engine/script/private/bound_class.hpp"
#include "engine/script/private/script_state.hpp"

namespace engine {
namespace {

/// The arguments on the Lua stack as values. A userdata is used where it lies, so that a method can change a vector.
class Arguments {
 public:
  /// `values` and `pointers` have room for the arguments and for every overload's parameters.
  [[gnu::always_inline]] Arguments(ScriptState& state, lua_State* lua, std::size_t count, Value* values,
                                   Value** pointers)
      : values_(values), pointers_(pointers), count_(count) {
    for (std::size_t i = 0; i < count; ++i) {
      const int index = static_cast<int>(i) + 1;
      const int type = lua_type(lua, index);
      // A null from `Unbox` is no error: such a userdata is read like any other value below.
      pointers[i] = type == LUA_TUSERDATA ? ScriptState::Unbox(lua, index) : nullptr;
      if (pointers[i]) continue;
      // The slot holds none, which needs no destructor, and building the value in place is markedly quicker.
      pointers[i] = type == LUA_TNUMBER ? new (&values[i]) Value(lua_tonumber(lua, index))
                                        : new (&values[i]) Value(state.Read(lua, index));
    }
  }

  bool CountSuits(const BoundOverload& overload) const {
    // With one required and three fixed parameters, one to three arguments suit; four do only if
    // the overload takes the rest.
    return count_ >= overload.requiredCount && (count_ <= overload.fixedCount || overload.takesRest);
  }

  /// Lower is better; at least `ScriptFit::None` when the overload cannot take these arguments.
  int Distance(const BoundOverload& overload) const {
    if (!CountSuits(overload)) return static_cast<int>(ScriptFit::None);
    // The extra 1 makes an overload with exactly as many parameters win over one that needs
    // defaults or takes the rest, if they otherwise rate alike.
    int distance = count_ == overload.fixedCount ? 0 : static_cast<int>(ScriptFit::Close);
    for (std::size_t i = 0; i < count_; ++i) distance += static_cast<int>(Fit(overload, i));
    return distance;
  }

  ScriptFit Fit(const BoundOverload& overload, std::size_t i) const {
    // The first test also guards `parameters[i]`, since arguments beyond the fixed ones have no
    // entry there. Nil for a parameter with a default is accepted even if its type refuses nil,
    // because `CompleteFor` replaces it.
    if (i >= overload.fixedCount || (pointers_[i]->IsNone() && overload.DefaultFor(i))) return ScriptFit::Loose;
    return overload.callable.parameters[i].fit(*pointers_[i]);
  }

  /// Fills in what was left out. Nil also asks for the default.
  ScriptArguments CompleteFor(const BoundOverload& overload) {
    // Required parameters are skipped: `CountSuits` has made sure they were passed. For
    // `LookRotation` with one argument, the loop handles index 1 only and points it at a slot
    // holding the default.
    for (std::size_t i = overload.requiredCount; i < overload.fixedCount; ++i) {
      if (i < count_ && !pointers_[i]->IsNone()) continue;
      if (const Value* fallback = overload.DefaultFor(i)) values_[i] = *fallback;
      pointers_[i] = &values_[i];
    }
    // The larger count keeps both the filled-in defaults and any arguments beyond the fixed ones.
    return {pointers_, std::max(count_, overload.fixedCount)};
  }

  std::size_t Count() const { return count_; }
  const Value& operator[](std::size_t i) const { return *pointers_[i]; }

 private:
  // Both arrays belong to `CallBoundFunction` and must outlive this object. Each pointer leads
  // either into `values_` or to a value inside a Lua userdata.
  Value* values_;
  Value** pointers_;
  std::size_t count_;
};

std::string ExpectedName(const ScriptParameter& parameter) {
  const std::string name = detail::ShortTypeName(*parameter.type);
  // A script passes a plain function for these, so the message asks for one.
  return name.starts_with("Delegate<") || name.starts_with("Event<") ? "function" : name;
}

[[noreturn]] void ThrowNoOverload(const BoundFunction& function, const Arguments& args) {
  std::string kinds;
  // Two arguments might give "number, string".
  for (std::size_t i = 0; i < args.Count(); ++i) kinds += (i == 0 ? "" : ", ") + detail::ScriptTypeName(args[i]);
  throw std::invalid_argument(Format("{0} cannot be called with ({1})", function.label, kinds));
}

/// Throws a message that names the argument, if one of them is at fault.
void BlameArgument(const BoundFunction& function, const BoundOverload& overload, const Arguments& args) {
  // Returns normally if every argument fits, and the caller then rethrows the original exception.
  // Extra arguments rate Loose, so `parameters[i]` is read only within the fixed ones.
  for (std::size_t i = 0; i < args.Count(); ++i) {
    if (args.Fit(overload, i) != ScriptFit::None) continue;
    throw std::invalid_argument(Format("bad argument #{0} to {1} ({2} expected, got {3})", i + 1, function.label,
                                       ExpectedName(overload.callable.parameters[i]), detail::ScriptTypeName(args[i])));
  }
}

const BoundOverload& BestOverload(const BoundFunction& function, const Arguments& args) {
  const BoundOverload* best = nullptr;
  // Starting at None with a strict comparison leaves out overloads that cannot take the arguments.
  // On a tie the one registered first wins.
  int bestDistance = static_cast<int>(ScriptFit::None);
  for (const BoundOverload& overload : function.overloads) {
    if (const int distance = args.Distance(overload); distance < bestDistance) {
      best = &overload;
      bestDistance = distance;
    }
  }
  if (!best) ThrowNoOverload(function, args);
  return *best;
}

[[gnu::always_inline]] inline int Dispatch(ScriptState& state, lua_State* lua, const BoundFunction& function,
                                           Arguments&& args) {
  // A lone overload checks its arguments as it converts them.
  const bool noChoice = function.overloads.size() == 1 && args.CountSuits(function.overloads.front());
  // A lone overload with an unsuitable count also goes to `BestOverload`, which finds nothing and
  // throws the message with the argument kinds.
  const BoundOverload& overload = noChoice ? function.overloads.front() : BestOverload(function, args);
  try {
    const Value result = overload.callable.invoke(overload.callable, args.CompleteFor(overload));
    // Numbers skip the general `PushResults`.
    if (const double* number = result.GetIf<double>()) {
      lua_pushnumber(lua, *number);
      return 1;
    }
    // A function without a result gives the script no value at all, rather than nil.
    return overload.callable.hasResult ? state.PushResults(lua, result) : 0;
  } catch (const InvalidCast&) {
    // If no argument is to blame, the failure came from inside the called function and keeps its
    // own message.
    BlameArgument(function, overload, args);
    throw;
  } catch (const NullReference&) {
    BlameArgument(function, overload, args);
    throw;
  }
}

}  // namespace

int CallBoundFunction(lua_State* lua) {
  return ScriptState::Serve(lua, [lua](ScriptState& state) {
    constexpr std::size_t kFewArguments = 4;
    // The closure holds a bare pointer, so the `BoundFunction` must live as long as scripts can
    // call it.
    const auto& function = *static_cast<const BoundFunction*>(lua_touserdata(lua, lua_upvalueindex(2)));
    const auto count = static_cast<std::size_t>(lua_gettop(lua));
    // Covers both extra arguments and the defaults of whichever overload is picked.
    const std::size_t room = std::max(count, function.mostParameters);
    // Up to four slots live on the C++ stack, which spares small calls two heap allocations. The
    // pointers start uninitialised: `Arguments` sets the first `count`, and `CompleteFor` the
    // others that the overload needs.
    if (room <= kFewArguments) {
      std::array<Value, kFewArguments> values;
      std::array<Value*, kFewArguments> pointers;
      return Dispatch(state, lua, function, {state, lua, count, values.data(), pointers.data()});
    }
    std::vector<Value> values(room);
    std::vector<Value*> pointers(room);
    return Dispatch(state, lua, function, {state, lua, count, values.data(), pointers.data()});
  });
}

}  // namespace engine
