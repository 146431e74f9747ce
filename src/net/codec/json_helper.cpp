/*
 * Walks JSON values recursively to estimate their encoded size, to copy them or to make sure that
 * they can be written as text. The walks start at depth 1 and add one per container level, and
 * CheckDepth stops them at the limit, which is also what ends a cycle. BodyText runs its check
 * before it hands the value to ToJson, and ParseObject is the way back from text.
 */
#include "net/codec/json_helper.hpp"

#include "engine/core/json.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::JsonHelper {
namespace {

// Continuation bytes (10xxxxxx) add nothing, and a lead byte from F0 up starts a character that
// takes two UTF-16 units. Three characters of 1, 3 and 4 bytes give 1 + 1 + 2 = 4.
size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (const unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool IsContainer(const Value& value) { return value.IsObject() || value.IsArray(); }

size_t Guess(const Value& value, int depth);

// For {"id": 5} this is 2 for the key, 8 for the number and 8 for adjust, so 18. A nested
// container gets no adjust here; its own members bring theirs.
size_t Guess(const JsonObject& object, int depth) {
  CheckDepth(depth);
  size_t size = 0;
  for (const auto& [key, member] : object) {
    size += Utf16Length(key) + Guess(member, depth + 1) + (IsContainer(member) ? 0 : adjust);
  }
  return size;
}

size_t Guess(const JsonArray& array, int depth) {
  CheckDepth(depth);
  size_t size = 0;
  for (const Value& element : array) size += Guess(element, depth + 1) + adjust;
  return size;
}

size_t Guess(const Value& value, int depth) {
  if (const auto* object = value.GetIf<JsonObject>()) return Guess(*object, depth);
  if (const auto* array = value.GetIf<JsonArray>()) return Guess(*array, depth);
  return GuessItemSize(value);
}

Value Clone(const Value& value, int depth);

JsonObjectPtr Clone(const JsonObject& object, int depth) {
  CheckDepth(depth);
  auto copy = NewJsonObject();
  for (const auto& [key, member] : object) copy->Set(key, Clone(member, depth + 1));
  return copy;
}

JsonArrayPtr Clone(const JsonArray& array, int depth) {
  CheckDepth(depth);
  auto copy = NewJsonArray();
  for (const Value& element : array) copy->push_back(Clone(element, depth + 1));
  return copy;
}

Value Clone(const Value& value, int depth) {
  if (const auto* object = value.GetIf<JsonObject>()) return Clone(*object, depth);
  if (const auto* array = value.GetIf<JsonArray>()) return Clone(*array, depth);
  return value;
}

void CheckNoScriptTableInside(const Value& value, int depth) {
  CheckNotScriptTable(value);
  // Only containers count toward the limit, so a plain value inside the deepest allowed container
  // still passes.
  if (IsContainer(value)) CheckDepth(depth);
  if (const auto* object = value.GetIf<JsonObject>()) {
    for (const auto& [key, member] : *object) CheckNoScriptTableInside(member, depth + 1);
  } else if (const auto* array = value.GetIf<JsonArray>()) {
    for (const Value& element : *array) CheckNoScriptTableInside(element, depth + 1);
  }
}

}  // namespace

size_t GuessSize(const JsonObject& object) { return Guess(object, 1); }

size_t GuessSize(const JsonArray& array) { return Guess(array, 1); }

// One UTF-16 unit takes at most three bytes in UTF-8, so the text itself is never longer than
// this.
size_t GuessItemSize(const Value& value) { return value.IsText() ? 3 * Utf16Length(value.As<std::string_view>()) : 8; }

JsonObjectPtr DeepClone(const JsonObject& object) { return Clone(object, 1); }

JsonArrayPtr DeepClone(const JsonArray& array) { return Clone(array, 1); }

std::string BodyText(const Value& body) {
  CheckNoScriptTableInside(body, 1);
  // None becomes an empty object, which ParseObject accepts on the other side.
  return body.IsNone() ? "{}" : ToJson(body);
}

JsonObjectPtr ParseObject(std::string_view text) {
  const Value parsed = ParseJson(text);
  // Valid JSON of another kind, such as [1], fails with the same exception type as malformed text,
  // so callers need only one handler.
  if (!parsed.IsObject()) throw JsonError("The text is not a JSON object");
  return parsed.AsObject();
}

void CheckDepth(int depth) {
  if (depth > kMaxJsonDepth) throw ProtocolError("The body nests too deep");
}

void CheckNotScriptTable(const Value& value) {
  if (value.Kind() == ValueKind::ScriptTable) throw ProtocolError("A script table cannot be sent inside a body");
}

}  // namespace quillmoor::wire::JsonHelper
