/*
 * Implements the writer's parts that are not inline: fixed-width numbers, strings, growth and size
 * prefixes. Writes claim their bytes through Extend, which calls Grow when room_ is too small, and
 * offset_ marks the end of what has been written. Finish cuts the buffer to offset_ and gives it
 * away, so it has to be the last call.
 */
#include "net/codec/encoder.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "net/buffers/memory_pool.hpp"
#include "net/codec/descriptions.hpp"

namespace quillmoor::wire {
namespace {

// The float 1.0 becomes 00 00 80 3F on any host.
template <class Real>
auto LittleEndianBytes(Real value) {
  auto bytes = std::bit_cast<std::array<uint8_t, sizeof value>>(value);
  if constexpr (std::endian::native == std::endian::big) Util::Reverse(bytes);
  return bytes;
}

}  // namespace

Encoder::Encoder(size_t expectedSize) : buffer_(MemoryPool::Instance().Alloc(expectedSize)), room_(buffer_.Buffer()) {}

void Encoder::encodeBytes(ByteView bytes) { std::ranges::copy(bytes, Extend(bytes.size())); }

void Encoder::encodeFloat(float value) { encodeBytes(LittleEndianBytes(value)); }

void Encoder::encodeDouble(double value) { encodeBytes(LittleEndianBytes(value)); }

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
  // Until this line room_ still spans the buffer that was just freed.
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
  // encodeUInt32 may have grown the buffer, so the pointers are taken from room_ afresh. For 200
  // bytes of content the count is C8 01, and the content ends up one byte further back than where
  // it was first written.
  std::rotate(room_.data() + front, room_.data() + front + size, room_.data() + offset_);
}

}  // namespace quillmoor::wire
