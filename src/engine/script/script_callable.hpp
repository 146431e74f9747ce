/*
 * Turns C++ functions, methods, captureless lambdas, variables and data members into one
 * type-erased ScriptCallable that a script call can run. MakeCallable, MakeGetter and MakeSetter
 * store the target pointer together with an invoker compiled for its signature and a table that
 * describes its parameters. On a call the invoker takes the pointer back with Get, converts the
 * script values with Argument or FromScript, uses the target and passes what it gives to Result.
 * Arguments are fetched by index without a bounds check, so the caller must match them to the
 * table first.
 */
#pragma once

#include <cstring>
#include <span>
#include <typeinfo>
#include <utility>

#include "engine/script/conversion.hpp"

// The machinery behind binding.hpp. Its code is made once for each signature, not for each bound member.

namespace engine {

/// As the last parameter of a bound function, takes all the remaining arguments.
struct ScriptRest : std::vector<Value> {};

/// The arguments of one call from a script; a method's receiver is the first.
using ScriptArguments = std::span<Value* const>;

// What a caller needs to match a value with a parameter before anything is converted. `fit` is
// null for a Rest parameter, so look at `presence` before calling it.
struct ScriptParameter {
  enum class Presence { Required, Optional, Rest };

  ScriptFit (*fit)(const Value& value);
  const std::type_info* type;
  Presence presence;
};

/// A function, method or field access with its type erased.
struct ScriptCallable {
  using Invoker = Value (*)(const ScriptCallable& callable, ScriptArguments args);

  template <class Target>
  ScriptCallable(Target target, Invoker invoker, std::span<const ScriptParameter> parameterList, bool givesResult)
      : invoke(invoker), parameters(parameterList), hasResult(givesResult) {
    // Two pointers' worth of bytes holds a pointer to member function on common ABIs; a target
    // that needs more fails to compile here instead of overrunning the buffer.
    static_assert(sizeof(Target) <= sizeof(target_));
    std::memcpy(target_, &target, sizeof(Target));
  }

  // Target must be exactly the type that the constructor stored, since nothing records it. Each
  // maker keeps to this by pairing the pointer with an invoker that asks for the same type.
  template <class Target>
  Target Get() const {
    Target target;
    std::memcpy(&target, target_, sizeof(Target));
    return target;
  }

  Invoker invoke;  ///< Needs an argument for every parameter.
  std::span<const ScriptParameter> parameters;
  bool hasResult;

 private:
  std::byte target_[2 * sizeof(void*)] = {};
};

namespace detail {

// Only std::optional makes a parameter Optional. Defaults given at binding time are not visible in
// the signature, so they do not show here.
template <class P>
constexpr ScriptParameter DescribeParameter() {
  using enum ScriptParameter::Presence;
  if constexpr (std::same_as<P, ScriptRest>) {
    return {nullptr, &typeid(P), Rest};
  } else {
    return {&ScriptType<P>::Fit, &typeid(P), kIsInstance<P, std::optional> ? Optional : Required};
  }
}

/// One entry longer than the list, which may be empty.
template <class... P>
inline constexpr ScriptParameter kParameterTable[] = {DescribeParameter<P>()..., {}};

// Drops const and references first, so `const Value&` and `Value` share a table, and leaves out
// the spare last entry: two parameters give a table of three and a span of two.
template <class... P>
inline constexpr std::span<const ScriptParameter> kParameters{kParameterTable<std::remove_cvref_t<P>...>, sizeof...(P)};

ScriptRest RestFrom(ScriptArguments args, std::size_t first);

template <class P>
decltype(auto) Argument(ScriptArguments args, std::size_t index) {
  using Plain = std::remove_cvref_t<P>;
  if constexpr (std::same_as<Plain, ScriptRest>) {
    return RestFrom(args, index);
  } else if constexpr (std::same_as<P, Plain&>) {
    // A non-const reference must point at the object inside the Value, so that changes reach it. A
    // number or string has no such object to refer to, which is why those types are refused at
    // compile time.
    static_assert(requires { ScriptType<Plain>::kIsRecord; }, "Return a tuple in place of an out-parameter");
    Plain* target = args[index]->GetIf<Plain>();
    if (!target) ThrowWrongKind(*args[index], "object");
    return *target;
  } else {
    return FromScript<Plain>(*args[index]);
  }
}

/// A writable reference to a record stays one; it lives as long as the receiver, or else as long as the process.
template <class R>
Value Result(R&& result, ScriptArguments args) {
  using Plain = std::remove_cvref_t<R>;
  // R is deduced as `Plain&` only for a writable lvalue. A const reference or a temporary takes
  // the other branch and goes through ToScript.
  if constexpr (std::same_as<R, Plain&> && requires { requires ScriptType<Plain>::kIsRecord; }) {
    return args.empty() ? Value::Borrow(result) : args[0]->Part(result);
  } else {
    return ToScript(std::forward<R>(result));
  }
}

template <class Indices, class R, class... P>
struct Invokers;

template <std::size_t... I, class R, class... P>
struct Invokers<std::index_sequence<I...>, R, P...> {
  static Value Function(const ScriptCallable& callable, [[maybe_unused]] ScriptArguments args) {
    const auto function = callable.Get<R (*)(P...)>();
    if constexpr (std::is_void_v<R>) {
      function(Argument<P>(args, I)...);
      return {};
    } else {
      return Result(function(Argument<P>(args, I)...), args);
    }
  }

  template <class Class, class Pointer>
  static Value Method(const ScriptCallable& callable, ScriptArguments args) {
    Class& self = Argument<Class&>(args, 0);
    const auto method = callable.Get<Pointer>();
    if constexpr (std::is_void_v<R>) {
      (self.*method)(Argument<P>(args, I + 1)...);
      return {};
    } else {
      return Result((self.*method)(Argument<P>(args, I + 1)...), args);
    }
  }
};

template <class R, class... P>
using InvokersOf = Invokers<std::index_sequence_for<P...>, R, P...>;

template <class R, class... P>
ScriptCallable MakeCallable(R (*function)(P...)) {
  return {function, &InvokersOf<R, P...>::Function, kParameters<P...>, !std::is_void_v<R>};
}

template <class R, class Class, class... P>
ScriptCallable MakeCallable(R (Class::*method)(P...)) {
  return {method, &InvokersOf<R, P...>::template Method<Class, decltype(method)>, kParameters<Class, P...>,
          !std::is_void_v<R>};
}

template <class R, class Class, class... P>
ScriptCallable MakeCallable(R (Class::*method)(P...) const) {
  return {method, &InvokersOf<R, P...>::template Method<Class, decltype(method)>, kParameters<Class, P...>,
          !std::is_void_v<R>};
}

template <class Lambda>
  requires std::is_class_v<Lambda>
ScriptCallable MakeCallable(Lambda lambda) {
  // The unary plus turns the lambda into a plain function pointer, so lambdas of one signature
  // share an invoker.
  static_assert(requires { +lambda; }, "A bound lambda has no captures and no auto parameters");
  return MakeCallable(+lambda);
}

template <class T>
ScriptCallable MakeGetter(T* variable) {
  // Takes no arguments, so a record variable is borrowed, not copied; the variable must outlive
  // its scripts.
  const auto read = [](const ScriptCallable& callable, ScriptArguments args) {
    return Result(*callable.Get<T*>(), args);
  };
  return {variable, read, kParameters<>, true};
}

template <class T>
ScriptCallable MakeSetter(T* variable) {
  const auto write = [](const ScriptCallable& callable, ScriptArguments args) {
    *callable.Get<T*>() = FromScript<T>(*args[0]);
    return Value();
  };
  return {variable, write, kParameters<T>, false};
}

template <class T, class Class>
ScriptCallable MakeGetter(T Class::* member) {
  const auto read = [](const ScriptCallable& callable, ScriptArguments args) {
    // The field is an lvalue, so a writable record field comes back as a part of its receiver and
    // a script's change to it lands in the object.
    return Result(Argument<Class&>(args, 0).*callable.Get<T Class::*>(), args);
  };
  return {member, read, kParameters<Class>, true};
}

template <class T, class Class>
ScriptCallable MakeSetter(T Class::* member) {
  const auto write = [](const ScriptCallable& callable, ScriptArguments args) {
    // The right side is evaluated first, so a value that fails to convert throws before the field
    // is touched.
    Argument<Class&>(args, 0).*callable.Get<T Class::*>() = FromScript<T>(*args[1]);
    return Value();
  };
  return {member, write, kParameters<Class, T>, false};
}

// P is fixed by the caller and only the return type and class are deduced, so an overload set
// narrows to the member with exactly these parameters.
template <class... P>
struct OverloadPicker {
  template <class R>
  constexpr auto operator()(R (*function)(P...)) const {
    return function;
  }
  template <class R, class Class>
  constexpr auto operator()(R (Class::*method)(P...)) const {
    return method;
  }
  template <class R, class Class>
  constexpr auto operator()(R (Class::*method)(P...) const) const {
    return method;
  }
};

}  // namespace detail
}  // namespace engine
