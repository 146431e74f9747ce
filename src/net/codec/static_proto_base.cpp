/*
 * Drives a record's field-by-field coding over a whole body.
 */
#include "net/codec/static_proto_base.hpp"

#include "engine/core/value.hpp"
#include "net/codec/decoder.hpp"

namespace quillmoor::wire {

Bytes StaticProtoBase::Encode() const {
  Encoder out(GuessSize());
  EncodeFields(out);
  return std::move(out).Finish();
}

void StaticProtoBase::Decode(ByteView bytes) {
  // Fields are added to those already present, and empty input changes nothing.
  for (Decoder in(bytes); !in.AtEnd();) DecodeFields(in);
}

void ReleaseIfRecord(const Value& body) {
  if (auto* record = body.GetIf<StaticProtoBase>()) record->Release();
}

}  // namespace quillmoor::wire
