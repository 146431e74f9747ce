/*
 * Walks the saved fields of described classes to deep-copy them or to report their references.
 * Both walks go through a class's field list, switch on each field's shape and return to the class
 * level for records and pointees, so nested data is followed to its end. Plain classes cut the
 * walk short: they are copied as bytes and hold no reference to visit.
 */
#include <cstring>

#include "engine/core/object.hpp"
#include "engine/core/types/type.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

const TypeInfo& RecordClass(const Shape& shape) {
  // `Class()` fills `cachedClass` as it succeeds. `Of` is reached only after a failed lookup, to
  // throw the error that names the class.
  return shape.cachedClass || shape.Class() ? *shape.cachedClass : TypeInfo::Of(*shape.pointerType);
}

std::byte* Elements(const Shape& shape, const void* field) {
  return static_cast<std::byte*>(shape.data(const_cast<void*>(field)));
}

void CopyField(const Shape& shape, const void* from, void* to, ReferenceVisitor* visitor) {
  using enum Shape::Kind;
  switch (shape.kind) {
    case Bool: *static_cast<bool*>(to) = *static_cast<const bool*>(from); break;
    case Float: *static_cast<float*>(to) = *static_cast<const float*>(from); break;
    case Integer:
    case Enum:
    case Double: std::memcpy(to, from, shape.size); break;
    case Text: *static_cast<std::string*>(to) = *static_cast<const std::string*>(from); break;
    case Dynamic: *static_cast<Value*>(to) = *static_cast<const Value*>(from); break;
    case Reference:
    case Asset:
      // Goes through the shape so that the holds on assets stay right. The visitor comes
      // afterwards, since it may rewrite the copied handle.
      shape.WriteHandle(to, shape.ReadHandle(from));
      if (visitor) visitor->Visit(shape, to);
      break;
    case Record:
      if (const TypeInfo& type = RecordClass(shape); type.isPlain) {
        std::memcpy(to, from, shape.size);
      } else {
        CopyFields(type, from, to, visitor);
      }
      break;
    case Pointer:
      if (const Shape::Pointee source = shape.pointee(from); source.address) {
        // The pointee's actual class decides what is made, so a subclass behind a base pointer is
        // copied with all its saved fields.
        const TypeInfo& type = TypeInfo::Of(*source.type);
        CopyFields(type, source.address, shape.Emplace(to, type), visitor);
      } else {
        shape.adopt(to, nullptr);
      }
      break;
    case List:
    case Optional: {
      const std::size_t count = shape.count(from), stride = shape.element->size;
      // A null `resize` means a fixed array, whose length already matches. An empty source must
      // still clear a filled target; when both are empty there is nothing to do.
      if (shape.resize && (count > 0 || shape.count(to) > 0)) shape.resize(to, count);
      const std::byte* source = Elements(shape, from);
      // Fetched after `resize`, which can move the elements.
      std::byte* target = Elements(shape, to);
      for (std::size_t i = 0; i < count; ++i)
        CopyField(*shape.element, source + i * stride, target + i * stride, visitor);
      break;
    }
  }
}

void VisitField(const Shape& shape, void* field, ReferenceVisitor& visitor) {
  using enum Shape::Kind;
  if (shape.kind == Reference || shape.kind == Asset) {
    visitor.Visit(shape, field);
  } else if (shape.kind == Record) {
    VisitReferences(RecordClass(shape), field, visitor);
  } else if (shape.kind == Pointer) {
    const Shape::Pointee record = shape.pointee(field);
    if (record.address) VisitReferences(TypeInfo::Of(*record.type), record.address, visitor);
  } else if (shape.element) {
    for (std::size_t i = 0; i < shape.count(field); ++i) {
      VisitField(*shape.element, Elements(shape, field) + i * shape.element->size, visitor);
    }
  }
}

}  // namespace

void CopyFields(const TypeInfo& type, const void* from, void* to, ReferenceVisitor* visitor) {
  // Copying onto itself would destroy source data, as lists and pointees in the target are made
  // anew.
  if (from == to) return;
  for (const FieldInfo& field : type.fields) CopyField(*field.shape, field.In(from), field.In(to), visitor);
}

void CopyFields(const Object& from, Object& to, ReferenceVisitor* visitor) {
  // Climbs from the source's class to the first one that the target shares. Two sibling classes
  // meet at their common base, and only the fields known there are copied.
  const TypeInfo* common = &from.GetType();
  while (!to.GetType().IsA(*common)) common = common->base;
  // Casting to `void*` gives the address of the most derived object, which is where `Upcast`
  // starts counting.
  CopyFields(*common, from.GetType().Upcast(const_cast<void*>(dynamic_cast<const void*>(&from)), *common),
             to.GetType().Upcast(dynamic_cast<void*>(&to), *common), visitor);
}

void VisitReferences(const TypeInfo& type, void* instance, ReferenceVisitor& visitor) {
  if (type.isPlain) return;
  for (const FieldInfo& field : type.fields) VisitField(*field.shape, field.In(instance), visitor);
}

void VisitReferences(Object& object, ReferenceVisitor& visitor) {
  VisitReferences(object.GetType(), dynamic_cast<void*>(&object), visitor);
}

}  // namespace engine
