/*
 * Computes MD5 checksums with OpenSSL, over a string, a file or bytes added in pieces. One digest
 * context serves an object for its whole life: Finish begins it anew, so checksums can follow one
 * another.
 */
#include "engine/io/md5.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <vector>

#include "engine/io/file.hpp"

namespace engine {

Md5::Md5() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) { Restart(); }

void Md5::Restart() {
  if (!context_ || !EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr)) {
    throw std::runtime_error("the crypto library offers no MD5");
  }
}

void Md5::Add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }

std::string Md5::Finish() {
  std::array<unsigned char, 16> digest{};
  EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
  // A finalised context takes no more bytes until it is initialised again.
  Restart();
  // Two digits per byte keep leading zeros: 0x0a gives "0a".
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Md5::Of(std::string_view bytes) {
  Md5 md5;
  md5.Add(bytes);
  return md5.Finish();
}

std::string Md5::OfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IoError("cannot open " + path.string());

  Md5 md5;
  std::vector<char> chunk(256 * 1024);
  while (file) {
    file.read(chunk.data(), std::ssize(chunk));
    // The last read usually falls short and fails the stream, but gcount still tells what arrived:
    // 300 KiB come as 256 and 44.
    md5.Add({chunk.data(), static_cast<size_t>(file.gcount())});
  }
  if (file.bad()) throw IoError("cannot read " + path.string());
  return md5.Finish();
}

}  // namespace engine
