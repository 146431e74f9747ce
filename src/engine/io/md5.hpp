#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

/// An MD5 checksum over bytes that arrive in pieces. Checksums are 32 lower-case hexadecimal digits.
class Md5 {
 public:
  Md5();

  void Add(std::string_view bytes);

  /// The checksum of everything added so far; the next Add begins a new one.
  std::string Finish();

  static std::string Of(std::string_view bytes);

  /// Reads the file in pieces. Throws IoError.
  static std::string OfFile(const std::filesystem::path& path);

 private:
  void Restart();

  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

}  // namespace engine
