#include "net/codec/decoder.hpp"

#include <bit>

#include "engine/core/format.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire {
namespace {

template <class Bits>
Bits LoadLittleEndian(ByteView bytes) {
  Bits bits = 0;
  for (size_t i = 0; i < sizeof bits; ++i) bits |= Bits{bytes[i]} << (8 * i);
  return bits;
}

}  // namespace

void Decoder::ThrowPastEnd() { throw ProtocolError("A value runs past the end of the message"); }

uint32_t Decoder::decodeLongUInt32() {
  uint64_t value = 0;
  // The shift stops growing above 32 bits: groups of zeros may go on there, and anything else overflows.
  for (unsigned shift = 0;; shift = std::min(shift + 7, 35u)) {
    const uint8_t byte = decodeByte();
    value |= uint64_t{byte & 0x7Fu} << shift;
    if (value > UINT32_MAX) throw ProtocolError("An integer overflows 32 bits");
    if (byte < 0x80) return static_cast<uint32_t>(value);
  }
}

float Decoder::decodeFloat() { return std::bit_cast<float>(LoadLittleEndian<uint32_t>(decodeBytes(sizeof(float)))); }

double Decoder::decodeDouble() {
  return std::bit_cast<double>(LoadLittleEndian<uint64_t>(decodeBytes(sizeof(double))));
}

uint32_t Decoder::decodeCount() {
  const uint32_t count = decodeUInt32();
  if (count > rest_.size()) throw ProtocolError(Format("A count of {0} exceeds the bytes left", count));
  return count;
}

void Decoder::Skip(WireType type) {
  switch (type) {
    case WireType::Varint:
      // Of any width: the field may be one that this side could not hold.
      while (decodeByte() >= 0x80) continue;
      break;
    case WireType::Fixed64: decodeBytes(8); break;
    case WireType::Sized: decodeSized(); break;
    case WireType::Fixed32: decodeBytes(4); break;
    default: throw ProtocolError(Format("Unknown wire type {0}", ToUnderlying(type)));
  }
}

}  // namespace quillmoor::wire
