#include "net/codec/encoder.hpp"

#include <algorithm>
#include <bit>

#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {
namespace {

template <class Bits>
void StoreLittleEndian(uint8_t* out, Bits bits) {
  for (size_t i = 0; i < sizeof bits; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

Encoder::Encoder(size_t expectedSize) : buffer_(MemoryPool::Instance().Alloc(expectedSize)), room_(buffer_.Buffer()) {}

void Encoder::encodeBytes(ByteView bytes) { std::ranges::copy(bytes, Extend(bytes.size())); }

void Encoder::encodeFloat(float value) { StoreLittleEndian(Extend(sizeof value), std::bit_cast<uint32_t>(value)); }

void Encoder::encodeDouble(double value) { StoreLittleEndian(Extend(sizeof value), std::bit_cast<uint64_t>(value)); }

void Encoder::encodeString(std::string_view text) {
  encodeUInt32(static_cast<uint32_t>(text.size()));
  encodeBytes(AsBytes(text));
}

Bytes Encoder::Finish() && {
  buffer_.Resize(offset_);
  return std::move(buffer_);
}

void Encoder::Grow(size_t needed) {
  MemoryPool& pool = MemoryPool::Instance();
  Bytes larger = pool.Alloc(std::max(needed, 2 * room_.size()));
  std::ranges::copy(room_.first(offset_), larger.Buffer().begin());
  pool.LeakFromFrame(buffer_);
  pool.Free(std::exchange(buffer_, std::move(larger)));
  room_ = buffer_.Buffer();
}

void Encoder::SetSizeBefore(size_t start) {
  const size_t size = offset_ - start;
  if (size < 0x80) {
    room_[start - 1] = static_cast<uint8_t>(size);
    return;
  }

  // The one byte that was set aside is too little: close the gap, append the count and turn it to the front.
  const size_t front = start - 1;
  std::ranges::copy(room_.subspan(start, size), room_.data() + front);
  --offset_;
  encodeUInt32(static_cast<uint32_t>(size));
  std::rotate(room_.data() + front, room_.data() + front + size, room_.data() + offset_);
}

}  // namespace quillmoor::wire
