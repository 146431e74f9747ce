#pragma once

#include <initializer_list>
#include <string_view>
#include <typeinfo>

#include "engine/core/types/enum.hpp"
#include "engine/script/script_callable.hpp"
#include "engine/script/script_function.hpp"
#include "engine/script/script_table.hpp"

/// Exposes a class to the scripts, in its folder's `*_bindings.cpp`. Bound base classes are found by themselves, and a
/// class may be bound in several blocks.
///
///     SCRIPT_CLASS(Door) {
///       type.Function("Open", &Door::Open)                               // door:Open(speed)
///           .Function("Close", &Door::Close, 1.0f)                       // defaults for the last parameters
///           .Function("Find", &Door::Find)                               // static: Door.Find(name)
///           .Function("Knock", Overload<int>(&Door::Knock))              // a name given twice is overloaded
///           .Function("Knock", [](Door& door) { door.Knock(1); })        // a lambda takes its receiver first
///           .Field("openTime", &Door::openTime)                          // a member, or a static variable
///           .Property("locked", &Door::IsLocked, &Door::SetLocked)
///           .Constant("MaxKnocks", Door::kMaxKnocks);
///     }
///     SCRIPT_ENUM(Door::State);                                          // Door.State.Open
///
/// Parameters and results may be numbers, enumerations, text, `Value`, script handles, delegates, optionals, lists,
/// maps, and objects or records by value, reference, pointer, `Ref` or `shared_ptr` (conversion.hpp). Their classes
/// must be complete here but need not be bound. A tuple gives several results; `ScriptRest` takes any number of
/// arguments. Nil for a `T&` is a script error, while a pointer parameter gets null.
#define SCRIPT_CLASS(Class) SCRIPT_BLOCK_(#Class, &typeid(Class), __COUNTER__)

/// The same for functions and variables with no class of instances: `SCRIPT_TABLE(Time)`, `SCRIPT_TABLE(Game.Cheats)`.
#define SCRIPT_TABLE(Name) SCRIPT_BLOCK_(#Name, nullptr, __COUNTER__)

/// A table of the members of an `ENGINE_ENUM`, as numbers.
#define SCRIPT_ENUM(Enum)                                            \
  SCRIPT_TABLE(Enum) { type.Members(::engine::EnumInfoOf<Enum>()); } \
  static_assert(true)

#define SCRIPT_BLOCK_(name, classType, counter) SCRIPT_NUMBERED_BLOCK_(name, classType, counter)
#define SCRIPT_NUMBERED_BLOCK_(name, classType, counter)                                                            \
  static void BindForScripts##counter(::engine::ScriptBinder& type);                                                \
  static const ::engine::ScriptRegistration scriptRegistration##counter(name, classType, &BindForScripts##counter); \
  static void BindForScripts##counter([[maybe_unused]] ::engine::ScriptBinder& type)

namespace engine {

struct BoundClass;

/// Picks one of several C++ overloads by its parameter types.
template <class... Parameters>
inline constexpr detail::OverloadPicker<Parameters...> Overload{};

/// The `type` inside a `SCRIPT_CLASS` or `SCRIPT_TABLE` block.
class ScriptBinder {
 public:
  explicit ScriptBinder(BoundClass& bound) : bound_(bound) {}

  /// Replaces the global name; dots make namespaces.
  ScriptBinder& Name(std::string_view name);

  /// A method, a static function or a lambda without captures. Trailing parameters may be left out by the script when
  /// they have a default here or are `std::optional`. A name such as "__add" or "__len" is an operator; "__get" and
  /// "__set" answer for the keys that the class does not have.
  template <class F, class... Defaults>
  ScriptBinder& Function(std::string_view name, F function, const Defaults&... defaults) {
    return AddFunction(name, detail::MakeCallable(function), {ToScript(defaults)...});
  }

  /// `Class.New(...)` and `Class(...)`, from a function that returns the instance.
  template <class F, class... Defaults>
  ScriptBinder& Constructor(F factory, const Defaults&... defaults) {
    return Function("New", factory, defaults...);
  }

  /// The same from a C++ constructor: `Constructor<Door, int>()`.
  template <class Class, class... Parameters>
  ScriptBinder& Constructor() {
    return Function("New", [](Parameters... args) { return std::make_shared<Class>(std::move(args)...); });
  }

  /// A data member or a static variable, to read and write. A field that is itself a record is edited in place.
  template <class Pointer>
  ScriptBinder& Field(std::string_view name, Pointer field) {
    return AddGetter(name, detail::MakeGetter(field)).AddSetter(name, detail::MakeSetter(field));
  }

  template <class Pointer>
  ScriptBinder& ReadOnlyField(std::string_view name, Pointer field) {
    return AddGetter(name, detail::MakeGetter(field));
  }

  /// Every saved field of the class's `ENGINE_TYPE`, those of its bases included, except pointers to records and lists
  /// of records. A list is read as a copy and written whole.
  ScriptBinder& DescribedFields();

  /// A getter with no parameter, and no receiver, makes a static property.
  template <class Getter>
  ScriptBinder& Property(std::string_view name, Getter getter) {
    return AddGetter(name, detail::MakeCallable(getter));
  }

  template <class Getter, class Setter>
  ScriptBinder& Property(std::string_view name, Getter getter, Setter setter) {
    return Property(name, getter).AddSetter(name, detail::MakeCallable(setter));
  }

  template <class T>
  ScriptBinder& Constant(std::string_view name, const T& value) {
    return AddConstant(name, ToScript(value));
  }

  /// The members of an enumeration as constants.
  ScriptBinder& Members(const EnumInfo& enumeration);

 private:
  ScriptBinder& AddFunction(std::string_view name, const ScriptCallable& callable,
                            std::initializer_list<Value> defaults);
  ScriptBinder& AddGetter(std::string_view name, const ScriptCallable& callable);
  ScriptBinder& AddSetter(std::string_view name, const ScriptCallable& callable);
  ScriptBinder& AddConstant(std::string_view name, Value value);

  BoundClass& bound_;
};

/// Announces a block of bindings before `main`. It runs when the first interpreter asks for the bindings.
struct ScriptRegistration {
  ScriptRegistration(std::string_view name, const std::type_info* type, void (*bind)(ScriptBinder& binder));
};

/// The described class that a script means by a class name, a bound class's table, or a `TypeInfo` that it was given;
/// null when there is none.
const TypeInfo* FindScriptType(const Value& type);

}  // namespace engine
