#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.hpp"

/// Inside a class, lets its description name private members.
#define ENGINE_DESCRIBED(Class) friend void DescribeType(::engine::TypeBuilder<Class>&)

namespace engine {

class EnumInfo;
class Object;
class TypeInfo;
class Value;
template <class T>
class TypeBuilder;

/// How a saved field is laid out in memory. One walker over these shapes serves loading, checking, copying and
/// reference remapping, so describing a field costs its source file almost nothing to compile.
struct Shape {
  enum class Kind {
    Bool,
    Integer,  ///< Of `size` bytes; use `ReadInteger` and `WriteInteger`.
    Enum,     ///< Likewise.
    Float,
    Double,
    Text,       ///< std::string.
    Dynamic,    ///< Value.
    Reference,  ///< Ref<T>, laid out as a `Handle`.
    Asset,      ///< AssetRef<T>, likewise; write either with `WriteHandle`.
    Record,     ///< A described class, by value.
    Pointer,    ///< std::shared_ptr or std::unique_ptr to a described class or one of its subclasses; may be empty.
    List,       ///< std::vector, or std::array (`resize` is null).
    Optional,   ///< std::optional: a list of at most one.
  };

  Kind kind;
  std::size_t size;
  bool isSigned = false;
  const EnumInfo& (*enumInfo)() = nullptr;
  /// The class of a record, pointer or reference, as the type of a pointer to it, because it may be incomplete here.
  const std::type_info* pointerType = nullptr;
  const Shape* element = nullptr;

  /// Lists and optionals: the elements lie side by side, `element->size` bytes apart. `resize` makes them anew.
  std::size_t (*count)(const void* field) = nullptr;
  void (*resize)(void* field, std::size_t count) = nullptr;
  void* (*data)(void* field) = nullptr;

  /// Pointers: the record pointed at, as its most derived class, or nulls.
  struct Pointee {
    void* address;
    const std::type_info* type;
  };
  Pointee (*pointee)(const void* field) = nullptr;
  /// Pointers: takes over `base`, which points to the declared class; null empties the field.
  void (*adopt)(void* field, void* base) = nullptr;

  /// The description of the record's, pointer's or reference's class. Null for a reference to an interface.
  const TypeInfo* Class() const;

  std::int64_t ReadInteger(const void* field) const;
  void WriteInteger(void* field, std::int64_t value) const;
  Handle ReadHandle(const void* field) const;
  void WriteHandle(void* field, Handle handle) const;

  /// Pointers: makes a new `type`, which is the declared class or a subclass, stores it and gives its address.
  void* Emplace(void* field, const TypeInfo& type) const;

  mutable const TypeInfo* cachedClass = nullptr;
};

struct FieldInfo {
  std::string_view name;
  std::ptrdiff_t offset;  ///< From the address of the class whose `TypeInfo` lists the field.
  const Shape* shape;

  void* In(void* record) const { return static_cast<std::byte*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const std::byte*>(record) + offset; }
};

/// A method that `SceneObject::SendMessage` can call by name.
struct MessageInfo {
  std::string_view name;
  void (*deliver)(Object& receiver, void (Object::*method)(), const Value& argument);
  void (Object::*method)();
};

/// What is known at run time about a described class: its name, base, saved fields and messages.
/// Written with `ENGINE_TYPE` or `ENGINE_RECORD` (describe.hpp).
class TypeInfo {
 public:
  /// Null when no such class is described. A nested class is named with a dot: "Room.StatusData".
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  /// Throws `std::logic_error` when the class is not described.
  static const TypeInfo& Of(const std::type_info& type);
  static std::span<const TypeInfo* const> All();

  /// True for this class and its subclasses.
  bool IsA(const TypeInfo& other) const {
    return other.depth_ <= depth_ && other.depth_ < kMaxDepth && ancestors_[other.depth_] == &other;
  }

  const FieldInfo* FindField(std::string_view fieldName) const;
  /// The subclass's method wins over its base's.
  const MessageInfo* FindMessage(std::string_view messageName) const;

  /// Turns the address of an instance of this class into the address of its `ancestor` part.
  void* Upcast(void* instance, const TypeInfo& ancestor) const;

  /// A new engine object of this class, which its caller attaches or holds. Throws when the class is abstract.
  Object& CreateObject() const;

  std::string name;
  const std::type_info* type = nullptr;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;      ///< Those of the bases first.
  std::vector<MessageInfo> messages;  ///< Likewise.

  void* (*create)() = nullptr;  ///< Null for an abstract class, or one with no public default constructor.
  void (*destroy)(void* instance) = nullptr;  ///< For records; engine objects go through `Destroy`.

  /// A short form in content ("#FF8000" for a colour). Gives false to have the data read field by field, and throws
  /// `std::invalid_argument` to refuse it.
  bool (*read)(void* instance, const Value& data) = nullptr;

  /// True when copying the bytes copies the record.
  bool isPlain = false;
  /// Components: one bit for each per-frame hook that the class overrides.
  unsigned hooks = 0;

 private:
  friend class TypeRegistry;
  static constexpr int kMaxDepth = 16;

  int depth_ = 0;
  const TypeInfo* ancestors_[kMaxDepth] = {};
  std::ptrdiff_t baseOffset_ = 0;
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& type = TypeInfo::Of(typeid(T));
  return type;
}

/// Hears of each reference among the saved fields that a walk passes, and may rewrite it through `shape`.
class ReferenceVisitor {
 public:
  virtual void Visit(const Shape& shape, void* field) = 0;

 protected:
  ~ReferenceVisitor() = default;
};

/// Deep-copies the saved fields between two instances of `type`. `visitor` hears of each reference in the copy.
void CopyFields(const TypeInfo& type, const void* from, void* to, ReferenceVisitor* visitor = nullptr);
/// The same for two engine objects, over the fields of the classes that they have in common.
void CopyFields(const Object& from, Object& to, ReferenceVisitor* visitor = nullptr);

void VisitReferences(const TypeInfo& type, void* instance, ReferenceVisitor& visitor);
void VisitReferences(Object& object, ReferenceVisitor& visitor);

}  // namespace engine
