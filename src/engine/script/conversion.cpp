/*
 * Holds the type-independent half of the `ScriptType` conversions. The `Fit` functions rate a
 * value without converting it, so that overloads can be compared. The `FromScript` functions then
 * convert, and report a wrong kind through `ThrowWrongKind`. Nil becomes empty text, bytes or
 * lists, but is refused as a number.
 */
#include "engine/script/conversion.hpp"

#include <cmath>

#include "engine/core/format.hpp"
#include "engine/script/script_table.hpp"

namespace engine::detail {
namespace {

bool IsNumeric(const Value& value) { return value.IsNumber() || value.Kind() == ValueKind::Enum; }

// Infinity counts as whole and NaN does not, as NaN never equals itself.
bool IsWhole(const Value& value) { return std::trunc(value.ToDouble()) == value.ToDouble(); }

}  // namespace

std::string ScriptTypeName(const Value& value) {
  // Enumerations have no case in the switch below, so this test must come first.
  if (IsNumeric(value)) return "number";
  switch (value.Kind()) {
    case ValueKind::None: return "nil";
    case ValueKind::Bool: return "boolean";
    case ValueKind::Text: return "string";
    case ValueKind::Array: return "JsonArray";
    case ValueKind::Object: return "JsonObject";
    case ValueKind::ScriptTable: return "table";
    case ValueKind::ScriptFunction: return "function";
    default: return value.TypeName();
  }
}

void ThrowWrongKind(const Value& value, std::string_view wanted) {
  throw InvalidCast(Format("{0} expected, got {1}", wanted, ScriptTypeName(value)));
}

ScriptFit FitInteger(const Value& value) {
  // With the rating for reals this picks between overloads: 3 is Exact for an integer and Close
  // for a real, while 2.5 is Loose for an integer and Exact for a real.
  return !IsNumeric(value) ? ScriptFit::None : IsWhole(value) ? ScriptFit::Exact : ScriptFit::Loose;
}

ScriptFit FitReal(const Value& value) {
  return !IsNumeric(value) ? ScriptFit::None : IsWhole(value) ? ScriptFit::Close : ScriptFit::Exact;
}

ScriptFit FitText(const Value& value) {
  return value.IsText() ? ScriptFit::Exact : value.IsNone() ? ScriptFit::Loose : ScriptFit::None;
}

ScriptFit FitTable(const Value& value) {
  // Lists and maps share this rating, so a JSON array and a JSON object rate alike; the conversion
  // refuses the one that does not suit.
  if (value.Is<ScriptTable>()) return ScriptFit::Close;
  return value.IsNone() || value.IsArray() || value.IsObject() ? ScriptFit::Loose : ScriptFit::None;
}

ScriptFit FitClass(const Value& value, const std::type_info& type, bool matches, bool nullable) {
  // A destroyed object suits only parameters that may be null.
  if (!matches) return nullable && (value.IsNone() || value.IsDead()) ? ScriptFit::Loose : ScriptFit::None;
  return value.DynamicType() == type || value.DynamicType() == typeid(void) ? ScriptFit::Exact : ScriptFit::Close;
}

double NumberFromScript(const Value& value) {
  if (const double* number = value.GetIf<double>()) return *number;
  if (!IsNumeric(value)) ThrowWrongKind(value, "number");
  return value.ToDouble();
}

std::int64_t IntegerFromScript(const Value& value, double least, double most) {
  const double number = NumberFromScript(value);
  // Values that truncate into the range pass: for 0 to 255, both -0.5 and 255.9 do, but 256 does
  // not. NaN fails every comparison and so throws. The last test is needed because the largest
  // 64-bit integer rounds up to 2^63 as a double, which the cast could not hold.
  if (!(number - least > -1 && number - most < 1 && number < 0x1p63)) {
    throw std::overflow_error(Format("{0} is out of the integer's range", number));
  }
  return static_cast<std::int64_t>(number);
}

const std::string& TextFromScript(const Value& value) {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string empty;
  if (const std::string* text = value.GetIf<std::string>()) return *text;
  if (!value.IsNone()) ThrowWrongKind(value, "string");
  return empty;
}

Bytes BytesFromScript(const Value& value) {
  if (const Bytes* bytes = value.GetIf<Bytes>()) return *bytes;
  const std::string& text = TextFromScript(value);
  return Bytes(text.begin(), text.end());
}

std::vector<Value> ElementsFromScript(const Value& value) {
  if (value.Is<ScriptTable>()) return value.As<ScriptTable>().Elements();
  if (const auto* array = value.GetIf<JsonArray>()) return *array;
  if (const auto* table = value.GetIf<TableContents>()) return table->elements;
  if (!value.IsNone()) ThrowWrongKind(value, "table");
  return {};
}

std::vector<std::pair<Value, Value>> EntriesFromScript(const Value& value) {
  if (value.Is<ScriptTable>()) return value.As<ScriptTable>().Entries();
  if (const auto* object = value.GetIf<JsonObject>()) return {object->begin(), object->end()};
  if (const auto* table = value.GetIf<TableContents>()) return table->entries;
  if (!value.IsNone()) ThrowWrongKind(value, "table");
  return {};
}

}  // namespace engine::detail
