/*
 * Fills C++ fields from parsed data, guided by the shapes that describe them. ReadFields hands an
 * object to ReadMembers, which matches keys to fields and passes each to ReadValue. That switches
 * on the kind of the field, and records, pointers, lists and optionals lead back into it for their
 * parts. Fields that the data does not mention keep the values they had. Bad data throws through
 * Fail on the offending node, possibly after some fields have been written.
 */
#include "engine/assets/data_reader.hpp"

#include "engine/core/format.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

/// Reads nest through records and, by references, through other assets; hostile data must not exhaust the stack.
class NestingGuard {
 public:
  explicit NestingGuard(const DataNode& data) {
    // Must throw before the increment: a destructor does not run for an object whose constructor
    // threw, so the count would stay too high.
    if (depth_ >= kLimit) data.Fail("records and references are nested too deeply");
    ++depth_;
  }
  ~NestingGuard() { --depth_; }

 private:
  static constexpr int kLimit = 400;
  // Shared by all readers, so that a chain of references through several assets counts as one
  // depth. It is a plain counter, so reads must not run on two threads at once.
  static inline int depth_ = 0;
};

template <class Rows>
std::string NamesOf(const Rows& rows) {
  std::string names;
  for (const auto& row : rows) names.append(names.empty() ? "" : ", ").append(row.name);
  return names.empty() ? "none" : names;
}

const TypeInfo& ClassOf(const Shape& shape, const DataNode& data) {
  const TypeInfo* type = shape.Class();
  if (!type) data.Fail("the class of this field has no description");
  return *type;
}

const TypeInfo* FindSubclass(std::string_view name, const TypeInfo& base) {
  // Whatever follows '#' is ignored, so the keys "Box#1" and "Box#2" of one map can both name the
  // class Box.
  const TypeInfo* type = TypeInfo::Find(name.substr(0, name.find('#')));
  return type && type->IsA(base) ? type : nullptr;
}

void* NewPointee(const DataNode& data, const Shape& shape, void* field, const TypeInfo& type) {
  // A class without `create` cannot be made itself, so the data has to name a subclass.
  if (!type.create) data.Fail(Format("expected the name of a kind of {0}, as in 'ClassName: {{fields}}'", type.name));
  return shape.Emplace(field, type);
}

int64_t ReadEnum(const DataNode& data, const EnumInfo& info) {
  // A list combines flags: members worth 1 and 4 give 5, and an empty list gives 0.
  if (data.IsList()) {
    int64_t flags = 0;
    for (const DataNode& item : data.Items()) flags |= ReadEnum(item, info);
    return flags;
  }
  if (const auto value = info.Parse(data.AsText())) return *value;
  // Names are tried first; a plain number is taken as it is, even if no member has that value.
  if (const auto number = data.TryInt64()) return *number;
  data.Fail(Format("{0} has no member '{1}' (it has: {2})", info.name, data.AsText(), NamesOf(info.members)));
}

void WriteWhole(const DataNode& data, const Shape& shape, void* field, int64_t value) {
  shape.WriteInteger(field, value);
  // Reading the field back reveals a value that was cut to fit: 300 in an unsigned byte comes back
  // as 44. The sign needs its own test, since -1 in an unsigned 64-bit field can come back as -1.
  if (shape.ReadInteger(field) != value || (value < 0 && !shape.isSigned)) {
    data.Fail(Format("{0} is out of range", value));
  }
}

bool ReadShortForm(const DataNode& data, const TypeInfo& type, void* record) {
  try {
    // False means that the class has no short form or does not accept this one, and the caller
    // goes on to the other spellings.
    return type.read && type.read(record, ToValue(data));
  } catch (const std::exception& error) {
    // Fails through the node, so that an error from the class's own parser also tells where the
    // data stands.
    data.Fail(error.what());
  }
}

Value ScalarToValue(const DataNode& data) {
  const std::string& text = data.AsText();
  // Quotes keep text as text: a quoted "5" or "true" is not converted.
  if (data.IsQuoted()) return text;
  if (text == "true" || text == "false") return text == "true";
  // Whole numbers are tried before fractions, because 5 would parse as a double too. 5 becomes an
  // int, while 3000000000 does not fit one and is passed on as 64 bits.
  if (const auto whole = data.TryInt64()) return std::in_range<int>(*whole) ? Value(static_cast<int>(*whole)) : *whole;
  if (const auto number = data.TryDouble()) return *number;
  return text;
}

}  // namespace

Value ToValue(const DataNode& data) {
  if (data.IsNone()) return {};
  if (data.IsScalar()) return ScalarToValue(data);
  if (data.IsList()) {
    const JsonArrayPtr array = NewJsonArray();
    for (const DataNode& item : data.Items()) array->push_back(ToValue(item));
    return array;
  }
  const JsonObjectPtr object = NewJsonObject();
  for (const DataNode& member : data.Members()) object->Set(member.Key(), ToValue(member));
  return object;
}

// Without an override, a reference that is not empty is an error.
Handle DataReader::Resolve(const DataNode& data, const Shape&) { data.Fail("a reference cannot be used here"); }

void DataReader::ReadFields(const DataNode& data, Object& object) {
  // The cast to void* yields the start of the complete object, which can differ from the address
  // of its Object base.
  ReadMembers(data, object.GetType(), dynamic_cast<void*>(&object));
}

void DataReader::ReadValue(const DataNode& data, const Shape& shape, void* field) {
  const NestingGuard guard(data);
  switch (shape.kind) {
    using enum Shape::Kind;
    case Bool: *static_cast<bool*>(field) = data.AsBool(); break;
    case Integer: WriteWhole(data, shape, field, data.AsInt64()); break;
    case Enum: WriteWhole(data, shape, field, ReadEnum(data, shape.enumInfo())); break;
    case Float: *static_cast<float*>(field) = data.AsFloat(); break;
    case Double: *static_cast<double*>(field) = data.AsDouble(); break;
    case Text: *static_cast<std::string*>(field) = data.IsNone() ? "" : data.AsText(); break;
    case Dynamic: *static_cast<Value*>(field) = ToValue(data); break;
    case Reference:
    // An empty reference clears the field without asking Resolve.
    case Asset: shape.WriteHandle(field, data.IsNone() ? Handle() : Resolve(data, shape)); break;
    case Record: ReadRecord(data, ClassOf(shape, data), field); break;
    case Pointer: ReadPointer(data, shape, field); break;
    case List: ReadList(data, shape, field); break;
    case Optional:
      // The resize comes first, because it creates the value that is then read into, or removes
      // the old one.
      shape.resize(field, data.IsNone() ? 0 : 1);
      if (!data.IsNone()) ReadValue(data, *shape.element, shape.data(field));
      break;
  }
}

void DataReader::ReadList(const DataNode& data, const Shape& shape, void* field) {
  const Shape& element = *shape.element;
  // A map for a list of records or pointers is read as one item per member.
  const bool keyed = data.IsMap() && (element.kind == Shape::Kind::Record || element.kind == Shape::Kind::Pointer);
  // For other lists a lone scalar or map counts as a single item, so "tags: red" means the same as
  // "tags: [red]".
  const bool single = !keyed && (data.IsScalar() || data.IsMap());
  const auto items = keyed ? data.Members() : single ? std::span(&data, 1) : data.Items();

  // Without `resize` the list has a fixed length: too many items are an error, and too few leave
  // the remaining places untouched.
  if (shape.resize) {
    shape.resize(field, items.size());
  } else if (items.size() > shape.count(field)) {
    data.Fail(Format("expected at most {0} items", shape.count(field)));
  }
  // Fetched after the resize, which may move the storage.
  auto* place = static_cast<std::byte*>(shape.data(field));
  for (const DataNode& item : items) {
    keyed ? ReadKeyedItem(item, element, place) : ReadValue(item, element, place);
    place += element.size;
  }
}

/// One member of a list that is written as a map: the key is the item's class, or else its first field.
void DataReader::ReadKeyedItem(const DataNode& member, const Shape& shape, void* item) {
  const TypeInfo& type = ClassOf(shape, member);
  if (shape.kind == Shape::Kind::Pointer) {
    // A key that names a subclass decides what to create, and the member's value holds its fields.
    // Any other key falls through to an item of the declared class.
    if (const TypeInfo* subclass = FindSubclass(member.Key(), type)) {
      return ReadRecord(member, *subclass, NewPointee(member, shape, item, *subclass));
    }
    item = NewPointee(member, shape, item, type);
  }
  if (type.fields.empty()) member.Fail(Format("'{0}' is no kind of {1}", member.Key(), type.name));

  DataNode key = DataNode::Scalar(member.Key());
  // Gives the made-up key node the member's position, so that an error about the key points to the
  // right place.
  key.SetPlace(member);
  ReadValue(key, *type.fields[0].shape, type.fields[0].In(item));

  // With two fields the value belongs wholly to the second: for fields `name` and `value`, "speed:
  // 3" sets them to speed and 3. If the value is a map that itself has the key `value`, it is read
  // as named members instead.
  if (type.fields.size() == 2 && !member.IsNone() && !member.Find(type.fields[1].name)) {
    ReadValue(member, *type.fields[1].shape, type.fields[1].In(item));
  } else if (member.IsMap()) {
    ReadMembers(member, type, item);
  } else {
    // Starts at field 1, since the key has already filled field 0.
    ReadInOrder(member, type, item, 1);
  }
}

// Tries the spellings from the most specific: nothing gives null, a lone class name gives that
// class with default fields, and a map with one key that names a class gives that class with the
// fields below it. What remains is read as the declared class.
void DataReader::ReadPointer(const DataNode& data, const Shape& shape, void* field) {
  if (data.IsNone()) return shape.adopt(field, nullptr);

  const TypeInfo& declared = ClassOf(shape, data);
  if (const TypeInfo* subclass = data.IsScalar() ? FindSubclass(data.AsText(), declared) : nullptr) {
    NewPointee(data, shape, field, *subclass);
    return;
  }
  if (data.IsMap() && data.Members().size() == 1) {
    const DataNode& only = data.Members().front();
    if (const TypeInfo* subclass = FindSubclass(only.Key(), declared)) {
      return ReadRecord(only, *subclass, NewPointee(only, shape, field, *subclass));
    }
    // Caught here so that the message can mention both readings of the key; ReadMembers would
    // complain only of a missing field.
    if (!declared.FindField(only.Key())) {
      only.Fail(Format("'{0}' is neither a kind nor a field of {1}", only.Key(), declared.name));
    }
  }
  ReadRecord(data, declared, NewPointee(data, shape, field, declared));
}

void DataReader::ReadRecord(const DataNode& data, const TypeInfo& type, void* record) {
  // No data leaves the record as it is. The class's own short form goes before the general rules,
  // so it may also claim lists and maps.
  if (data.IsNone() || ReadShortForm(data, type, record)) return;
  if (data.IsMap()) return ReadMembers(data, type, record);

  // A record around one list is written as that list.
  if (type.fields.size() == 1 && type.fields[0].shape->kind == Shape::Kind::List) {
    return ReadValue(data, *type.fields[0].shape, type.fields[0].In(record));
  }
  // "5" for a vector would more likely be a slip than mean (5, 0, 0).
  if (data.IsScalar() && type.fields.size() > 1 && type.fields[0].shape->kind == Shape::Kind::Float) {
    data.Fail(Format("expected the fields of {0}: {1}", type.name, NamesOf(type.fields)));
  }
  ReadInOrder(data, type, record, 0);
}

// Assigns values by position from `firstField` on. For fields x, y and z, [1, 2] sets x and y and
// leaves z alone; starting at field 1, two values are the most that fit.
void DataReader::ReadInOrder(const DataNode& data, const TypeInfo& type, void* record, size_t firstField) {
  const auto items = data.IsScalar() ? std::span(&data, 1) : data.Items();
  if (firstField + items.size() > type.fields.size()) {
    data.Fail(Format("too many values for {0} (its fields: {1})", type.name, NamesOf(type.fields)));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const FieldInfo& field = type.fields[firstField + i];
    ReadValue(items[i], *field.shape, field.In(record));
  }
}

void DataReader::ReadMembers(const DataNode& data, const TypeInfo& type, void* record) {
  for (const DataNode& member : data.Members()) {
    const FieldInfo* field = type.FindField(member.Key());
    // An unknown key is an error rather than being skipped, so that a misspelt field does not
    // quietly keep its default.
    if (!field) {
      member.Fail(Format("{0} has no field '{1}' (it has: {2})", type.name, member.Key(), NamesOf(type.fields)));
    }
    ReadValue(member, *field->shape, field->In(record));
  }
}

}  // namespace engine
