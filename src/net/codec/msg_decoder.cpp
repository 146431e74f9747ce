/*
 * Reads a binary body into a JSON object, guided by the route's description. decodeMsg loops over
 * the tags and looks up each field's name and type, decodeArray reads repeated fields, and
 * decodeProp reads one value and returns to decodeMsg for nested messages. The layout has to match
 * what MsgEncoder writes.
 */
#include "net/codec/msg_decoder.hpp"

#include "net/codec/json_helper.hpp"

namespace quillmoor::wire {

JsonObjectPtr MsgDecoder::decode(std::string_view route, ByteView body) const {
  const JsonObject* description = protos_.OfRoute(route);
  return description ? decodeMsg(body, *description, 1) : nullptr;
}

JsonObjectPtr MsgDecoder::decodeMsg(ByteView bytes, const JsonObject& description, int depth) const {
  JsonHelper::CheckDepth(depth);
  const Value& names = description.Get("__tags");
  auto msg = NewJsonObject();
  for (Decoder in(bytes); !in.AtEnd();) {
    const Decoder::Tag tag = in.decodeTag();
    // "__tags" maps a field number, written as text, to the field's name. A number without an
    // entry leaves field empty.
    const Value& nameEntry = names[std::to_string(tag.fieldNumber)];
    const auto name = nameEntry.As<std::string_view>();
    const auto field = nameEntry.IsText() ? FieldDescription::From(description.Get(name)) : std::nullopt;
    if (!field) {
      // The value must still be consumed, or its bytes would be read as the next tag.
      in.Skip(tag.type);
    } else if (field->IsRepeated()) {
      msg->Set(name, decodeArray(in, field->type, description, depth + 1));
    } else {
      msg->Set(name, decodeProp(in, field->type, description, depth + 1));
    }
  }
  return msg;
}

// A repeated field has one tag and one count, followed by values without tags of their own. The
// array counts as a level: in a body at depth 1 it is at 2 and its messages are at 3.
JsonArrayPtr MsgDecoder::decodeArray(Decoder& in, std::string_view type, const JsonObject& owner, int depth) const {
  JsonHelper::CheckDepth(depth);
  auto elements = NewJsonArray();
  for (uint32_t left = in.decodeCount(); left > 0; --left) elements->push_back(decodeProp(in, type, owner, depth + 1));
  return elements;
}

Value MsgDecoder::decodeProp(Decoder& in, std::string_view type, const JsonObject& owner, int depth) const {
  if (type == "uInt32") return in.decodeUInt32();
  if (type == "int32" || type == "sInt32") return in.decodeSInt32();
  if (type == "float") return in.decodeFloat();
  if (type == "double") return in.decodeDouble();
  if (type == "string") return in.decodeString();

  // The encoder writes no value for a type that it cannot find, so none is read.
  const JsonObject* description = protos_.OfType(type, owner);
  return description ? decodeMsg(in.decodeSized(), *description, depth) : NewJsonObject();
}

}  // namespace quillmoor::wire
