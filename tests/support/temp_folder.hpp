#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/file.hpp"

namespace engine {

/// An empty folder of its own, deleted with all that it holds at the end of the scope.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX") {
    if (!mkdtemp(path_.data())) throw IoError("cannot create " + path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view relative) const { return path_ + '/' + std::string(relative); }

  /// Writes a file, making the folders on the way, and returns its full path.
  std::string Write(std::string_view relative, std::string_view bytes) const {
    const std::string path = *this / relative;
    ReplaceFile(path, bytes);
    return path;
  }

 private:
  std::string path_;
};

}  // namespace engine
