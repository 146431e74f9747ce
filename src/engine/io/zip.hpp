#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file.hpp"

namespace engine {

class ZipStream;

struct ZipEntry {
  std::string name;   ///< As stored: it may be absolute or climb with "..".
  uint64_t size = 0;  ///< Unpacked bytes, as the archive claims.
  uint64_t directoryOffset = 0;
  uint64_t number = 0;
};

/// Reads a zip archive. Every failure, a wrong checksum included, throws IoError.
class ZipReader {
 public:
  static ZipReader FromFile(const std::filesystem::path& path);
  static ZipReader FromBytes(std::string bytes);
  ~ZipReader();

  /// In archive order.
  const std::vector<ZipEntry>& Entries() const { return entries_; }

  /// The first entry of exactly this name, or null.
  const ZipEntry* Find(std::string_view name) const;

  std::string Read(const ZipEntry& entry, const std::string& password = {});

  /// Hands the content to `sink` in pieces of at most `chunkSize` bytes. The checksum is tested after the last one.
  void ReadChunks(const ZipEntry& entry, size_t chunkSize, const std::function<void(std::string_view)>& sink,
                  const std::string& password = {});

 private:
  ZipReader(std::unique_ptr<ZipStream> memory, const std::filesystem::path& path);
  void ListEntries();

  std::unique_ptr<ZipStream> memory_;
  std::unique_ptr<void, int (*)(void*)> archive_;
  std::vector<ZipEntry> entries_;
};

struct ZipOptions {
  int level = 9;                         ///< 0 stores, 1 to 9 deflate.
  std::string password = {};             ///< Not empty: the format's traditional encryption.
  std::optional<std::time_t> time = {};  ///< None gives a fixed date, so that equal content makes equal archives.
};

/// Builds a zip archive in memory. Every failure throws IoError.
class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();

  /// A name that ends in '/' is a folder.
  void Add(const std::string& name, std::string_view bytes, const ZipOptions& options = {});

  /// The bytes of the archive, ready for ReplaceFile. Nothing can be added afterwards.
  std::string Finish();

 private:
  std::unique_ptr<ZipStream> memory_;
  std::unique_ptr<void, int (*)(void*)> archive_;
};

}  // namespace engine
