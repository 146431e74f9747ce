#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A column and the field that it fills, for the rows that are too wide to read line by line.
template <class Row, class T>
struct Column {
  std::string_view name;
  T Row::* field;
};

/// Reads the columns of one table row. An absent column gives the neutral value; one that does not convert throws.
/// In a list cell ';' separates the items and '~' the parts of an item. An empty cell is an empty list.
class RowReader {
 public:
  enum class EmptyItems { Keep, Drop };

  explicit RowReader(const ScriptTable& row) : row_(row) {}

  int Int(std::string_view column) const;
  float Float(std::string_view column) const;
  double Double(std::string_view column) const;
  bool Bool(std::string_view column) const;
  /// An integer column that is true when not 0.
  bool Flag(std::string_view column) const { return Int(column) != 0; }
  std::string Text(std::string_view column) const;
  /// "a" is (a, a, a), "a;b" is (a, b, 1), and an empty cell is zero.
  Vector3 Scale(std::string_view column) const;

  /// A member's name or number; an empty cell gives the value 0.
  template <class E>
  E Enum(std::string_view column) const {
    return static_cast<E>(EnumValue(column, EnumInfoOf<E>()));
  }

  std::vector<std::string> Items(std::string_view column, EmptyItems empty) const;
  /// A kept empty item reads as 0, so that the others stay at their positions.
  std::vector<int> Ints(std::string_view column, EmptyItems empty = EmptyItems::Keep) const;
  std::vector<float> Floats(std::string_view column, EmptyItems empty = EmptyItems::Keep) const;

  /// The elements of a column that the scripts have turned into an array; none for anything else.
  std::vector<Value> Array(std::string_view column) const;

 private:
  std::int64_t EnumValue(std::string_view column, const EnumInfo& enumeration) const;

  const ScriptTable& row_;
};

}  // namespace quillmoor
