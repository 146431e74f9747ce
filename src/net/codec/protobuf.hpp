#pragma once

#include "net/codec/msg_decoder.hpp"
#include "net/codec/msg_encoder.hpp"
#include "net/codec/static_proto_base.hpp"

namespace quillmoor::wire {

/// The routes whose bodies are decoded into compiled records instead of JSON objects. Any thread.
namespace StaticTypes {

using Factory = std::shared_ptr<StaticProtoBase> (*)();

void Set(std::string_view route, Factory factory);
/// Null when the route has no record type.
Factory Find(std::string_view route);

/// `StaticTypes::Register<Proto::OnCharStageChage>("onCharStateChange")`.
template <class Record>
void Register(std::string_view route) {
  Set(route, []() -> std::shared_ptr<StaticProtoBase> { return Record::Alloc(); });
}

}  // namespace StaticTypes

/// The body codec: compiled records where there are any, descriptions otherwise. Any thread.
class Protobuf {
 public:
  Protobuf(const JsonObject& encodeProtos, const JsonObject& decodeProtos);

  /// `msg` is a record or a JSON object; none counts as an empty object.
  Bytes encode(std::string_view route, const Value& msg) const;
  /// A JSON object, or a pooled record that the caller must release. A malformed body is logged and gives none.
  Value decode(std::string_view route, ByteView body) const;
  /// As `decode`, but a malformed body throws `ProtocolError` and is not logged.
  Value decodeOrThrow(std::string_view route, ByteView body) const;

 private:
  MsgEncoder encoder_;
  MsgDecoder decoder_;
};

}  // namespace quillmoor::wire
