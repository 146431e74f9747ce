#pragma once

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

/// Everything here throws `ProtocolError` for containers that nest deeper than JSON text may, as a cycle does.
namespace quillmoor::wire::JsonHelper {

inline constexpr size_t adjust = 8;

/// A generous estimate of the encoded size, in bytes.
size_t GuessSize(const JsonObject& object);
size_t GuessSize(const JsonArray& array);
size_t GuessItemSize(const Value& value);

/// Copies the nested objects and arrays too; other values are shared.
JsonObjectPtr DeepClone(const JsonObject& object);
JsonArrayPtr DeepClone(const JsonArray& array);

/// A body as JSON text. Throws `ProtocolError` when it holds a script table, which only scripts can convert.
std::string BodyText(const Value& body);
/// Throws `JsonError` unless the text is a JSON object.
JsonObjectPtr ParseObject(std::string_view text);

void CheckDepth(int depth);
void CheckNotScriptTable(const Value& value);

}  // namespace quillmoor::wire::JsonHelper
