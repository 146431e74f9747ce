#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file or archive could not be opened, read or written.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The bytes of a whole file. Throws IoError.
std::string ReadFile(const std::filesystem::path& path);

/// The bytes of a whole file, or none when it cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);

/// A file that takes the place of `path` only once it is complete: readers, and the next start after a crash, see
/// either the old content or the new. Dropping it without Commit leaves no trace. Every failure throws IoError.
class AtomicFile {
 public:
  /// Creates the folders on the way, and a temporary file beside `path`.
  explicit AtomicFile(std::filesystem::path path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);

  /// Flushes to the disk and renames over the target.
  void Commit();

 private:
  std::filesystem::path path_;
  std::string temporaryPath_;  ///< Empty once committed.
  int descriptor_ = -1;
};

/// Replaces a whole file through an AtomicFile.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// True when one of the parts of `name`, split at '/' and '\', is "..".
bool HasParentPart(std::string_view name);

/// `text` without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace engine
