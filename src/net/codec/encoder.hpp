#pragma once

#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

/// How a field's value is laid out; the low three bits of its tag.
enum class WireType : uint32_t { Varint = 0, Fixed64 = 1, Sized = 2, Fixed32 = 5 };

/// Writes the primitives of the body format into a pooled buffer, which grows as needed. Like any pooled buffer it
/// belongs to the caller's frame.
class Encoder {
 public:
  explicit Encoder(size_t expectedSize);

  void encodeByte(uint8_t byte) { *Extend(1) = byte; }
  void encodeBytes(ByteView bytes);
  /// Seven bits a byte, the lowest first.
  void encodeUInt32(uint32_t value) {
    for (; value >= 0x80; value >>= 7) encodeByte(static_cast<uint8_t>(value | 0x80));
    encodeByte(static_cast<uint8_t>(value));
  }
  /// Zigzag: 0, -1, 1, -2 become 0, 1, 2, 3.
  void encodeSInt32(int32_t value) {
    encodeUInt32((static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31));
  }
  void encodeFloat(float value);
  void encodeDouble(double value);
  void encodeString(std::string_view text);
  void encodeTag(uint32_t fieldNumber, WireType type) { encodeUInt32(fieldNumber << 3 | ToUnderlying(type)); }

  /// Writes whatever `writeContent` encodes, with its byte count in front.
  template <class F>
  void encodeSized(F writeContent) {
    encodeByte(0);
    const size_t start = offset_;
    writeContent();
    SetSizeBefore(start);
  }

  /// The buffer, cut to what was written.
  Bytes Finish() &&;

 private:
  /// Makes room for `count` more bytes and returns where they go.
  uint8_t* Extend(size_t count) {
    if (count > room_.size() - offset_) Grow(offset_ + count);
    offset_ += count;
    return room_.data() + offset_ - count;
  }
  void Grow(size_t needed);
  void SetSizeBefore(size_t start);

  Bytes buffer_;
  std::span<uint8_t> room_;
  size_t offset_ = 0;
};

}  // namespace quillmoor::wire
