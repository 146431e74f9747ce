#pragma once

#include <list>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/script/script_callable.hpp"

namespace engine {

struct BoundOverload {
  BoundOverload(const ScriptCallable& bound, std::vector<Value> defaultValues = {});

  /// The default of a parameter, or null.
  const Value* DefaultFor(std::size_t parameter) const;

  ScriptCallable callable;
  std::vector<Value> defaults;  ///< For the last parameters before the rest.
  std::size_t fixedCount;       ///< Parameters other than the rest.
  std::size_t requiredCount;
  bool takesRest;
};

struct BoundFunction {
  explicit operator bool() const { return !overloads.empty(); }

  std::string label;  ///< "Class.Member", for messages.
  std::vector<BoundOverload> overloads;
  std::size_t mostParameters = 0;
};

/// A function, a property or a constant.
struct BoundMember {
  bool IsStaticProperty() const { return get && get.overloads.front().fixedCount == 0; }

  BoundFunction call, get, set;
  Value constant;
  bool fromDescription = false;  ///< Gives way to a member bound by hand, also to one of a base class.
};

struct BoundClass {
  std::string name;
  const std::type_info* type = nullptr;  ///< Null for a plain table.
  std::map<std::string, BoundMember, std::less<>> members;
  int baseCount = 0;  ///< Bound classes that this one derives from.
};

using MemberSet = std::map<std::string_view, const BoundMember*>;

/// Everything that the program binds, each class after its bases.
const std::list<BoundClass>& BoundClasses();

/// The members of a class, bound or not, with all that it inherits.
MemberSet MembersOf(const std::type_info& type);
MemberSet MembersOf(const BoundClass& bound);

}  // namespace engine
