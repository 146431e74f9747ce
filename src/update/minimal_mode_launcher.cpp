#include "update/minimal_mode_launcher.hpp"

#include <filesystem>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/io/thread_priority.hpp"
#include "foundation/files/file_util.hpp"
#include "foundation/files/path_helper.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "update/transfer/www_file.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using enum LauncherResult::Code;
using Tracking = SDKCustomTrackHelper;

void TrackUnzipResult(Tracking::ActionResult result) { Tracking::Track(Tracking::Action::UNCOMPRESS_RESULT, result); }

struct UnzipState {
  ZipHelper::Progress extracted = 0;
  std::atomic<bool> failed = false;
  std::atomic<bool> finished = false;  ///< Set last.
};

void HandleUpdateZipThread(const std::string& archive, const std::string& folder, bool deleteArchive,
                           UnzipState& state) {
  try {
    RaiseThreadPriority();
    const auto startTime = std::chrono::steady_clock::now();
    state.failed = !UtilEx::UnzipFile(archive, folder, &state.extracted);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - startTime;
    Log::Info("----- HandleUpdateZipThread cost time:{0:0.###}s", took.count());
    if (deleteArchive) PathHelper::RemoveFile(archive);
    Log::Info("----- HandleUpdateZipThread extractProc:{0}", state.extracted.load());
  } catch (const std::exception& error) {
    Log::Exception(error);
    state.failed = true;
  }
  state.finished = true;
}

}  // namespace

UpdateStep MinimalModeLauncher::UpdateAssetsZip() {
  if (auto failure = co_await DownloadAssetsZip()) co_return failure;

  CreateTempMode(PackageSizeMode::Minimal);
  if (auto failure = co_await UnzipAssets(true)) co_return failure;
  DeleteTempMode();

  // Whatever did not come out whole is found here, and then downloaded like any changed file.
  strictUpdate = true;
  co_await VerifyAndModifyFileList();
  co_return std::nullopt;
}

Task<std::optional<AssetsList::AssetInfo>> MinimalModeLauncher::ReadLocalArchiveInfo() const {
  if (!fs::exists(assetsZipInfoPath_)) co_return std::nullopt;

  AssetsList record(Launcher::savingPath(), Const::assetsZipInfoFileName);
  co_await record.Run();
  const AssetsList::AssetInfo* info = record.Find(Const::assetsZipName);
  co_return info ? std::optional(*info) : std::nullopt;
}

UpdateStep MinimalModeLauncher::DownloadAssetsZip() {
  listener_->OnAction(LauncherAction::DownloadAssetsZip);
  const std::optional<AssetsList::AssetInfo> local = co_await ReadLocalArchiveInfo();
  std::int64_t partialSize = UtilEx::GetFileSize(assetsZipPath_);
  if (local && fs::exists(assetsZipPath_) && partialSize == local->len) co_return std::nullopt;

  AssetsList record(remoteRoot_, Const::assetsZipInfoFileName);
  co_await record.Run();
  const AssetsList::AssetInfo* remote = record.Find(Const::assetsZipName);
  if (!remote || remote->len < 0) co_return LauncherResult{UrlError, record.url()};

  if (local != *remote) {
    PathHelper::RemoveFile(assetsZipPath_);
    partialSize = 0;
  } else if (partialSize > 0) {
    listener_->OnAction(LauncherAction::DownloadResumableAssetsZip);
  }
  listener_->OnMusic(true);
  record.SaveToLocal();
  co_await DownloadConfirm(remote->len - partialSize);

  WWWFile archive(PathHelper::JoinPath(remoteRoot_, Const::assetsZipName), remote->len, assetsZipPath_,
                  [this](const WWWFile& file) { listener_->OnProgress(file.completedLen, file.totalLen); });
  co_await archive.Run();
  if (archive.error) co_return LauncherResult{DownloadingFailed, "DownloadAssetsZip error: " + archive.errMsg};
  co_return std::nullopt;
}

UpdateStep MinimalModeLauncher::UnzipAssets(bool deleteArchive) {
  using enum Tracking::ActionResult;
  Tracking::Track(Tracking::Action::UNCOMPRESS);
  if (!fs::exists(assetsZipPath_)) {
    TrackUnzipResult(PASS);
    co_return std::nullopt;
  }

  AssetsList record(Launcher::savingPath(), Const::assetsZipInfoFileName);
  co_await record.Run();
  const AssetsList::AssetInfo* info = record.Find(Const::assetsZipName);
  if (!info) {
    TrackUnzipResult(FAILED);
    co_return LauncherResult{UrlError, record.Failed() ? record.error() : record.url()};
  }
  if (UtilEx::GetFileSize(assetsZipPath_) != info->len) {
    PathHelper::RemoveFile(assetsZipPath_);
    PathHelper::RemoveFile(assetsZipInfoPath_);
    TrackUnzipResult(PASS);
    co_return LauncherResult{ValidationFailed, "verify assets zip failed "};
  }

  TrackUnzipResult(co_await Extract(info->len, deleteArchive) ? SUCCESS : FAILED);
  co_await RefreshCurVersion();
  co_await RefreshCurFileList();
  co_return std::nullopt;
}

Task<bool> MinimalModeLauncher::Extract(std::int64_t archiveLength, bool deleteArchive) {
  CreateUnsafeFile();
  UnzipState state;
  // Joined with this task's end, so that quitting waits for it.
  const std::jthread thread(HandleUpdateZipThread, assetsZipPath_, Launcher::savingPath(), deleteArchive,
                            std::ref(state));
  listener_->OnMusic(true);
  listener_->OnAction(LauncherAction::HandleAssetsZip);

  while (!state.finished) {
    listener_->OnProgress(state.extracted, archiveLength);
    co_await NextFrame();
  }
  listener_->OnProgress(archiveLength, archiveLength);
  co_return !state.failed;
}

}  // namespace quillmoor
