#pragma once

#include "update/mode_launcher.hpp"

namespace quillmoor {

/// A package that ships little more than its launcher. The bulk of the content comes as one resumable archive, which
/// is unzipped and verified before the ordinary downloads fill in the rest.
class MinimalModeLauncher : public ModeLauncher {
 public:
  MinimalModeLauncher() : ModeLauncher(PackageSizeMode::Minimal) {}

 protected:
  UpdateStep UpdateAssetsZip() override;

 private:
  UpdateStep DownloadAssetsZip();
  /// The archive's entry in the saved record, if there is one.
  Task<std::optional<AssetsList::AssetInfo>> ReadLocalArchiveInfo() const;
  UpdateStep UnzipAssets(bool deleteArchive);
  /// Gives whether all of it came out.
  Task<bool> Extract(std::int64_t archiveLength, bool deleteArchive);

  const std::string assetsZipPath_ = SavedPath(Const::assetsZipName);
  const std::string assetsZipInfoPath_ = SavedPath(Const::assetsZipInfoFileName);
};

}  // namespace quillmoor
