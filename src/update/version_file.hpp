#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/settings/const.hpp"
#include "update/transfer/async_file.hpp"

namespace pugi {
class xml_document;
}

namespace quillmoor {

/// A version record, "version.xml": which body of content a folder or a server holds. One that cannot be parsed counts
/// as a failed read, and a failed read logs nothing.
class VersionFile : public CoroutineHelper::AsyncFile {
 public:
  VersionFile();
  /// Begins to read the record in a folder or at a URL.
  explicit VersionFile(std::string_view root);
  ~VersionFile() override;

  /// As read: a download into this content has not finished.
  bool Incompleted() const { return incomplete_; }
  /// Changes only what will be saved.
  void SetIncompleted(bool incomplete);

  /// Takes a record's text. Throws FormatError, and then changes nothing.
  void Read(std::string_view text);
  std::string ToString() const;
  /// Into the writable folder. Throws IoError.
  void SaveToLocal() const;

  std::int64_t timestamp = 0;  ///< Newer content has a larger one.
  std::string mainVersion;
  PackageSizeMode packageMode = PackageSizeMode::Full;
  std::optional<std::string> language;

 protected:
  void OnOK(std::string_view data) override;
  void OnError(const std::string&) override {}

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  bool incomplete_ = false;
};

}  // namespace quillmoor
