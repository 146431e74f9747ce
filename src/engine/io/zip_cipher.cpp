/*
 * Packs and unpacks the content of zip entries under the format's traditional encryption. Packing
 * puts a 12-byte head before the content, which is deflated unless the level is 0, and then
 * encrypts both in one run; unpacking decrypts that run, drops the head and delivers the content
 * in pieces. Both directions draw on the same key stream, which follows the plain bytes and so has
 * to meet them in the same order from the first one on. Unpacking returns the checksum of what it
 * delivered, and comparing it is left to the caller.
 */
#include "engine/io/private/zip_cipher.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/core/scope_exit.hpp"
#include "engine/io/file.hpp"

namespace engine::ZipCipher {
namespace {

/// Random bytes before the content; the last is the top byte of the checksum.
constexpr std::size_t kHeadSize = 12;

// Three keys stirred by the password and then by each plain byte. One object serves one entry,
// from its first byte to its last; a skipped byte would spoil all that follow.
class KeyStream {
 public:
  explicit KeyStream(std::string_view password) {
    for (const char byte : password) Absorb(byte);
  }

  void Encrypt(char& byte) {
    // The mask must be taken before the byte is absorbed, since decryption has to find it before
    // it knows that byte.
    const char mask = Mask();
    Absorb(byte);
    byte ^= mask;
  }

  // The byte is plain again by the time it is absorbed, which keeps the keys in step with Encrypt.
  void Decrypt(char& byte) { Absorb(byte ^= Mask()); }

 private:
  // One step of CRC-32 by zlib's table, without the inversion before and after that crc32 adds.
  static std::uint32_t Crc(std::uint32_t crc, std::uint32_t byte) {
    return get_crc_table()[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  }

  char Mask() const {
    // Just bits 8 to 15 of the product count, so its overflow does no harm. A third key of
    // 0x34567890 gives 0x7892 times 0x7893 in the low halves, which ends in 0xABD6: the mask is
    // 0xAB.
    const std::uint32_t bits = keys_[2] | 2;
    return static_cast<char>((bits * (bits ^ 1)) >> 8);
  }

  void Absorb(char plain) {
    // The order matters: each key takes in the new value of the one before it.
    keys_[0] = Crc(keys_[0], static_cast<std::uint8_t>(plain));
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813 + 1;
    keys_[2] = Crc(keys_[2], keys_[1] >> 24);
  }

  std::uint32_t keys_[3] = {0x12345678, 0x23456789, 0x34567890};
};

// Drops const to suit zlib's pointers. Writing through the result is right only for a buffer that
// the caller owns, such as `stream` or `chunk`.
Bytef* BytesOf(std::string_view text) { return reinterpret_cast<Bytef*>(const_cast<char*>(text.data())); }

std::string Deflate(std::string_view content, int level) {
  // The bound covers the worst case; compress2 then sets `size` to the true length. Empty content
  // makes 8 bytes, of which 2 are kept.
  uLongf size = compressBound(content.size());
  std::string stream(size, '\0');
  if (compress2(BytesOf(stream), &size, BytesOf(content), content.size(), level) != Z_OK) {
    throw IoError("cannot compress a zip entry");
  }
  // An entry holds the bare stream, without the two bytes before it and the four of its own checksum.
  return stream.substr(2, size - 6);
}

void Inflate(std::string_view packed, std::size_t chunkSize, const std::function<void(std::string_view)>& sink) {
  z_stream stream{};
  // Zlib counts its input in a uInt. The length is tested first, so a refusal leaves no stream to
  // end.
  if (packed.size() > std::numeric_limits<uInt>::max() || inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    throw IoError("cannot unpack a protected zip entry");
  }
  const ScopeExit end([&] { inflateEnd(&stream); });
  stream.next_in = BytesOf(packed);
  stream.avail_in = static_cast<uInt>(packed.size());

  std::string chunk(chunkSize, '\0');
  // Input that stops short makes inflate fail once it can get no further, so the loop ends with an
  // error. The last piece may be empty, when the content filled the chunk before it exactly.
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = BytesOf(chunk);
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw IoError("wrong password, or a damaged zip entry");
    sink({chunk.data(), chunk.size() - stream.avail_out});
  }
}

}  // namespace

std::string Pack(std::string_view content, std::uint32_t checksum, int level, std::string_view password) {
  std::string raw(kHeadSize, '\0');
  // The random head is encrypted first and stirs the keys, so packing the same content twice gives
  // different bytes.
  std::random_device random;
  std::ranges::generate(raw, [&] { return static_cast<char>(random()); });
  // A checksum of 0xA1B2C3D4 puts 0xA1 here.
  raw.back() = static_cast<char>(checksum >> 24);
  raw += level == 0 ? std::string(content) : Deflate(content, level);

  KeyStream keys(password);
  for (char& byte : raw) keys.Encrypt(byte);
  return raw;
}

std::uint32_t Unpack(std::string raw, bool deflated, std::string_view password, std::size_t chunkSize,
                     const std::function<void(std::string_view)>& sink) {
  if (raw.size() < kHeadSize) throw IoError("a protected zip entry is cut short");
  KeyStream keys(password);
  // The head is decrypted too, because the keys must pass through it, but its check byte is not
  // tested. A wrong password shows as a failure to inflate or as a different checksum.
  for (char& byte : raw) keys.Decrypt(byte);
  const std::string_view packed = std::string_view(raw).substr(kHeadSize);

  uLong checksum = 0;
  const auto deliver = [&](std::string_view chunk) {
    checksum = crc32_z(checksum, BytesOf(chunk), chunk.size());
    sink(chunk);
  };
  if (deflated) {
    Inflate(packed, chunkSize, deliver);
  } else {
    // `chunkSize` must be above zero for this to advance. For 100 bytes and a chunk size of 64 the
    // pieces are 64 and 36.
    for (std::size_t at = 0; at < packed.size(); at += chunkSize) deliver(packed.substr(at, chunkSize));
  }
  return static_cast<std::uint32_t>(checksum);
}

}  // namespace engine::ZipCipher
