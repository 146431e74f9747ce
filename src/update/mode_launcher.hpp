#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "update/assets_list.hpp"
#include "update/launcher.hpp"
#include "update/version_file.hpp"

namespace quillmoor {

/// The steps of one update run, as a full package takes them.
///
/// The process may be killed at any moment, so the disk never claims more than it holds: the version record is saved
/// as incomplete before the first download and as complete only after the file list, and two marker files tell the
/// next start of an unzip that did not finish.
class ModeLauncher : public Tracked {
 public:
  using FileSizes = std::unordered_map<std::string, std::int64_t>;

  static constexpr int MaxRetryTimes = 5;
  static constexpr int SavingPoints = 10;               ///< About how often a large update saves its file list.
  static constexpr float maxIntervalOnProgress = 0.1f;  ///< Seconds.
  static constexpr char UnsafeFile[] = "assetsUnsafe";
  static constexpr char TempModeFile[] = "tempMode";
  static inline int MaxDownloadingJobsInParaller = 1;

  static void Init();
  /// Settles which content is the current one, emptying the writable folder when the package's is newer, and gives
  /// `owner` its mode launcher.
  static UpdateStep InitGameResources(Ref<Launcher> owner, Ref<Launcher::IListener> listener);
  /// The mode of an unfinished unzip wins over `mode`.
  static std::shared_ptr<ModeLauncher> GetModeLauncher(Ref<Launcher> owner, PackageSizeMode mode);

  // The marker files.
  static void CreateTempMode(PackageSizeMode mode);
  static std::optional<PackageSizeMode> GetTempPackageMode();
  static void DeleteTempMode();
  static void CreateUnsafeFile();
  static bool IsAssetsUnsafe();

  explicit ModeLauncher(PackageSizeMode mode = PackageSizeMode::Full) : mode(mode) {}
  virtual ~ModeLauncher() = default;

  // The steps, in their order.
  virtual UpdateStep PreprocessAssets();
  UpdateStep CheckFileList();
  /// Makes the list say what is really on disk, so that damaged files differ from the server's.
  UpdateStep VerifyAndModifyFileList();
  UpdateStep RequestServerConfig();
  UpdateStep CheckNeedForceUpdate();
  UpdateStep CheckEnableUpdate();
  UpdateStep GetRemoteVersion();
  UpdateStep CheckMainVersion();
  UpdateStep CheckNeedUpdate();
  UpdateStep UpdateAssets();

  /// What an answer of the configuration service means for the run. A good one is applied.
  LauncherResult ReadServerAnswer(const std::string& error, const std::string& text);

  const PackageSizeMode mode;
  bool strictUpdate = false;    ///< Verifies every listed file.
  bool verifyFileSize = false;  ///< Compares the server's lengths with those on disk, not with the list's.

 protected:
  /// Runs before the files are compared with the server's.
  virtual UpdateStep UpdateAssetsZip();

  /// Waits for the user's consent to a large download.
  Task<> DownloadConfirm(std::int64_t totalBytes);
  // From the writable folder. A failed read keeps what there is.
  Task<> RefreshCurVersion();
  Task<> RefreshCurFileList();

  static std::string SavedPath(std::string_view name);

  Ref<Launcher> owner_;
  Ref<Launcher::IListener> listener_;
  std::string remoteRoot_;

 private:
  class Attempt;

  void GetConfigFromServer(const std::string& url, Delegate<void(LauncherResult)> callback);
  void ProcessServerConfig(const JsonObjectPtr& config);
  std::string MakeQuery() const;

  std::optional<AssetsList::AssetInfo> Inspect(const AssetsList::AssetInfo& listed) const;
  /// Gives whether the record of this language could be read.
  Task<bool> ReadRemoteVersion(std::string language);

  UpdateStep RetryAssetsZip();
  /// Brings the current file list up to `remoteFiles`, as far as the downloads go.
  UpdateStep RetryDownloads(std::vector<AssetsList::AssetInfo> remoteFiles);
  UpdateStep DownloadFiles(std::vector<AssetsList::AssetInfo> remoteFiles);
  Task<FileSizes> GetLocalSavedFileSizeList(std::vector<AssetsList::AssetInfo> files);
  void RemoveAbandonedDownloads() const;

  std::unique_ptr<VersionFile> curVersion_ = std::make_unique<VersionFile>();
  std::unique_ptr<VersionFile> remoteVersion_ = std::make_unique<VersionFile>();
  std::unique_ptr<AssetsList> curFileList_ = std::make_unique<AssetsList>();
  bool fileListModified_ = false;
  bool confirmedDownload_ = false;

  // From the server's configuration.
  std::string assetsRoot_;
  bool serverEnableUpdating_ = false;
  bool needForceUpdating_ = false;
  bool needConfirmDownload_ = true;
  std::int64_t NEED_CONFIRM_DOWNLOAD_SIZE = 10'000'000;
};

/// A package whose content came in an expansion file. The host mounts that, so it updates like a full one.
class OBBModeLauncher : public ModeLauncher {
 public:
  OBBModeLauncher() : ModeLauncher(PackageSizeMode::OBB) {}

  UpdateStep PreprocessAssets() override { return HandleOBB(); }

 private:
  static UpdateStep HandleOBB() { co_return std::nullopt; }
};

}  // namespace quillmoor
