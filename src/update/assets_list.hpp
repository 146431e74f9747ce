#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/settings/const.hpp"
#include "update/transfer/async_file.hpp"

namespace quillmoor {

/// A file list: a line "name|length|md5" for each content file. Entries keep the order in which they were first added.
class AssetsList : public CoroutineHelper::AsyncFile {
 public:
  struct AssetInfo {
    std::string fname;  ///< Relative to the content root.
    std::int64_t len = 0;
    std::string checksum;

    bool operator==(const AssetInfo&) const = default;
  };

  /// Whether the name stays inside any folder that it is joined to.
  static bool IsSafeName(std::string_view name);

  AssetsList() = default;
  /// Begins to read the list in a folder or at a URL.
  explicit AssetsList(std::string_view root, std::string_view fileName = Const::updateFileListName);

  const std::vector<AssetInfo>& assets() const { return assets_; }
  /// Null for a name that is not listed. Good until the next `Set`.
  const AssetInfo* Find(const std::string& name) const;
  void Set(AssetInfo info);

  /// Adds the lines of a list's text. A malformed one is logged and skipped.
  void Read(std::string_view text);
  std::string ToString() const;
  /// Into the writable folder, under the name that it was read from. Throws IoError.
  void SaveToLocal() const;

 protected:
  void OnOK(std::string_view data) override { Read(data); }

 private:
  std::string fileName_ = Const::updateFileListName;
  std::vector<AssetInfo> assets_;
  std::unordered_map<std::string, std::size_t> places_;
};

}  // namespace quillmoor
