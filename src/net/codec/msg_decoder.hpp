#pragma once

#include "net/codec/decoder.hpp"
#include "net/codec/descriptions.hpp"

namespace quillmoor::wire {

/// Decodes bodies into JSON objects by their descriptions. Fields that are not described are skipped.
class MsgDecoder {
 public:
  explicit MsgDecoder(const JsonObject& protos) : protos_(protos) {}

  /// Null when the route has no description. Throws `ProtocolError` for a malformed body.
  JsonObjectPtr decode(std::string_view route, ByteView body) const;

 private:
  JsonObjectPtr decodeMsg(ByteView bytes, const JsonObject& description, int depth) const;
  JsonArrayPtr decodeArray(Decoder& in, std::string_view type, const JsonObject& owner, int depth) const;
  Value decodeProp(Decoder& in, std::string_view type, const JsonObject& owner, int depth) const;

  Descriptions protos_;
};

}  // namespace quillmoor::wire
