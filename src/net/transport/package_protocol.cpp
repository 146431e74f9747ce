/*
 * Builds and splits packages of a four-byte head and a body, each result in a pooled buffer of its
 * own.
 */
#include "net/transport/package_protocol.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::PackageProtocol {

Bytes encode(PackageType type, ByteView body) {
  if (body.size() > kMaxBodyLength) throw ProtocolError(Format("A package body of {0} bytes is too long", body.size()));

  Bytes package = MemoryPool::Instance().Alloc(HEADER_LENGTH + body.size());
  const auto out = package.Span();
  out[0] = ToUnderlying(type);
  // A body of 70000 bytes is 0x011170, so these bytes become 01, 11 and 70. The check above keeps
  // higher bits from being lost.
  out[1] = static_cast<uint8_t>(body.size() >> 16);
  out[2] = static_cast<uint8_t>(body.size() >> 8);
  out[3] = static_cast<uint8_t>(body.size());
  std::ranges::copy(body, out.begin() + HEADER_LENGTH);
  return package;
}

Package decode(ByteView package) {
  if (package.size() < HEADER_LENGTH) throw ProtocolError("A package is shorter than its head");
  const ByteView body = package.subspan(HEADER_LENGTH);
  return {static_cast<PackageType>(package[0]), body.size(), MemoryPool::Instance().Copy(body)};
}

// Reads bytes 1 to 3 unchecked, so the caller must already have the whole head.
size_t BodyLength(ByteView head) { return size_t{head[1]} << 16 | size_t{head[2]} << 8 | head[3]; }

}  // namespace quillmoor::wire::PackageProtocol
