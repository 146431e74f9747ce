#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The zip format's traditional encryption. The packaged zip library is built without decryption and encrypts with a
// wrong table, so protected entries pass through it as raw bytes and are packed and unpacked here.
namespace engine::ZipCipher {

/// The raw bytes of a protected entry. Level 0 stores, any other deflates.
std::string Pack(std::string_view content, std::uint32_t checksum, int level, std::string_view password);

/// Hands the content of a protected entry to `sink` in pieces of at most `chunkSize`, and gives their checksum.
/// A wrong password shows as damage: an IoError, or a wrong checksum.
std::uint32_t Unpack(std::string raw, bool deflated, std::string_view password, std::size_t chunkSize,
                     const std::function<void(std::string_view)>& sink);

}  // namespace engine::ZipCipher
