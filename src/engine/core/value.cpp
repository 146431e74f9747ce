/*
 * Implements a value whose kind is chosen at run time, and the JSON object built from such values.
 * `kind_` tells which member of the shared storage is alive, so construction, copying and release
 * must keep the two in step. Conversions switch on the kind and throw where it has no fitting
 * meaning. The JSON object keeps its entries in order of insertion and adds a hash index only when
 * it grows large.
 */
#include "engine/core/value.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/core/format.hpp"
#include "engine/core/json.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/core/text_hash.hpp"

namespace engine {
namespace {

// One lasting empty value, so that a failed lookup can still return a reference.
const Value& NoneValue() {
  static const Value none;
  return none;
}

template <class Integer>
Integer Narrow(std::int64_t number) {
  // Refuses instead of wrapping: 3000000000 passes as an unsigned 32-bit integer but throws as a
  // signed one.
  if (!std::in_range<Integer>(number)) throw std::overflow_error(Format("{0} is out of the integer's range", number));
  return static_cast<Integer>(number);
}

std::int64_t RoundChecked(double number) {
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(number);
  // The negated form also catches NaN, which fails both comparisons. The upper bound is exclusive
  // because 2^63 itself does not fit, while -2^63 does.
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) {
    throw std::overflow_error(Format("{0} is out of the integer's range", number));
  }
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

namespace detail {

void* Upcast(void* instance, const std::type_info& actual, const std::type_info& target) {
  // The runtime's test of whether a handler for `target` would catch an `actual`, which also adjusts the address.
  return &actual == &target || target.__do_catch(&actual, &instance, 0) ? instance : nullptr;
}

std::string ShortTypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "string";
  // The demangler allocates its result with `malloc`, so it must go back through `free`. It gives
  // null on failure, and the raw name then serves.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = demangled ? demangled.get() : type.name();
  for (std::size_t at; (at = name.find("::")) != std::string::npos;) {
    // Cuts the qualifier in front of each "::", back to the nearest delimiter: "a::List<b::Item>"
    // becomes "List<Item>". A qualifier that ends in ')', such as "(anonymous namespace)",
    // contains a blank and is cut from its opening parenthesis.
    const std::size_t start = name[at - 1] == ')' ? name.rfind('(', at) : name.find_last_of(" ,<(", at) + 1;
    name.erase(start, at + 2 - start);
  }
  return name;
}

}  // namespace detail

Value::Value(std::string text) : text_(std::move(text)), kind_(ValueKind::Text) {}
Value::Value(std::string_view text) : text_(text), kind_(ValueKind::Text) {}
// A null pointer gives an empty value, not an empty text.
Value::Value(const char* text) : Value(text ? Value(std::string_view(text)) : Value()) {}

void Value::HoldObject(Handle handle) {
  // A null handle leaves the value as it was, so a new one stays `None`.
  if (handle.id == 0) return;
  new (&object_) AssetRef<Object>(handle);
  kind_ = ValueKind::EngineObject;
}

void Value::Share(ValueKind kind, const std::shared_ptr<const void>& owner, Instance instance, Handle guard) {
  // The pointer shares the owner's count but points at the instance. Without an owner it keeps
  // nothing alive, and only the guard can tell that the instance is gone.
  new (&shared_) Shared{{owner, const_cast<void*>(instance.address)}, instance.type, guard};
  // Relies on the order of `ValueKind`: the kinds after `EngineObject` are kept, and others become
  // `Record`.
  kind_ = kind > ValueKind::EngineObject ? kind : ValueKind::Record;
}

Value Value::Part(const void* address, const std::type_info& type) const {
  Value part;
  // The part keeps its whole alive through the shared owner, or dies with the engine object whose
  // handle it takes as guard.
  part.Share(ValueKind::Record, IsShared() ? shared_.pointer : nullptr, {address, &type}, GetHandle());
  return part;
}

// Expects `kind_` to be set to the other's kind already and the storage to hold no live member.
// Kinds held in place must not come here, because the default case builds a `Shared`.
void Value::CopyFrom(const Value& other) {
  switch (kind_) {
    case ValueKind::Text: new (&text_) std::string(other.text_); break;
    case ValueKind::EngineObject: new (&object_) AssetRef<Object>(other.object_); break;
    default: new (&shared_) Shared(other.shared_);
  }
}

void Value::MoveFrom(Value& other) noexcept {
  switch (kind_) {
    case ValueKind::Text: new (&text_) std::string(std::move(other.text_)); break;
    case ValueKind::EngineObject: new (&object_) AssetRef<Object>(std::move(other.object_)); break;
    default: new (&shared_) Shared(std::move(other.shared_));
  }
  // Destroys the moved-from member and leaves the other value as `None`.
  other.Release();
}

void Value::Release() noexcept {
  // The kind is reset first, so the value already reads as empty while its old content is
  // destroyed.
  switch (std::exchange(kind_, ValueKind::None)) {
    case ValueKind::Text: std::destroy_at(&text_); break;
    case ValueKind::EngineObject: std::destroy_at(&object_); break;
    default: std::destroy_at(&shared_);
  }
}

Handle Value::GetHandle() const {
  return kind_ == ValueKind::EngineObject ? object_.GetHandle() : IsShared() ? shared_.guard : Handle();
}

bool Value::IsDead() const {
  const Handle handle = GetHandle();
  // A null handle means that there is no guard, which does not count as dead.
  return handle.id != 0 && !handle.Target();
}

void* Value::Find(const std::type_info& type) const {
  if (Object* object = GetObject()) return detail::Upcast(dynamic_cast<void*>(object), typeid(*object), type);
  // Script values are shared as well, but are not offered as a C++ class.
  const bool isScriptValue = kind_ == ValueKind::ScriptTable || kind_ == ValueKind::ScriptFunction;
  if (!IsShared() || isScriptValue || IsDead()) return nullptr;
  return detail::Upcast(shared_.pointer.get(), *shared_.type, type);
}

void Value::ThrowInvalidCast(const std::type_info& wanted) const {
  throw InvalidCast(Format("Cannot cast {0} to {1}", TypeName(), detail::ShortTypeName(wanted)));
}

JsonArrayPtr Value::AsArray() const { return As<JsonArrayPtr>(); }
JsonObjectPtr Value::AsObject() const { return As<JsonObjectPtr>(); }

std::int32_t Value::ToInt() const { return Narrow<std::int32_t>(ToInt64()); }
std::uint32_t Value::ToUInt() const { return Narrow<std::uint32_t>(ToInt64()); }

std::int64_t Value::ToInt64() const {
  switch (kind_) {
    case ValueKind::None: return 0;
    case ValueKind::Bool: return Placed<bool>();
    case ValueKind::Int32: return Placed<std::int32_t>();
    case ValueKind::UInt32: return Placed<std::uint32_t>();
    case ValueKind::Int64: return Placed<std::int64_t>();
    case ValueKind::Enum: return Placed<Enumerator>().number;
    // Fractions are rounded, not cut off: 2.7 gives 3.
    case ValueKind::Float: return RoundChecked(Placed<float>());
    case ValueKind::Double: return RoundChecked(Placed<double>());
    case ValueKind::Text: return Parse<std::int64_t>(text_);
    default: ThrowInvalidCast(typeid(int));
  }
}

double Value::ToDouble() const {
  switch (kind_) {
    case ValueKind::Float: return Placed<float>();
    case ValueKind::Double: return Placed<double>();
    case ValueKind::Text: return Parse<double>(text_);
    default:
      // Relies on the order of `ValueKind`: kinds after `Enum` that were not handled above have no
      // number. The rest go through a 64-bit integer, so `None` gives 0.
      if (kind_ > ValueKind::Enum) ThrowInvalidCast(typeid(double));
      return static_cast<double>(ToInt64());
  }
}

bool Value::ToBool() const {
  if (IsText()) return Parse<bool>(text_);
  if (kind_ > ValueKind::Enum) ThrowInvalidCast(typeid(bool));
  // Every number but zero is true, NaN included; `None` is false.
  return ToDouble() != 0;
}

std::string Value::ToString() const {
  switch (kind_) {
    case ValueKind::None: return {};
    case ValueKind::Bool: return ToText(Placed<bool>());
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64: return ToText(ToInt64());
    case ValueKind::Float: return ToText(Placed<float>());
    case ValueKind::Double: return ToText(Placed<double>());
    case ValueKind::Enum: {
      const auto& [number, type] = Placed<Enumerator>();
      // An enumeration without a description is written as its number.
      return type->info ? type->info().NameOf(number) : ToText(number);
    }
    case ValueKind::Vector2: return ToText(Placed<Vector2>());
    case ValueKind::Vector3: return ToText(Placed<Vector3>());
    case ValueKind::Vector4: return ToText(Placed<Vector4>());
    case ValueKind::Quaternion: return ToText(Placed<Quaternion>());
    case ValueKind::Color: return ToText(Placed<Color>());
    case ValueKind::Text: return text_;
    // A reference whose object is gone reads "null", like an empty one.
    case ValueKind::EngineObject: return object_ ? Format("{0} ({1})", object_->GetName(), TypeName()) : "null";
    case ValueKind::Bytes:
    case ValueKind::IntArray:
    case ValueKind::FloatArray:
    case ValueKind::Array:
    case ValueKind::Object: return ToJson(*this);
    case ValueKind::ScriptTable:
    case ValueKind::ScriptFunction:
    // These have no text form of their own and fall through to the type name.
    case ValueKind::Record: break;
  }
  return TypeName();
}

const Value& Value::operator[](std::string_view key) const {
  // A missing key and a value that is no object both give `None`, so lookups can be chained
  // without checks in between.
  return IsObject() ? GetIf<JsonObject>()->Get(key) : NoneValue();
}

const void* Value::Identity() const {
  // Kinds held in place have no identity and give null through `GetObject`.
  if (IsShared()) return IsDead() ? nullptr : shared_.pointer.get();
  return GetObject();
}

const std::type_info& Value::DynamicType() const {
  if (const Object* object = GetObject()) return typeid(*object);
  if (kind_ == ValueKind::Enum) return *Placed<Enumerator>().type->type;
  // `void` stands for "no particular class"; `TypeName` then uses the name of the kind.
  return kind_ == ValueKind::Record && !IsDead() ? *shared_.type : typeid(void);
}

std::string Value::TypeName() const {
  // Comes first, since a destroyed instance can no longer be asked for its class.
  if (IsDead()) return "destroyed object";
  const std::type_info& type = DynamicType();
  return type == typeid(void) ? EnumName(kind_) : detail::ShortTypeName(type);
}

bool Value::operator==(const Value& other) const {
  // Nothing is converted: an `Int32` of 1 differs from an `Int64` of 1.
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case ValueKind::Float:
    case ValueKind::Double: return ToDouble() == other.ToDouble();
    case ValueKind::Vector2: return Placed<Vector2>() == other.Placed<Vector2>();
    case ValueKind::Vector3: return Placed<Vector3>() == other.Placed<Vector3>();
    case ValueKind::Vector4: return Placed<Vector4>() == other.Placed<Vector4>();
    case ValueKind::Quaternion: return Placed<Quaternion>() == other.Placed<Quaternion>();
    case ValueKind::Color: return Placed<Color>() == other.Placed<Color>();
    case ValueKind::Text: return text_ == other.text_;
    case ValueKind::EngineObject: return object_ == other.object_;
    default:
      // The kinds left here are whole numbers, enumerators and `None`. Comparing the type too
      // keeps equal numbers from different enumerations apart. Shared data is compared by address,
      // so two arrays with the same elements are not equal.
      if (IsInPlace()) return ToInt64() == other.ToInt64() && DynamicType() == other.DynamicType();
      // A record and its first member have one address.
      return shared_.pointer == other.shared_.pointer && *shared_.type == *other.shared_.type;
  }
}

struct JsonObject::Index {
  /// Up to this many keys, walking them is quicker than hashing.
  static constexpr std::size_t kThreshold = 16;

  // Holds positions and copies of the keys instead of pointers, because entries can move in
  // memory. The transparent hash and comparison allow a lookup by view without building a string.
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> positions;
};

JsonObject::JsonObject() = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

JsonObject::JsonObject(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // A repeated key keeps its first place but takes the last value.
  for (const auto& [key, value] : entries) Set(key, value);
}

JsonObject::JsonObject(const JsonObject& other) : entries_(other.entries_) { RebuildIndex(); }

// Taking the argument by value serves both copy and move, and makes assignment to itself harmless.
// The old content goes away with the parameter.
JsonObject& JsonObject::operator=(JsonObject other) noexcept {
  entries_.swap(other.entries_);
  index_.swap(other.index_);
  return *this;
}

// The cast is sound because the other overload changes nothing itself.
const Value* JsonObject::Find(std::string_view key) const { return const_cast<JsonObject*>(this)->Find(key); }

// The result is good only until a new key is added or one is removed, as either can move the
// entries.
Value* JsonObject::Find(std::string_view key) {
  if (index_) {
    const auto found = index_->positions.find(key);
    return found == index_->positions.end() ? nullptr : &entries_[found->second].second;
  }
  for (auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

const Value& JsonObject::Get(std::string_view key) const {
  const Value* value = Find(key);
  return value ? *value : NoneValue();
}

void JsonObject::Set(std::string_view key, Value value) {
  if (Value* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  // An existing key was overwritten in place above, so only new keys reach the end of the order.
  entries_.emplace_back(std::string(key), std::move(value));
  if (index_) {
    index_->positions.emplace(entries_.back().first, entries_.size() - 1);
  } else {
    // Does nothing up to 16 entries; the 17th builds the index, and later keys are then added one
    // by one.
    RebuildIndex();
  }
}

bool JsonObject::Remove(std::string_view key) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->first != key) continue;
    entries_.erase(entry);
    // Erasing shifts the later entries down by one, which makes their indexed positions stale.
    // Falling back to 16 entries drops the index.
    RebuildIndex();
    return true;
  }
  return false;
}

void JsonObject::Clear() {
  index_.reset();
  entries_.clear();
}

void JsonObject::RebuildIndex() {
  index_.reset();
  if (entries_.size() <= Index::kThreshold) return;
  index_ = std::make_unique<Index>();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_->positions.emplace(entries_[i].first, i);
}

JsonArrayPtr NewJsonArray(std::initializer_list<Value> elements) { return std::make_shared<JsonArray>(elements); }

JsonObjectPtr NewJsonObject(std::initializer_list<JsonObject::Entry> entries) {
  return std::make_shared<JsonObject>(entries);
}

}  // namespace engine
