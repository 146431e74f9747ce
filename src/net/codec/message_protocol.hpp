#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/core/text_hash.hpp"
#include "net/codec/encrypt.hpp"
#include "net/codec/message.hpp"
#include "net/codec/proto_manager.hpp"
#include "net/codec/protobuf.hpp"

namespace quillmoor::wire {

/// Turns messages into the bodies of data packages and back: a flag byte, the request id, the route and the enciphered
/// body. One thread may encode while another decodes. Call it inside a `BufferFrame`; failures throw `ProtocolError`.
class MessageProtocol {
 public:
  static constexpr size_t MSG_Route_Limit = 255;
  static constexpr uint8_t MSG_Route_Mask = 1;
  static constexpr uint8_t MSG_Type_Mask = 7;

  /// Writes by the client descriptions and reads by the server's; a server passes `protos.Reversed()`.
  MessageProtocol(const CipherSettings& cipher, const ProtoSet& protos);

  /// A body whose route has no description travels as JSON text.
  Bytes encode(std::string_view route, uint32_t id, MessageType type, const Value& msg);
  Bytes encode(std::string_view route, MessageType type, const Value& msg) { return encode(route, 0, type, msg); }
  /// A body that cannot be read does not throw: it is logged and delivered as none.
  Message decode(ByteView bytes);

  /// What a server reads first of a message from a client, which may send anything: enough to pick a handler before
  /// the body is read.
  struct Head {
    Message message;  ///< The type, id and route, as far as they could be read; no data yet.
    ByteView body;    ///< Still enciphered.
    /// Why the message cannot be read: cut short, of no type that a client sends, a request without an id, a response,
    /// which answers nothing that a server asked, or an unknown route code.
    std::optional<std::string> fault;
  };
  /// For a server. Logs nothing and throws nothing.
  Head ReadHead(ByteView bytes);
  /// For a server: the body of a message whose head it has read, by the route's description or, on a route without
  /// one, as a JSON object. Logs nothing; throws `ProtocolError` for a body that is malformed or, on a route without a
  /// description, not a JSON object.
  Value ReadBody(std::string_view route, ByteView enciphered) const;
  /// Whether bodies on the route are read by a description, not as JSON text.
  bool Describes(std::string_view route) const { return decodeProtos_->Contains(route); }

 private:
  void EncodeHead(Encoder& out, std::string_view route, uint32_t id, MessageType type) const;
  Bytes EncodeBody(std::string_view route, const Value& msg) const;
  Route DecodeRoute(Decoder& in, bool compressed) const;
  Value DecodeBody(std::string_view route, ByteView enciphered) const;
  void RememberRequest(uint32_t id, std::string_view route);
  Route TakeRequestRoute(uint32_t id);

  std::unordered_map<std::string, uint16_t, TextHash, std::equal_to<>> dict_;
  std::unordered_map<uint16_t, Route> abbrs_;
  const JsonObjectPtr encodeProtos_;
  const JsonObjectPtr decodeProtos_;
  const Protobuf protobuf_;
  const Encrypt encrypt_;

  std::mutex reqMutex_;
  std::map<uint32_t, Route> reqMap_;  ///< The requests that await their response, which will carry no route.
};

}  // namespace quillmoor::wire
