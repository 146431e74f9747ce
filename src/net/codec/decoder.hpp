#pragma once

#include "net/codec/encoder.hpp"

namespace quillmoor::wire {

/// Reads the primitives of the body format from received bytes, and trusts none of them: a read past the end, a length
/// or count above the bytes left, or an integer above 32 bits throws `ProtocolError`.
class Decoder {
 public:
  struct Tag {
    uint32_t fieldNumber;
    WireType type;
  };

  explicit Decoder(ByteView bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty(); }
  ByteView Rest() const { return rest_; }

  ByteView decodeBytes(size_t count) {
    if (count > rest_.size()) ThrowPastEnd();
    const ByteView bytes = rest_.first(count);
    rest_ = rest_.subspan(count);
    return bytes;
  }
  uint8_t decodeByte() { return decodeBytes(1)[0]; }
  uint32_t decodeUInt32() {
    // Most tags, counts and small numbers take one byte.
    if (!rest_.empty() && rest_[0] < 0x80) return decodeByte();
    return decodeLongUInt32();
  }
  int32_t decodeSInt32() {
    const uint32_t zigzag = decodeUInt32();
    return static_cast<int32_t>((zigzag >> 1) ^ (0 - (zigzag & 1)));
  }
  float decodeFloat();
  double decodeDouble();
  /// A byte count, and that many bytes.
  ByteView decodeSized() { return decodeBytes(decodeUInt32()); }
  std::string_view decodeString() { return AsText(decodeSized()); }
  /// The number of elements of a repeated field.
  uint32_t decodeCount();
  Tag decodeTag() {
    const uint32_t tag = decodeUInt32();
    return {tag >> 3, static_cast<WireType>(tag & 7)};
  }

  /// Passes over the value of a field that the reader does not know.
  void Skip(WireType type);

 private:
  [[noreturn]] static void ThrowPastEnd();
  uint32_t decodeLongUInt32();

  ByteView rest_;
};

}  // namespace quillmoor::wire
