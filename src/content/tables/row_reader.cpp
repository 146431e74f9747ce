#include "content/tables/row_reader.hpp"

#include "engine/core/format.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/text_util.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {
namespace {

template <class Number>
std::vector<Number> ToNumbers(const std::vector<std::string>& items) {
  std::vector<Number> numbers;
  for (const std::string& item : items) numbers.push_back(item.empty() ? 0 : Parse<Number>(item));
  return numbers;
}

}  // namespace

int RowReader::Int(std::string_view column) const { return CommonExtern::GetInt(row_, column); }

float RowReader::Float(std::string_view column) const { return CommonExtern::GetFloat(row_, column); }

double RowReader::Double(std::string_view column) const { return CommonExtern::GetDouble(row_, column); }

bool RowReader::Bool(std::string_view column) const { return CommonExtern::GetBoolean(row_, column); }

std::string RowReader::Text(std::string_view column) const { return CommonExtern::GetString(row_, column); }

Vector3 RowReader::Scale(std::string_view column) const { return UtilEx::ParseVector3(Text(column), ';'); }

std::vector<std::string> RowReader::Items(std::string_view column, EmptyItems empty) const {
  const std::string cell = Text(column);
  std::vector<std::string> items;
  if (cell.empty()) return items;
  for (const std::string_view item : Split(cell, ';')) {
    if (!item.empty() || empty == EmptyItems::Keep) items.emplace_back(item);
  }
  return items;
}

std::vector<int> RowReader::Ints(std::string_view column, EmptyItems empty) const {
  return ToNumbers<int>(Items(column, empty));
}

std::vector<float> RowReader::Floats(std::string_view column, EmptyItems empty) const {
  return ToNumbers<float>(Items(column, empty));
}

std::vector<Value> RowReader::Array(std::string_view column) const {
  const Value cell = row_[column];
  return cell.Is<ScriptTable>() ? cell.As<ScriptTable>().Elements() : std::vector<Value>();
}

std::int64_t RowReader::EnumValue(std::string_view column, const EnumInfo& enumeration) const {
  const std::string cell = Text(column);
  if (cell.empty()) return 0;
  if (const auto number = TryParse<int>(cell)) return *number;
  if (const auto member = enumeration.Parse(cell)) return *member;
  throw FormatError(Format("\"{0}\" in the column {1} is not a member of {2}", cell, column, enumeration.name));
}

}  // namespace quillmoor
