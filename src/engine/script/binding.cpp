/*
 * Gathers the binding blocks and turns them into one table of members per class. A
 * `ScriptRegistration` only stores its block during static initialization; the first call of
 * `BoundClasses` runs them all, each through a `ScriptBinder` that writes into the entry chosen by
 * `ClassFor`. The finished list is sorted with bases before derived classes, and `MembersOf`
 * relies on that order when it merges inherited members. The list is built once and never deleted,
 * so pointers into it stay valid, but a block registered later has no effect.
 */
#include "engine/script/binding.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/script/private/bound_class.hpp"
#include "engine/script/private/described_field.hpp"

namespace engine {
namespace {

struct Block {
  std::string_view name;
  const std::type_info* type;
  void (*bind)(ScriptBinder&);
};

// Created on first use, since registrations in other files may run before this file's statics are
// set up.
std::vector<Block>& Blocks() {
  static auto& blocks = *new std::vector<Block>;
  return blocks;
}

std::string Dotted(std::string_view name) {
  std::string dotted(name);
  for (std::size_t at; (at = dotted.find("::")) != std::string::npos;) dotted.replace(at, 2, ".");
  return dotted;
}

bool DerivesFrom(const std::type_info& type, const BoundClass& base) {
  // The runtime's test of whether a handler for the base would catch this class; it needs no instance.
  void* noInstance = nullptr;
  // True for the class itself as well. A private or ambiguous base does not count, just as in a
  // catch clause.
  return base.type && base.type->__do_catch(&type, &noInstance, 0);
}

BoundClass& ClassFor(std::list<BoundClass>& classes, const Block& block) {
  const std::string name = Dotted(block.name);
  for (BoundClass& bound : classes) {
    // Two classes are compared by type, anything else by name. A `SCRIPT_TABLE(Door)` and a
    // `SCRIPT_CLASS(Door)` thus share one entry, whichever runs first, and the entry takes on the
    // type when the class block comes.
    if (block.type && bound.type ? *block.type != *bound.type : name != bound.name) continue;
    if (block.type) bound.type = block.type;
    return bound;
  }
  return classes.emplace_back(BoundClass{.name = name, .type = block.type});
}

std::list<BoundClass> RunBlocks() {
  std::list<BoundClass> classes;
  for (const Block& block : Blocks()) {
    ScriptBinder binder(ClassFor(classes, block));
    block.bind(binder);
  }

  for (BoundClass& bound : classes) {
    for (auto& [name, member] : bound.members) {
      member.call.label = member.get.label = member.set.label = Format("{0}.{1}", bound.name, name);
    }
    // The count includes the class itself: a table gets 0, a class without bound bases 1, a class
    // derived from that one 2. Sorting by it puts every base ahead of its derived classes.
    for (const BoundClass& other : classes) bound.baseCount += bound.type && DerivesFrom(*bound.type, other);
  }
  classes.sort([](const BoundClass& a, const BoundClass& b) { return a.baseCount < b.baseCount; });
  return classes;
}

void Merge(MemberSet& members, const BoundClass& bound) {
  for (const auto& [name, member] : bound.members) {
    const BoundMember*& merged = members[name];
    // Classes arrive base first, so a later member replaces an inherited one. A described field
    // does not, because a derived class's description repeats its bases' fields and would hide a
    // binding that a base wrote by hand.
    if (!merged || !member.fromDescription) merged = &member;
  }
}

/// The member to bind by hand under this name.
BoundMember& Claim(BoundClass& bound, std::string_view name) {
  BoundMember& member = bound.members[std::string(name)];
  // Binding by hand discards the described getter and setter together; a member already bound by
  // hand is kept, so that overloads add up.
  if (member.fromDescription) member = {};
  return member;
}

void AddOverload(BoundFunction& function, BoundOverload overload) {
  function.mostParameters = std::max(function.mostParameters, overload.fixedCount);
  function.overloads.push_back(std::move(overload));
}

}  // namespace

BoundOverload::BoundOverload(const ScriptCallable& bound, std::vector<Value> defaultValues)
    : callable(bound), defaults(std::move(defaultValues)) {
  using enum ScriptParameter::Presence;
  const auto parameters = callable.parameters;
  takesRest = !parameters.empty() && parameters.back().presence == Rest;
  fixedCount = parameters.size() - takesRest;
  // Must come before the subtraction below, which is unsigned and would wrap around.
  if (defaults.size() > fixedCount) throw std::logic_error("A binding has more defaults than parameters");

  // With three fixed parameters and one default, two are required; if the second is optional, only
  // the first is.
  requiredCount = fixedCount - defaults.size();
  while (requiredCount > 0 && parameters[requiredCount - 1].presence == Optional) --requiredCount;
}

// Defaults belong to the last fixed parameters: with three parameters and one default, index 2
// gets `defaults[0]`, while 0 and 1 give null.
const Value* BoundOverload::DefaultFor(std::size_t parameter) const {
  const std::size_t first = fixedCount - defaults.size();
  return parameter >= first ? &defaults[parameter - first] : nullptr;
}

const std::list<BoundClass>& BoundClasses() {
  static const auto& classes = *new std::list<BoundClass>(RunBlocks());
  return classes;
}

MemberSet MembersOf(const std::type_info& type) {
  MemberSet members;
  for (const BoundClass& bound : BoundClasses()) {
    if (DerivesFrom(type, bound)) Merge(members, bound);
  }
  return members;
}

MemberSet MembersOf(const BoundClass& bound) {
  MemberSet members = bound.type ? MembersOf(*bound.type) : MemberSet();
  // The merge by type has already taken in this class too, so its own "New" is erased here along
  // with inherited ones and comes back with the next line.
  members.erase("New");  // Constructors are not inherited.
  Merge(members, bound);
  return members;
}

ScriptRegistration::ScriptRegistration(std::string_view name, const std::type_info* type, void (*bind)(ScriptBinder&)) {
  Blocks().push_back({name, type, bind});
}

ScriptBinder& ScriptBinder::Name(std::string_view name) {
  bound_.name = name;
  return *this;
}

ScriptBinder& ScriptBinder::DescribedFields() {
  if (!bound_.type) throw std::logic_error(Format("{0} is not a class, so it has no described fields", bound_.name));
  const TypeInfo& type = TypeInfo::Of(*bound_.type);
  for (const FieldInfo& field : type.fields) {
    if (!ScriptsCanReach(*field.shape) || bound_.members.contains(field.name)) continue;
    AddGetter(field.name, DescribedFieldGetter(type, field)).AddSetter(field.name, DescribedFieldSetter(type, field));
    // Set only after both accessors are in place: `Claim` wipes a member with this mark, so
    // marking earlier would lose the getter when the setter is added.
    bound_.members.find(field.name)->second.fromDescription = true;
  }
  return *this;
}

ScriptBinder& ScriptBinder::Members(const EnumInfo& enumeration) {
  for (const auto& [name, value] : enumeration.members) Constant(name, value);
  return *this;
}

ScriptBinder& ScriptBinder::AddFunction(std::string_view name, const ScriptCallable& callable,
                                        std::initializer_list<Value> defaults) {
  AddOverload(Claim(bound_, name).call, {callable, defaults});
  return *this;
}

ScriptBinder& ScriptBinder::AddGetter(std::string_view name, const ScriptCallable& callable) {
  AddOverload(Claim(bound_, name).get, callable);
  return *this;
}

ScriptBinder& ScriptBinder::AddSetter(std::string_view name, const ScriptCallable& callable) {
  AddOverload(Claim(bound_, name).set, callable);
  return *this;
}

ScriptBinder& ScriptBinder::AddConstant(std::string_view name, Value value) {
  // The value stays in the member, and the getter below is given a pointer to it. That getter's
  // own `Claim` leaves it alone, as the mark of a described field is already cleared here.
  Value& constant = Claim(bound_, name).constant = std::move(value);
  if (constant.IsNumber() || constant.IsText() || constant.Is<bool>()) return *this;
  // A script could write into a vector or a table, so each read gets its own.
  return AddGetter(name, detail::MakeGetter(&std::as_const(constant)));
}

ScriptRest detail::RestFrom(ScriptArguments args, std::size_t first) {
  ScriptRest rest;
  for (const Value* argument : args.subspan(first)) rest.push_back(*argument);
  return rest;
}

const TypeInfo* FindScriptType(const Value& type) {
  if (const auto* described = type.GetIf<TypeInfo>()) return described;

  const std::string name = (type.Is<ScriptTable>() ? type.As<ScriptTable>()["__class"] : type).AsOr<std::string>();
  if (const TypeInfo* described = TypeInfo::Find(name)) return described;
  // Covers a class whose script name differs from its described name, by going through its C++
  // type. A table without a type gives null.
  const auto bound = std::ranges::find(BoundClasses(), name, &BoundClass::name);
  return bound != BoundClasses().end() && bound->type ? TypeInfo::Find(*bound->type) : nullptr;
}

}  // namespace engine
