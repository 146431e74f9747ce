/*
 * Builds and reads messages: a flag byte, an optional id, a route by code or by name, then the
 * enciphered body. A response carries no route, so encode records the route of each request under
 * its id in reqMap_, and decode or ReadHead takes it out again when the response comes. That map
 * is the only state that changes after construction, and reqMutex_ guards it, which lets one
 * thread encode while another decodes. A client uses decode, which logs an unreadable body; a
 * server uses ReadHead and then ReadBody, which report faults to the caller.
 */
#include "net/codec/message_protocol.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire {
namespace {

using enum MessageType;

/// The flag, a five-byte id and a compressed route.
constexpr size_t kUsualHeadSize = 8;
constexpr const char* kNoRequestId = "response does not have request id";

// The missing description is logged even when the text parses. Only JsonError is turned into none;
// other exceptions pass through.
Value ParseUndescribedBody(std::string_view route, std::string_view text) {
  Log::Error("[Wire] not registered in protocol file:{0}", route);
  try {
    return JsonHelper::ParseObject(text);
  } catch (const JsonError& error) {
    Log::Error("Can't decode the json body for route:{2}. \nDid you forget to update the protocol? {0}, {1}", error,
               text, route);
    return {};
  }
}

}  // namespace

// protobuf_ is built from the two description members, so they must stay declared before it in the
// class.
MessageProtocol::MessageProtocol(const CipherSettings& cipher, const ProtoSet& protos)
    : encodeProtos_(protos.clientProtos),
      decodeProtos_(protos.serverProtos),
      protobuf_(*encodeProtos_, *decodeProtos_),
      encrypt_(cipher) {
  for (const auto& [route, number] : *protos.dict) {
    // Without this check the cast would wrap: 65537 would silently become code 1 and stand for
    // another route.
    if (!std::in_range<uint16_t>(number.ToInt()))
      throw ProtocolError("The code of route " + route + " exceeds 16 bits");
    const auto code = static_cast<uint16_t>(number.ToInt());
    dict_.emplace(route, code);
    // emplace keeps the first route that is seen for a code.
    abbrs_.emplace(code, Route(route));
  }
}

Bytes MessageProtocol::encode(std::string_view route, uint32_t id, MessageType type, const Value& msg) {
  // The length of an uncompressed route is sent in a single byte, hence the limit of 255.
  if (route.size() > MSG_Route_Limit) throw ProtocolError("Route is too long!");

  const Bytes body = encrypt_.encodeMessage(EncodeBody(route, msg));
  Encoder out(kUsualHeadSize + body.Length());
  EncodeHead(out, route, id, type);
  out.encodeBytes(body);
  // This comes after the body is encoded, so a body that throws leaves no entry behind, and before
  // the bytes are returned, so the entry exists by the time a response can arrive.
  if (id != 0 && (type == MSG_REQUEST || type == MSG_NOTIFY)) RememberRequest(id, route);
  return std::move(out).Finish();
}

void MessageProtocol::EncodeHead(Encoder& out, std::string_view route, uint32_t id, MessageType type) const {
  // Servers expect a client's notification, which is a request without an id, under the type of a push.
  if (id == 0 && type == MSG_REQUEST) type = MSG_PUSH;
  const bool hasRoute = type != MSG_RESPONSE;
  const auto code = hasRoute ? dict_.find(route) : dict_.end();
  const bool compressed = code != dict_.end();

  // Bit 0 tells whether the route is a code, and the bits above it hold the type: a request with a
  // code gives 1, a push with a name gives 6.
  out.encodeByte(static_cast<uint8_t>(ToUnderlying(type) << 1 | (compressed ? MSG_Route_Mask : 0)));
  if (id != 0) out.encodeUInt32(id);
  if (compressed) {
    // The high byte goes first, as DecodeRoute and ReadHead expect: code 258 is sent as 01 02.
    out.encodeByte(static_cast<uint8_t>(code->second >> 8));
    out.encodeByte(static_cast<uint8_t>(code->second));
  } else if (hasRoute) {
    out.encodeByte(static_cast<uint8_t>(route.size()));
    out.encodeBytes(AsBytes(route));
  }
}

Bytes MessageProtocol::EncodeBody(std::string_view route, const Value& msg) const {
  if (encodeProtos_->Contains(route)) return protobuf_.encode(route, msg);
  return EncodingUTF8::GetBytes(JsonHelper::BodyText(msg));
}

Message MessageProtocol::decode(ByteView bytes) {
  Decoder in(bytes);
  const uint8_t flag = in.decodeByte();

  Message message;
  message.type = static_cast<MessageType>(flag >> 1 & MSG_Type_Mask);
  // These two types must carry an id other than zero; the others have no id field to read, and
  // their id stays 0.
  if (message.type == MSG_REQUEST || message.type == MSG_RESPONSE) {
    message.id = in.decodeUInt32();
    if (message.id == 0) throw ProtocolError(kNoRequestId);
  }
  if (message.type == MSG_RESPONSE) {
    message.route = TakeRequestRoute(message.id);
  } else if (message.type <= MSG_PUSH) {
    message.route = DecodeRoute(in, flag & MSG_Route_Mask);
  }
  message.data = DecodeBody(message.route, in.Rest());
  return message;
}

// Follows the same layout as decode but returns at the first fault with whatever was read until
// then, so the caller can still see the type, id or route. The catch below covers input that ends
// too early.
MessageProtocol::Head MessageProtocol::ReadHead(ByteView bytes) {
  Head head;
  Message& message = head.message;
  try {
    Decoder in(bytes);
    const uint8_t flag = in.decodeByte();
    message.type = static_cast<MessageType>(flag >> 1 & MSG_Type_Mask);
    if (message.type > MSG_PUSH) {
      head.fault = Format("No message has the type {0}", ToUnderlying(message.type));
      return head;
    }
    if (message.type == MSG_REQUEST || message.type == MSG_RESPONSE) message.id = in.decodeUInt32();
    if (message.type == MSG_RESPONSE) {
      const std::scoped_lock lock(reqMutex_);
      // Taking the entry out means that a second response with the same id finds nothing and is a
      // fault.
      auto request = reqMap_.extract(message.id);
      if (!request) {
        head.fault = "A response to no request";
        return head;
      }
      message.route = std::move(request.mapped());
    } else if (!(flag & MSG_Route_Mask)) {
      // The inner call runs first and reads the length byte; the outer one then reads that many
      // bytes of name.
      message.route = Route(AsText(in.decodeBytes(in.decodeByte())));
    } else {
      const ByteView codeBytes = in.decodeBytes(2);
      const auto code = static_cast<uint16_t>(codeBytes[0] << 8 | codeBytes[1]);
      const auto found = abbrs_.find(code);
      if (found == abbrs_.end()) {
        head.fault = Format("No route has the code {0}", code);
        return head;
      }
      message.route = found->second;
    }
    // The route comes after the id, and names what the client asked for.
    if (message.type == MSG_REQUEST && message.id == 0) head.fault = "A request without an id";
    head.body = in.Rest();
  } catch (const ProtocolError& error) {
    head.fault = error.what();
  }
  return head;
}

// Unlike DecodeBody, this passes failures on as ProtocolError. The cipher takes Bytes, so the view
// is first copied into a pooled buffer.
Value MessageProtocol::ReadBody(std::string_view route, ByteView enciphered) const {
  const Bytes body = encrypt_.decodeMessage(MemoryPool::Instance().Copy(enciphered));
  if (Describes(route)) return protobuf_.decodeOrThrow(route, body);
  try {
    return JsonHelper::ParseObject(AsText(body));
  } catch (const JsonError&) {
    // What the parser says quotes the text, which is the client's own.
    throw ProtocolError("The route has no description, and the body is not a JSON object");
  }
}

Route MessageProtocol::DecodeRoute(Decoder& in, bool compressed) const {
  if (!compressed) return Route(AsText(in.decodeBytes(in.decodeByte())));

  const ByteView bytes = in.decodeBytes(2);
  const auto code = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  if (const auto found = abbrs_.find(code); found != abbrs_.end()) return found->second;
  if (code > dict_.size()) throw ProtocolError("Invalid routeId. \nDo you forget to update the dictionary.json?");
  throw ProtocolError(Format("No route has the code {0}", code));
}

// Which reader is used depends on the route alone, so the route must be known before the body is
// touched.
Value MessageProtocol::DecodeBody(std::string_view route, ByteView enciphered) const {
  const Bytes body = encrypt_.decodeMessage(MemoryPool::Instance().Copy(enciphered));
  if (Describes(route)) return protobuf_.decode(route, body);
  return ParseUndescribedBody(route, AsText(body));
}

// emplace does not overwrite, so a reused id throws and the earlier request keeps its route.
void MessageProtocol::RememberRequest(uint32_t id, std::string_view route) {
  const std::scoped_lock lock(reqMutex_);
  if (!reqMap_.emplace(id, Route(route)).second) throw ProtocolError(Format("Request id {0} is already in use", id));
}

// Removes the entry, which frees the id for another request. extract gives an empty handle for an
// unknown id.
Route MessageProtocol::TakeRequestRoute(uint32_t id) {
  const std::scoped_lock lock(reqMutex_);
  auto request = reqMap_.extract(id);
  if (!request) throw ProtocolError(kNoRequestId);
  return std::move(request.mapped());
}

}  // namespace quillmoor::wire
