#pragma once

#include "net/codec/descriptions.hpp"

namespace quillmoor::wire {

/// Encodes JSON bodies by their descriptions, in the order of the body's own members.
class MsgEncoder {
 public:
  explicit MsgEncoder(const JsonObject& protos) : protos_(protos) {}

  /// A pooled buffer. It is empty, without a word, when the route has no description or a required field is missing.
  /// A value that does not convert to its field's type throws.
  Bytes encode(std::string_view route, const JsonObject& msg) const;

 private:
  bool checkMsg(const JsonObject& msg, const JsonObject& description) const;
  void encodeMsg(Encoder& out, const JsonObject& description, const JsonObject& msg) const;
  void encodeArray(Encoder& out, const FieldDescription& field, const Value& value, const JsonObject& owner) const;
  void encodeProp(Encoder& out, std::string_view type, const Value& value, const JsonObject& owner) const;

  Descriptions protos_;
};

}  // namespace quillmoor::wire
