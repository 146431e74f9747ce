/*
 * Looks up message descriptions parsed from JSON, and maps the names of field types to the wire
 * types that carry them.
 */
#include "net/codec/descriptions.hpp"

#include <algorithm>
#include <array>

namespace quillmoor::wire {

bool Util::isSimpleType(std::string_view type) {
  static constexpr std::array types{"uInt32", "sInt32", "int32", "uInt64", "sInt64", "float", "double"};
  return std::ranges::any_of(types, [type](std::string_view simple) { return simple == type; });
}

WireType Util::containType(std::string_view type) {
  if (type == "uInt32" || type == "sInt32" || type == "int32") return WireType::Varint;
  if (type == "double") return WireType::Fixed64;
  return type == "float" ? WireType::Fixed32 : WireType::Sized;
}

void Util::Reverse(std::span<uint8_t> bytes) { std::ranges::reverse(bytes); }

std::optional<FieldDescription> FieldDescription::From(const Value& entry) {
  const Value& option = entry["option"];
  const Value& type = entry["type"];
  const Value& tag = entry["tag"];
  // An entry that lacks one of the three, or holds it in another type, gives nullopt rather than
  // an error.
  if (!option.IsText() || !type.IsText() || !tag.IsNumber()) return std::nullopt;
  return FieldDescription{option.As<std::string_view>(), type.As<std::string_view>(), tag.ToUInt()};
}

Descriptions::Descriptions(const JsonObject& parsed) {
  constexpr std::string_view kSharedPrefix = "message ";
  for (const auto& [key, description] : parsed) {
    std::string_view name = key;
    // "message Item" is stored as "Item", while "messageBox" has no space after the word and keeps
    // its whole name.
    if (name.starts_with(kSharedPrefix)) name.remove_prefix(kSharedPrefix.size());
    protos_.Set(name, description);
  }
}

const JsonObject* Descriptions::OfType(std::string_view type, const JsonObject& owner) const {
  const Value& nestedTypes = owner.Get("__messages");
  if (!nestedTypes.IsObject()) return nullptr;
  const JsonObject* nested = nestedTypes[type].GetIf<JsonObject>();
  // A type nested in the owner hides a shared one of the same name. OfRoute is asked only for an
  // owner that has an object of nested types.
  return nested ? nested : OfRoute(type);
}

}  // namespace quillmoor::wire
