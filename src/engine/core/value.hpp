#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

class JsonArray;
class JsonObject;
using JsonArrayPtr = std::shared_ptr<JsonArray>;
using JsonObjectPtr = std::shared_ptr<JsonObject>;
using Bytes = std::vector<std::uint8_t>;

/// Thrown when a `Value` does not hold what it is asked for.
class InvalidCast : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ValueKind : std::uint8_t {
  // Stored in place.
  None,
  Bool,
  Int32,
  UInt32,
  Int64,
  Float,
  Double,
  Enum,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,

  Text,
  EngineObject,  ///< Counted, so a value keeps an asset from being swept.

  // Shared between the copies of a value.
  Bytes,
  IntArray,    ///< std::vector<int>.
  FloatArray,  ///< std::vector<float>.
  Array,       ///< JsonArray.
  Object,      ///< JsonObject.
  ScriptTable,
  ScriptFunction,
  Record,  ///< An instance of any other class.
};
ENGINE_ENUM(ValueKind, None, Bool, Int32, UInt32, Int64, Float, Double, Enum, Vector2, Vector3, Vector4, Quaternion,
            Color, Text, EngineObject, Bytes, IntArray, FloatArray, Array, Object, ScriptTable, ScriptFunction, Record);

namespace detail {

/// The kind in which a `Value` keeps a `T`.
template <class T>
inline constexpr ValueKind kKindOf = std::is_enum_v<T>     ? ValueKind::Enum
                                     : !std::integral<T>   ? ValueKind::Record
                                     : sizeof(T) > 4       ? ValueKind::Int64
                                     : sizeof(T) < 4       ? ValueKind::Int32
                                     : std::is_signed_v<T> ? ValueKind::Int32
                                                           : ValueKind::UInt32;
// clang-format off
template <> inline constexpr ValueKind kKindOf<bool> = ValueKind::Bool;
template <> inline constexpr ValueKind kKindOf<float> = ValueKind::Float;
template <> inline constexpr ValueKind kKindOf<double> = ValueKind::Double;
template <> inline constexpr ValueKind kKindOf<Vector2> = ValueKind::Vector2;
template <> inline constexpr ValueKind kKindOf<Vector3> = ValueKind::Vector3;
template <> inline constexpr ValueKind kKindOf<Vector4> = ValueKind::Vector4;
template <> inline constexpr ValueKind kKindOf<Quaternion> = ValueKind::Quaternion;
template <> inline constexpr ValueKind kKindOf<Color> = ValueKind::Color;
template <> inline constexpr ValueKind kKindOf<std::string> = ValueKind::Text;
template <> inline constexpr ValueKind kKindOf<Bytes> = ValueKind::Bytes;
template <> inline constexpr ValueKind kKindOf<std::vector<int>> = ValueKind::IntArray;
template <> inline constexpr ValueKind kKindOf<std::vector<float>> = ValueKind::FloatArray;
template <> inline constexpr ValueKind kKindOf<JsonArray> = ValueKind::Array;
template <> inline constexpr ValueKind kKindOf<JsonObject> = ValueKind::Object;

template <class T, template <class...> class Template> inline constexpr bool kIsInstance = false;
template <class... Args, template <class...> class Template>
inline constexpr bool kIsInstance<Template<Args...>, Template> = true;
// clang-format on

template <class T>
concept StoredInPlace = kKindOf<T> < ValueKind::Text;

template <class T>
concept WeakOrCountedRef = kIsInstance<T, Ref> || kIsInstance<T, AssetRef>;

/// `ScriptTable` and `ScriptFunction`.
template <class T>
concept ScriptHandleType = requires { T::kValueKind; };

/// Classes that `Value` has a constructor of their own for; any other class is boxed as a record.
template <class T>
concept HasOwnConversion =
    StoredInPlace<T> || WeakOrCountedRef<T> || ScriptHandleType<T> || kIsInstance<T, std::shared_ptr> ||
    kIsInstance<T, std::optional> || std::is_base_of_v<Object, T> || std::is_convertible_v<T, std::string_view>;

/// Finds the `target` part of an instance of `actual`; null when `target` is neither that class nor a public base.
void* Upcast(void* instance, const std::type_info& actual, const std::type_info& target);

/// A class's name without namespaces, for messages.
std::string ShortTypeName(const std::type_info& type);

}  // namespace detail

/// The dynamic type of the event bus, script calls, JSON, state parameters and the wire. Kinds stay apart: `As<T>` is
/// a strict cast, while `ToInt` and its siblings convert. Scalars, vectors and references allocate nothing.
class Value {
 public:
  Value() {}
  Value(std::nullptr_t) {}
  Value(std::nullopt_t) {}

  /// A bool, number, enumeration, vector or colour. Integers under 32 bits become Int32, all 64-bit ones Int64.
  template <detail::StoredInPlace T>
  Value(const T& value) : kind_(detail::kKindOf<T>) {
    if constexpr (std::is_enum_v<T>) {
      Place(Enumerator{static_cast<std::int64_t>(value), &kEnumType<T>});
    } else if constexpr (detail::kKindOf<T> == ValueKind::Int32) {
      Place(static_cast<std::int32_t>(value));
    } else {
      Place(value);
    }
  }

  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);

  /// An empty reference or pointer gives none.
  template <class T>
  Value(const Ref<T>& reference) {
    if constexpr (std::is_base_of_v<Tracked, T> && !std::is_base_of_v<Object, T>) {
      if (reference) *this = Borrow(*reference, reference.GetHandle());
    } else {
      HoldObject(reference.GetHandle());
    }
  }
  template <class T, class = detail::IfConvertible<T, const Object>>
  Value(T* object) {
    if (object) HoldObject(object->GetHandle());
  }
  template <class T, class = detail::IfConvertible<T, const Object>>
  Value(const T& object) : Value(&object) {}

  template <class T>
  Value(const std::shared_ptr<T>& record) {
    if (record) Share(detail::kKindOf<std::remove_const_t<T>>, record, Identify(*record), {});
  }

  template <class T>
  Value(const std::optional<T>& optional) : Value(optional ? Value(*optional) : Value()) {}

  template <detail::ScriptHandleType T>
  Value(const T& handle) {
    if (const auto& target = handle.Target()) Share(T::kValueKind, target, {target.get(), &typeid(T)}, {});
  }

  /// Boxes a copy of a container or of any other record.
  template <class Source, class T = std::remove_cvref_t<Source>>
    requires(std::is_class_v<T> && !std::same_as<T, Value> && !std::same_as<T, std::nullopt_t> &&
             !detail::HasOwnConversion<T>)
  explicit(detail::kKindOf<T> == ValueKind::Record) Value(Source&& record)
      : Value(std::make_shared<T>(std::forward<Source>(record))) {}

  /// A record that the value does not own. It reads as dead once `guard` has expired; without a guard it must last as
  /// long as the process.
  template <class T>
  static Value Borrow(const T& record, Handle guard = {}) {
    Value value;
    value.Share(ValueKind::Record, nullptr, Identify(record), guard);
    return value;
  }

  /// A record inside the object or record that this value names, and valid for as long as that is.
  template <class T>
  Value Part(const T& member) const {
    const Instance instance = Identify(member);
    return Part(instance.address, *instance.type);
  }
  Value Part(const void* address, const std::type_info& type) const;

  Value(const Value& other) : kind_(other.kind_) { IsInPlace() ? void(place_ = other.place_) : CopyFrom(other); }
  Value(Value&& other) noexcept : kind_(other.kind_) { IsInPlace() ? void(place_ = other.place_) : MoveFrom(other); }
  Value& operator=(Value other) noexcept {
    this->~Value();
    return *new (this) Value(std::move(other));
  }
  ~Value() {
    if (!IsInPlace()) Release();
  }

  ValueKind Kind() const { return kind_; }
  bool IsNone() const { return kind_ == ValueKind::None; }
  bool IsNumber() const { return kind_ >= ValueKind::Int32 && kind_ <= ValueKind::Double; }
  bool IsText() const { return kind_ == ValueKind::Text; }
  bool IsArray() const { return kind_ == ValueKind::Array; }
  bool IsObject() const { return kind_ == ValueKind::Object; }  ///< A JSON object, not an engine object.
  /// True for an engine object or borrowed record that has been destroyed.
  bool IsDead() const;

  /// True when the value holds a `T`, which is any type that `As` takes. None and dead objects are not anything.
  template <class T>
  bool Is() const;

  /// The strict cast; throws `InvalidCast`. A bool, number, enumeration, vector or plain record comes only from exactly
  /// its kind. Text, optionals, script handles, `Ref<T>`, `AssetRef<T>`, `T*` and `std::shared_ptr<T>` also come from
  /// none, and from a subclass of `T`. `As<T&>` reaches the object or record itself and throws `NullReference` for
  /// none.
  template <class T>
  T As() const;

  /// `As<T>()` where `Is<T>()`, else the fallback.
  template <class T>
  T AsOr(T fallback = {}) const {
    return Is<T>() ? As<T>() : std::move(fallback);
  }

  JsonArrayPtr AsArray() const;    ///< Strict; null for none.
  JsonObjectPtr AsObject() const;  ///< Strict; null for none.

  /// The held text, container, record, vector or engine object as a `T`, without copying; null when it is none such.
  template <class T>
  T* GetIf() {
    if constexpr (std::is_base_of_v<Object, T>) {
      return Cast<T>(GetObject());
    } else if constexpr (detail::StoredInPlace<T>) {
      static_assert(!std::is_enum_v<T> && (sizeof(T) >= 4 || std::same_as<T, bool>), "Use As<T>() for this type");
      return kind_ == detail::kKindOf<T> ? std::launder(reinterpret_cast<T*>(place_.bytes)) : nullptr;
    } else if constexpr (std::same_as<T, std::string>) {
      return IsText() ? &text_ : nullptr;
    } else {
      return static_cast<T*>(Find(typeid(T)));
    }
  }
  /// What is shared between copies stays writable through a constant value, as through a constant pointer.
  template <class T>
  auto* GetIf() const {
    using Result = std::conditional_t<(detail::kKindOf<T> <= ValueKind::Text), const T, T>;
    return static_cast<Result*>(const_cast<Value*>(this)->GetIf<T>());
  }

  /// `GetIf` for a class of engine objects or records that is known only at run time.
  void* Find(const std::type_info& type) const;

  /// Conversions. None gives 0, false or empty text, a bool counts as 0 or 1, and text is parsed (`FormatError`).
  /// Integers round half to even (`std::overflow_error` outside their range). Other kinds throw `InvalidCast`.
  std::int32_t ToInt() const;
  std::uint32_t ToUInt() const;
  std::int64_t ToInt64() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }
  double ToDouble() const;
  bool ToBool() const;
  /// The ordinary text form of any kind; containers give JSON.
  std::string ToString() const;

  /// The member of a JSON object; none when it is absent or this is no object.
  const Value& operator[](std::string_view key) const;

  /// The address of the engine object or of what is shared; null for the other kinds and for dead objects.
  const void* Identity() const;
  /// The class of the engine object, record or enumeration; `void` for the other kinds and for dead objects.
  const std::type_info& DynamicType() const;
  /// That class's name, or the kind's.
  std::string TypeName() const;

  /// Same kind and same value. Engine objects and the shared kinds are equal only to themselves.
  bool operator==(const Value& other) const;

 private:
  struct EnumType {
    const std::type_info* type;
    const EnumInfo& (*info)();  ///< Null when the enumeration is not described.
  };
  struct Enumerator {
    std::int64_t number;
    const EnumType* type;
  };
  struct InPlace {
    alignas(std::int64_t) std::byte bytes[16];
  };
  struct Instance {
    const void* address;  ///< Of the most derived class.
    const std::type_info* type;
  };
  struct Shared {
    std::shared_ptr<void> pointer;  ///< Owns nothing when the record is borrowed.
    const std::type_info* type;
    Handle guard;
  };

  template <class E>
  static constexpr EnumType kEnumType = [] {
    if constexpr (DescribedEnum<E>) return EnumType{&typeid(E), &EnumInfoOf<E>};
    return EnumType{&typeid(E), nullptr};
  }();

  template <class T>
  static Instance Identify(const T& record) {
    if constexpr (std::is_polymorphic_v<T>) return {dynamic_cast<const void*>(&record), &typeid(record)};
    return {&record, &typeid(T)};
  }

  template <class T>
  void Place(const T& value) {
    static_assert(sizeof(T) <= sizeof(InPlace) && std::is_trivially_copyable_v<T>);
    new (place_.bytes) T(value);
  }
  template <class T>
  const T& Placed() const {
    return *std::launder(reinterpret_cast<const T*>(place_.bytes));
  }

  bool IsInPlace() const { return kind_ < ValueKind::Text; }
  bool IsShared() const { return kind_ > ValueKind::EngineObject; }
  Object* GetObject() const { return kind_ == ValueKind::EngineObject ? object_.Get() : nullptr; }
  Handle GetHandle() const;

  void HoldObject(Handle handle);
  void Share(ValueKind kind, const std::shared_ptr<const void>& owner, Instance instance, Handle guard);
  void CopyFrom(const Value& other);
  void MoveFrom(Value& other) noexcept;
  void Release() noexcept;

  [[noreturn]] void ThrowInvalidCast(const std::type_info& wanted) const;

  union {
    InPlace place_{};
    std::string text_;
    AssetRef<Object> object_;
    Shared shared_;
  };
  ValueKind kind_ = ValueKind::None;
};

/// A list of values. Make one with `NewJsonArray({1, "two"})`.
class JsonArray : public std::vector<Value> {
 public:
  using vector::vector;
};

/// Values by text key, in insertion order. Make one with `NewJsonObject({{"id", 1}, {"name", "two"}})`.
class JsonObject {
 public:
  using Entry = std::pair<std::string, Value>;

  JsonObject();
  JsonObject(std::initializer_list<Entry> entries);
  JsonObject(const JsonObject& other);
  JsonObject(JsonObject&& other) noexcept;
  JsonObject& operator=(JsonObject other) noexcept;
  ~JsonObject();

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  /// Null when the key is absent. Good until the next key is added or removed.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  /// None when the key is absent.
  const Value& Get(std::string_view key) const;

  /// Replaces the value in its place, or appends the key.
  void Set(std::string_view key, Value value);
  bool Remove(std::string_view key);
  void Clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  struct Index;

  void RebuildIndex();

  std::vector<Entry> entries_;
  std::unique_ptr<Index> index_;  ///< Only large objects have one.
};

JsonArrayPtr NewJsonArray(std::initializer_list<Value> elements = {});
JsonObjectPtr NewJsonObject(std::initializer_list<JsonObject::Entry> entries = {});

namespace detail {

/// The class that a `Ref`, `AssetRef`, `std::shared_ptr` or plain pointer names.
template <class Pointer>
using Pointee = std::remove_cvref_t<decltype(*std::declval<Pointer>())>;

}  // namespace detail

template <class T>
bool Value::Is() const {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::same_as<Plain, Value>) {
    return true;
  } else if constexpr (std::is_enum_v<Plain>) {
    return kind_ == ValueKind::Enum && *Placed<Enumerator>().type->type == typeid(Plain);
  } else if constexpr (detail::StoredInPlace<Plain>) {
    return kind_ == detail::kKindOf<Plain>;
  } else if constexpr (std::same_as<Plain, std::string_view>) {
    return IsText();
  } else if constexpr (detail::ScriptHandleType<Plain>) {
    return kind_ == Plain::kValueKind;
  } else if constexpr (detail::kIsInstance<Plain, std::optional>) {
    return Is<typename Plain::value_type>();
  } else if constexpr (detail::kIsInstance<Plain, std::shared_ptr>) {
    // A record that lives inside an object has no owner to share.
    return IsShared() && shared_.guard.id == 0 && Is<detail::Pointee<Plain>>();
  } else if constexpr (detail::WeakOrCountedRef<Plain>) {
    using Target = detail::Pointee<Plain>;
    return (std::is_base_of_v<Tracked, Target> || kind_ == ValueKind::EngineObject) && Is<Target>();
  } else if constexpr (std::is_pointer_v<Plain>) {
    return Is<detail::Pointee<Plain>>();
  } else {
    return GetIf<Plain>() != nullptr;
  }
}

template <class T>
T Value::As() const {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::same_as<Plain, Value>) {
    return *this;
  } else if constexpr (std::is_reference_v<T>) {
    if (auto* held = GetIf<Plain>()) return *held;
    if (IsNone() || IsDead()) ThrowNullReference();
  } else if constexpr (std::is_enum_v<Plain>) {
    if (Is<Plain>()) return static_cast<Plain>(Placed<Enumerator>().number);
  } else if constexpr (detail::kKindOf<Plain> == ValueKind::Int32) {
    if (Is<Plain>()) return static_cast<Plain>(Placed<std::int32_t>());
  } else if constexpr (detail::StoredInPlace<Plain>) {
    if (Is<Plain>()) return Placed<Plain>();
  } else if constexpr (std::same_as<Plain, std::string> || std::same_as<Plain, std::string_view>) {
    if (IsText()) return text_;
    if (IsNone()) return {};
  } else if constexpr (detail::kIsInstance<Plain, std::optional>) {
    return IsNone() ? Plain() : Plain(As<typename Plain::value_type>());
  } else if constexpr (detail::ScriptHandleType<Plain>) {
    if (Is<Plain>()) return Plain(shared_.pointer);
    if (IsNone()) return {};
  } else if constexpr (detail::kIsInstance<Plain, std::shared_ptr>) {
    if (Is<Plain>()) return Plain(shared_.pointer, GetIf<detail::Pointee<Plain>>());
    if (IsNone()) return nullptr;
  } else if constexpr (detail::WeakOrCountedRef<Plain>) {
    if (Is<Plain>()) return Plain(GetIf<detail::Pointee<Plain>>());
    if (IsNone() || IsDead()) return Plain(GetHandle());
  } else if constexpr (std::is_pointer_v<Plain>) {
    if (auto* held = GetIf<detail::Pointee<Plain>>(); held || IsNone() || IsDead()) return held;
  } else {
    if (auto* held = GetIf<Plain>()) return *held;
  }
  ThrowInvalidCast(typeid(Plain));
}

}  // namespace engine
