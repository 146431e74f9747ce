#pragma once

#include "engine/core/types/describe.hpp"
#include "engine/io/data_node.hpp"

namespace engine {

/// Fills described fields from data, in all the spellings of docs/content.md. Absent fields keep their values.
/// An unknown field, class or enumeration member throws a DataError at its place. This base class refuses references.
class DataReader {
 public:
  virtual ~DataReader() = default;

  /// `data` is a map of the object's saved fields.
  void ReadFields(const DataNode& data, Object& object);

  /// Reads anything that can be a saved field: `Read<Color>(node)`, `Read<AssetRef<Texture>>(node)`.
  template <class T>
  T Read(const DataNode& data) {
    T value{};
    ReadInto(data, value);
    return value;
  }

  template <class T>
  void ReadInto(const DataNode& data, T& value) {
    ReadValue(data, *ShapeOf<T>(), &value);
  }

 protected:
  /// The target that `data` names, which must suit `shape`; empty when it is allowed to be missing.
  virtual Handle Resolve(const DataNode& data, const Shape& shape);

 private:
  void ReadValue(const DataNode& data, const Shape& shape, void* field);
  void ReadList(const DataNode& data, const Shape& shape, void* field);
  void ReadKeyedItem(const DataNode& member, const Shape& shape, void* item);
  void ReadPointer(const DataNode& data, const Shape& shape, void* field);
  void ReadRecord(const DataNode& data, const TypeInfo& type, void* record);
  void ReadInOrder(const DataNode& data, const TypeInfo& type, void* record, size_t firstField);
  void ReadMembers(const DataNode& data, const TypeInfo& type, void* record);
};

/// Data as a dynamic value: unquoted scalars that look like booleans or numbers become those.
Value ToValue(const DataNode& data);

}  // namespace engine
