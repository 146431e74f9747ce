/*
 * Keeps the descriptions of classes and answers lookups by name or by `type_info`. Registration
 * only stores an entry; each lookup first describes whatever is still waiting, with a base handled
 * before the class that inherits its fields and messages. The `Shape` methods at the end use these
 * descriptions to read, write and create the contents of a single field.
 */
#include "engine/core/types/type.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <ranges>
#include <unordered_map>

#include "engine/core/types/describe.hpp"

namespace engine {

/// Collects the classes that announce themselves before `main`, and describes them, bases first, on first use.
class TypeRegistry {
 public:
  struct Entry {
    TypeInfo info;
    // `typeid(void)` for a class without a described base.
    const std::type_info* base;
    void (*describe)(TypeInfo&, std::ptrdiff_t&);
    bool described = false;
  };

  static TypeRegistry& Instance() {
    // Made on first use, so static initializers may register in whatever order they run, and never
    // deleted, so it stays usable during shutdown.
    static auto& registry = *new TypeRegistry;
    return registry;
  }

  static TypeRegistry& Complete() {
    // The counter moves on before `Describe` runs, so a nested lookup goes on with the next entry
    // instead of repeating this one.
    TypeRegistry& registry = Instance();
    while (registry.completed_ < registry.entries_.size()) registry.Describe(registry.entries_[registry.completed_++]);
    return registry;
  }

  void Add(std::string_view name, const std::type_info& type, const std::type_info& pointerType, Entry entry) {
    entry.info.name = name;
    // Turns "Room::StatusData" into "Room.StatusData", the form that lookups by name expect.
    for (std::size_t at; (at = entry.info.name.find("::")) != std::string::npos;) entry.info.name.replace(at, 2, ".");
    entry.info.type = &type;
    // Both keys lead to one entry, because a `Shape` knows its class only by the type of a pointer
    // to it.
    byType[&type] = byType[&pointerType] = &entries_.emplace_back(std::move(entry));
  }

  /// Keyed by address: the program is linked as one piece, so each type has one `type_info`.
  std::unordered_map<const std::type_info*, Entry*> byType;
  // The keys are views of `TypeInfo::name`, so a name must not change once it is listed here.
  std::unordered_map<std::string_view, const TypeInfo*> byName;
  std::vector<const TypeInfo*> all;

 private:
  void Describe(Entry& entry) {
    // Marked before the work starts, so a class that is reached again while it is being described
    // does not recurse without end.
    if (std::exchange(entry.described, true)) return;
    TypeInfo& info = entry.info;
    entry.describe(info, info.baseOffset_);
    // Must follow the callback, which supplies the class's own fields and the offset of its base.
    if (*entry.base != typeid(void)) Inherit(info, BaseOf(entry));
    info.ancestors_[info.depth_] = &info;
    // Inherited fields count too, so this comes after `Inherit`.
    info.isPlain = info.isPlain && std::ranges::all_of(info.fields, [&](auto& field) { return IsPlain(*field.shape); });
    if (!byName.emplace(info.name, &info).second) throw std::logic_error("Two classes are described as " + info.name);
    all.push_back(&info);
  }

  const TypeInfo& BaseOf(const Entry& entry) {
    const auto base = byType.find(entry.base);
    if (base == byType.end()) throw std::logic_error("The base class of " + entry.info.name + " is not described");
    // Recursion up to the root makes the order of registration irrelevant.
    Describe(*base->second);
    return base->second->info;
  }

  static void Inherit(TypeInfo& info, const TypeInfo& base) {
    // The ancestor slots serve depths 0 to 15, so a class at depth 15 cannot be a base.
    if (base.depth_ + 1 == TypeInfo::kMaxDepth) throw std::logic_error(info.name + " has too many base classes");
    info.base = &base;
    info.depth_ = base.depth_ + 1;
    // Slot n holds the ancestor at depth n, and `Describe` then adds the class itself. This lets
    // `IsA` decide with one comparison.
    std::ranges::copy(base.ancestors_, info.ancestors_);
    info.messages.insert(info.messages.begin(), base.messages.begin(), base.messages.end());
    info.fields.insert(info.fields.begin(), base.fields.begin(), base.fields.end());
    // Base fields now come first in the list, but their offsets still count from the base. A field
    // at 8 in a base that lies at 16 ends up at 24.
    for (std::size_t i = 0; i < base.fields.size(); ++i) info.fields[i].offset += info.baseOffset_;
  }

  /// Whether a member of a trivially copyable record is free of references, which a copy must report.
  bool IsPlain(const Shape& shape) {
    // A list or optional is judged by its elements.
    if (shape.element) return IsPlain(*shape.element);
    if (shape.kind != Shape::Kind::Record) return shape.kind != Shape::Kind::Reference;
    const auto record = byType.find(shape.pointerType);
    if (record == byType.end()) return false;
    Describe(*record->second);
    return record->second->info.isPlain;
  }

  // A deque leaves its elements in place as it grows at the end; the maps and the `TypeInfo`
  // references handed out point into it.
  std::deque<Entry> entries_;
  std::size_t completed_ = 0;
};

TypeRegistration::TypeRegistration(std::string_view name, const std::type_info& type, const std::type_info& pointerType,
                                   const std::type_info& base, void (*describe)(TypeInfo&, std::ptrdiff_t&)) {
  TypeRegistry::Instance().Add(name, type, pointerType, {.info = {}, .base = &base, .describe = describe});
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto& byName = TypeRegistry::Complete().byName;
  const auto found = byName.find(name);
  return found != byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
  const auto& byType = TypeRegistry::Complete().byType;
  const auto found = byType.find(&type);
  return found != byType.end() ? &found->second->info : nullptr;
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
  if (const TypeInfo* info = Find(type)) return *info;
  throw std::logic_error(std::string("No ENGINE_TYPE or ENGINE_RECORD describes the class ") + type.name());
}

std::span<const TypeInfo* const> TypeInfo::All() { return TypeRegistry::Complete().all; }

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // Searches from the back, where a class's own fields stand, so they win over inherited ones of
  // the same name.
  const auto found = std::ranges::find(fields | std::views::reverse, fieldName, &FieldInfo::name);
  return found != fields.rend() ? &*found : nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::string_view messageName) const {
  const auto found = std::ranges::find(messages | std::views::reverse, messageName, &MessageInfo::name);
  return found != messages.rend() ? &*found : nullptr;
}

void* TypeInfo::Upcast(void* instance, const TypeInfo& ancestor) const {
  auto* address = static_cast<std::byte*>(instance);
  // Adds up one base offset for each level. Running past the root means that `ancestor` is not in
  // the chain.
  for (const TypeInfo* step = this; step != &ancestor; step = step->base) {
    if (!step) throw std::logic_error(name + " is not a " + ancestor.name);
    address += step->baseOffset_;
  }
  return address;
}

Object& TypeInfo::CreateObject() const {
  if (!create || !IsA(TypeOf<Object>())) throw std::logic_error("Cannot make an object of the class " + name);
  // `create` gives the address of the whole instance, and its `Object` part may lie elsewhere in
  // it.
  auto& object = *static_cast<Object*>(Upcast(create(), TypeOf<Object>()));
  object.type_ = this;
  return object;
}

const TypeInfo* Shape::Class() const {
  // Only a hit is remembered; a class that was not found is looked up again next time.
  if (!cachedClass && pointerType) cachedClass = TypeInfo::Find(*pointerType);
  return cachedClass;
}

std::int64_t Shape::ReadInteger(const void* field) const {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t bits = 0;
  std::memcpy(&bits, field, size);
  // Moves the field's top bit up to bit 63, so that the shift back spreads the sign. A signed byte
  // 0xFF is shifted by 56 and becomes -1; an unsigned one stays 255. `size` must be from 1 to 8.
  const auto unused = static_cast<unsigned>(64 - 8 * size);
  return isSigned ? static_cast<std::int64_t>(bits << unused) >> unused : static_cast<std::int64_t>(bits);
}

// Keeps the low `size` bytes without a range check: 300 written to one byte becomes 44.
void Shape::WriteInteger(void* field, std::int64_t value) const { std::memcpy(field, &value, size); }

Handle Shape::ReadHandle(const void* field) const { return *static_cast<const Handle*>(field); }

void Shape::WriteHandle(void* field, Handle handle) const {
  const Handle old = std::exchange(*static_cast<Handle*>(field), handle);
  if (kind != Kind::Asset) return;
  // Taking the new hold before dropping the old one keeps an asset alive when a field is given the
  // handle it already has.
  detail::Hold(handle);
  detail::Release(old);
}

void* Shape::Emplace(void* field, const TypeInfo& type) const {
  const TypeInfo& declared = TypeInfo::Of(*pointerType);
  if (!type.create || !type.IsA(declared))
    throw std::logic_error("Cannot make a " + type.name + " as " + declared.name);
  void* instance = type.create();
  // The field receives the address of the declared part, while the caller gets that of the whole
  // instance, from which the offsets of `type` count.
  adopt(field, type.Upcast(instance, declared));
  return instance;
}

}  // namespace engine
