/*
 * Writes a JSON object as a binary body by the route's description. encode first estimates the
 * size, then has checkMsg look for required fields, and only then lets encodeMsg write, so nothing
 * is written for a body that is refused. encodeMsg, encodeArray and encodeProp call each other for
 * nested messages and share one Encoder. MsgDecoder mirrors this layout, so a change here needs
 * the same change there.
 */
#include "net/codec/msg_encoder.hpp"

#include "engine/core/log.hpp"
#include "net/codec/json_helper.hpp"

namespace quillmoor::wire {
namespace {

// None counts as a message without fields. The empty object is never destroyed, so a reference to
// it stays valid; any other result refers into the value, which must outlive it.
const JsonObject& MessageOf(const Value& value) {
  static const auto* const empty = new JsonObject;
  JsonHelper::CheckNotScriptTable(value);
  return value.IsNone() ? *empty : value.As<const JsonObject&>();
}

// Brings the typed number vectors and none into the one form that checkMsg and encodeArray walk.
JsonArrayPtr ElementsOf(const Value& value) {
  JsonHelper::CheckNotScriptTable(value);
  if (const auto* ints = value.GetIf<std::vector<int>>())
    return std::make_shared<JsonArray>(ints->begin(), ints->end());
  if (const auto* floats = value.GetIf<std::vector<float>>()) {
    return std::make_shared<JsonArray>(floats->begin(), floats->end());
  }
  return value.IsNone() ? NewJsonArray() : value.AsArray();
}

/// Goes through the value's text, so that the float 0.1 is sent as the double 0.1.
template <class Real>
Real RealOf(const Value& value) {
  // A float 0.1 widened directly would become about 0.1000000015, whereas its text parses to the
  // double nearest to 0.1.
  return value.Is<Real>() ? value.As<Real>() : Parse<Real>(value.ToString());
}

// True for number types that are not laid out as a 32-bit number or a double. encodeProp has no
// branch for them.
bool HasNoEncoding(std::string_view type) {
  return Util::isSimpleType(type) && Util::containType(type) == WireType::Sized;
}

}  // namespace

Bytes MsgEncoder::encode(std::string_view route, const JsonObject& msg) const {
  const JsonObject* description = protos_.OfRoute(route);
  if (!description) return Bytes::Empty;

  // The estimate comes first because it refuses a cycle, which the other two walks would follow for ever.
  const size_t expectedSize = JsonHelper::GuessSize(msg);
  // An empty result stands both for a route without a description and for a missing required
  // field.
  if (!checkMsg(msg, *description)) return Bytes::Empty;

  Encoder out(expectedSize);
  encodeMsg(out, *description, msg);
  return std::move(out).Finish();
}

/// Only the body itself and the elements of its repeated messages must have their required fields.
bool MsgEncoder::checkMsg(const JsonObject& msg, const JsonObject& description) const {
  for (const auto& [name, entry] : description) {
    const auto field = FieldDescription::From(entry);
    // A description also holds entries that are not fields, such as "__tags"; they are passed
    // over.
    if (!field) continue;
    if (field->IsRequired() && !msg.Contains(name)) return false;

    const JsonObject* elementType = field->IsRepeated() ? protos_.OfType(field->type, description) : nullptr;
    if (!elementType) continue;
    const JsonArrayPtr elements = ElementsOf(msg.Get(name));
    for (const Value& element : *elements) {
      if (!checkMsg(MessageOf(element), *elementType)) return false;
    }
  }
  return true;
}

void MsgEncoder::encodeMsg(Encoder& out, const JsonObject& description, const JsonObject& msg) const {
  // The message is walked, not the description, so members without a description are dropped and
  // the fields go out in the message's own order.
  for (const auto& [name, value] : msg) {
    const auto field = FieldDescription::From(description.Get(name));
    if (!field) continue;

    // The test comes before the tag is written, because a tag without a value would make the
    // reader take the following bytes for that value.
    if (HasNoEncoding(field->type)) {
      Log::Error("[Wire] field {0} is left out: the type {1} has no encoding", name, field->type);
    } else if (field->IsRepeated()) {
      encodeArray(out, *field, value, description);
    } else {
      out.encodeTag(field->tag, Util::containType(field->type));
      encodeProp(out, field->type, value, description);
    }
  }
}

void MsgEncoder::encodeArray(Encoder& out, const FieldDescription& field, const Value& value,
                             const JsonObject& owner) const {
  const JsonArrayPtr elements = ElementsOf(value);
  // An empty array leaves no trace in the body, not even a tag, so the reader's object lacks the
  // member. Otherwise the tag is followed by the count and the bare values: uInt32 values 1 and
  // 300 give 02, 01, AC 02.
  if (elements->empty()) return;
  out.encodeTag(field.tag, Util::containType(field.type));
  out.encodeUInt32(static_cast<uint32_t>(elements->size()));
  for (const Value& element : *elements) encodeProp(out, field.type, element, owner);
}

void MsgEncoder::encodeProp(Encoder& out, std::string_view type, const Value& value, const JsonObject& owner) const {
  JsonHelper::CheckNotScriptTable(value);
  if (type == "uInt32") {
    out.encodeUInt32(value.ToUInt());
  } else if (type == "int32" || type == "sInt32") {
    out.encodeSInt32(value.ToInt());
  } else if (type == "float") {
    out.encodeFloat(RealOf<float>(value));
  } else if (type == "double") {
    out.encodeDouble(RealOf<double>(value));
  } else if (type == "string") {
    out.encodeString(value.ToString());
  } else if (const JsonObject* description = protos_.OfType(type, owner)) {
    // The length is known only once the nested fields are written, so encodeSized fills it in
    // afterwards. The nested description becomes the owner for type lookups further down.
    out.encodeSized([&] { encodeMsg(out, *description, MessageOf(value)); });
  }
}

}  // namespace quillmoor::wire
