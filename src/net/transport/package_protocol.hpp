#pragma once

#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

enum class PackageType : uint8_t { PKG_HANDSHAKE = 1, PKG_HANDSHAKE_ACK, PKG_HEARTBEAT, PKG_DATA, PKG_KICK };
ENGINE_ENUM(PackageType, PKG_HANDSHAKE, PKG_HANDSHAKE_ACK, PKG_HEARTBEAT, PKG_DATA, PKG_KICK);

struct Package {
  PackageType type{};
  size_t length = 0;
  Bytes body;
};

/// A package is its type in one byte, the length of its body in three (big-endian), and the body. The buffers that
/// these functions return come from the pool.
namespace PackageProtocol {

inline constexpr size_t HEADER_LENGTH = 4;
inline constexpr size_t kMaxBodyLength = 0xFFFFFF;

/// Throws `ProtocolError` for a body that the head cannot describe.
Bytes encode(PackageType type, ByteView body = {});
/// `package` holds exactly one package, so the length in its head is not read. Throws `ProtocolError` without a head.
Package decode(ByteView package);

size_t BodyLength(ByteView head);

}  // namespace PackageProtocol
}  // namespace quillmoor::wire
