/*
 * Lets scripts read and write fields of described types by following the Shape of each field at
 * run time. A getter or setter is a ScriptCallable that carries a FieldAccess; it finds the
 * instance in its first argument, then the field inside it, and passes both to ReadField or
 * WriteField. These two copy simple types whole and recurse through optionals and lists.
 * ScriptsCanReach tells beforehand which shapes are fit for this.
 */
#include "engine/script/private/described_field.hpp"

#include <cmath>

#include "engine/core/math/color.hpp"
#include "engine/core/math/quaternion.hpp"

namespace engine {
namespace {

using Kind = Shape::Kind;

/// A type that is copied in and out whole.
struct Copied {
  const std::type_info& type;
  Value (*read)(const void* field);
  void (*write)(void* field, const Value& value);
};

// There is one constant for each type, so CopiedAs can return its address and the caller need not
// own anything.
template <class T>
constexpr Copied kCopied{typeid(T), [](const void* field) { return ToScript(*static_cast<const T*>(field)); },
                         [](void* field, const Value& value) { *static_cast<T*>(field) = FromScript<T>(value); }};

// Null means that the shape has to be handled by its kind. Records match by exact type, which is
// how the vector, quaternion and colour types get copied while other records do not.
const Copied* CopiedAs(const Shape& shape) {
  switch (shape.kind) {
    case Kind::Bool: return &kCopied<bool>;
    case Kind::Float: return &kCopied<float>;
    case Kind::Double: return &kCopied<double>;
    case Kind::Text: return &kCopied<std::string>;
    case Kind::Dynamic: return &kCopied<Value>;
    case Kind::Record:
      for (const Copied* vector :
           {&kCopied<Vector2>, &kCopied<Vector3>, &kCopied<Vector4>, &kCopied<Quaternion>, &kCopied<Color>}) {
        if (shape.Class() && vector->type == *shape.Class()->type) return vector;
      }
      return nullptr;
    default: return nullptr;
  }
}

// Elements lie element->size bytes apart: with a size of 12, index 2 starts 24 bytes in.
void* ElementOf(const Shape& list, void* field, std::size_t index) {
  return static_cast<std::byte*>(list.data(field)) + index * list.element->size;
}

// The owner goes down the recursion unchanged, because a record found at any level is expressed as
// a part of it.
Value ReadField(const Shape& shape, void* field, const Value& owner) {
  if (const Copied* copied = CopiedAs(shape)) return copied->read(field);
  switch (shape.kind) {
    case Kind::Reference:
    case Kind::Asset: return Ref<Object>(shape.ReadHandle(field));
    case Kind::Record: return owner.Part(field, *shape.Class()->type);
    case Kind::Optional: return shape.count(field) == 0 ? Value() : ReadField(*shape.element, shape.data(field), owner);
    case Kind::List: {
      TableContents table;
      for (std::size_t i = 0; i < shape.count(field); ++i) {
        table.elements.push_back(ReadField(*shape.element, ElementOf(shape, field, i), owner));
      }
      return Value(std::move(table));
    }
    default: return shape.ReadInteger(field);
  }
}

// Throws for a value that holds no instance of the type, so callers may use the result without a
// null test.
void* InstanceOf(const TypeInfo& type, const Value& value) {
  void* instance = value.Find(*type.type);
  if (!instance) detail::ThrowWrongKind(value, type.name);
  return instance;
}

void WriteField(const Shape& shape, void* field, const Value& value);

// Serves lists and optionals alike. A shape without resize has a fixed length and accepts only
// exactly as many elements as it holds.
void WriteElements(const Shape& shape, void* field, const std::vector<Value>& elements) {
  if (shape.resize) shape.resize(field, elements.size());
  if (shape.count(field) != elements.size()) throw InvalidCast("the list has a fixed length");
  for (std::size_t i = 0; i < elements.size(); ++i) WriteField(*shape.element, ElementOf(shape, field, i), elements[i]);
}

void WriteField(const Shape& shape, void* field, const Value& value) {
  if (const Copied* copied = CopiedAs(shape)) return copied->write(field, value);
  switch (shape.kind) {
    case Kind::Reference:
    case Kind::Asset: {
      const auto target = value.As<Ref<Object>>();
      // An empty reference skips the type check, and a shape without a class accepts any object.
      if (target && shape.Class()) InstanceOf(*shape.Class(), value);
      return shape.WriteHandle(field, target.GetHandle());
    }
    case Kind::Record:
      // When the value already refers to this very field, copying it onto itself is skipped.
      if (void* source = InstanceOf(*shape.Class(), value); source != field) CopyFields(*shape.Class(), source, field);
      return;
    // An optional is written as a list of no elements for None and of one element otherwise.
    case Kind::Optional: return WriteElements(shape, field, value.IsNone() ? std::vector<Value>() : std::vector{value});
    case Kind::List: return WriteElements(shape, field, detail::ElementsFromScript(value));
    default:
      // One byte gives a span of 128 if signed, so -128 to 127 is accepted, and a span of 256 if
      // unsigned, so 0 to 255.
      const double span = std::ldexp(1.0, static_cast<int>(shape.size) * 8 - shape.isSigned);
      return shape.WriteInteger(field, detail::IntegerFromScript(value, shape.isSigned ? -span : 0, span - 1));
  }
}

// Holds bare pointers, so both descriptions must outlive every callable made from them.
struct FieldAccess {
  const TypeInfo* owner;
  const FieldInfo* field;

  void* In(const Value& instance) const { return field->In(InstanceOf(*owner, instance)); }
};

}  // namespace

// An element record is refused unless it is copied whole, since ReadField would otherwise hand out
// a part that lies in the list's own storage. A list of Vector3 passes, as does a list of such
// lists; a list of other records does not.
bool ScriptsCanReach(const Shape& shape) {
  if (shape.kind == Kind::List || shape.kind == Kind::Optional) {
    return shape.element->kind == Kind::Record ? CopiedAs(*shape.element) != nullptr : ScriptsCanReach(*shape.element);
  }
  return shape.kind != Kind::Pointer && (shape.kind != Kind::Record || shape.Class());
}

ScriptCallable DescribedFieldGetter(const TypeInfo& owner, const FieldInfo& field) {
  const auto read = [](const ScriptCallable& callable, ScriptArguments args) {
    const auto access = callable.Get<FieldAccess>();
    return ReadField(*access.field->shape, access.In(*args[0]), *args[0]);
  };
  return {FieldAccess{&owner, &field}, read, detail::kParameters<Value>, true};
}

// The first argument is the instance and the second the new value. The result is empty, as a
// setter has nothing to return.
ScriptCallable DescribedFieldSetter(const TypeInfo& owner, const FieldInfo& field) {
  const auto write = [](const ScriptCallable& callable, ScriptArguments args) {
    const auto access = callable.Get<FieldAccess>();
    WriteField(*access.field->shape, access.In(*args[0]), *args[1]);
    return Value();
  };
  return {FieldAccess{&owner, &field}, write, detail::kParameters<Value, Value>, false};
}

}  // namespace engine
