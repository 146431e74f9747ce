#include <filesystem>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/memory.hpp"
#include "foundation/files/file_util.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/flow/coroutines.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/util_ex.hpp"
#include "update/mode_launcher.hpp"
#include "update/transfer/downloading_file.hpp"

namespace quillmoor {
namespace {

using enum LauncherResult::Code;
using AssetInfo = AssetsList::AssetInfo;

constexpr float kFirstRetryWait = 1.0f;  ///< Seconds; it doubles with each failure.
constexpr int kJobsBetweenTrims = 8;

bool IsUpToDate(const AssetInfo& remote, const AssetsList& localFiles, const ModeLauncher::FileSizes& sizesOnDisk) {
  const AssetInfo* local = localFiles.Find(remote.fname);
  if (!local) return false;

  const auto onDisk = sizesOnDisk.find(remote.fname);
  const std::int64_t length = onDisk != sizesOnDisk.end() && onDisk->second != 0 ? onDisk->second : local->len;
  if (local->checksum == remote.checksum && length == remote.len) return true;

  Log::Info("fileName: {0}  localInfo: {1} -- {2}, remoteInfo: {3} -- {4}", remote.fname, local->checksum, length,
            remote.checksum, remote.len);
  return false;
}

}  // namespace

/// One try at downloading all that has changed. Transfers that are still running end with it.
class ModeLauncher::Attempt : public Tracked {
 public:
  Attempt(const ModeLauncher& launcher, AssetsList& localFiles) : launcher_(launcher), localFiles_(localFiles) {}
  ~Attempt() { AbortTransfers(); }

  void AddJob(const AssetInfo& file) {
    downloadingJobs_.push_back(file);
    // The lengths are the server's word, and must not overflow the sum.
    totalBytes_ += std::clamp(file.len, std::int64_t{0}, std::numeric_limits<std::int64_t>::max() - totalBytes_);
  }

  /// Gives the first error, as soon as there is one, or none when all jobs are done.
  Task<std::optional<std::string>> Run() {
    const CbEnumerator<Value> outcome;
    Async::Parallel(downloadingJobs_, {this, &Attempt::StartJob}, outcome.cb(), MaxDownloadingJobsInParaller);
    co_await outcome;
    co_return outcome.result().As<std::optional<std::string>>();
  }

  void AbortTransfers() {
    for (const auto& [name, transfer] : std::exchange(downloadingFiles_, {})) transfer->Dispose();
  }

  void ReportProgress() const { launcher_.listener_->OnProgress(downloadedBytes_, totalBytes_); }
  std::int64_t JobCount() const { return std::ssize(downloadingJobs_); }
  std::int64_t totalBytes() const { return totalBytes_; }

 private:
  void StartJob(const AssetInfo& file, Async::Done done) {
    const auto ended = [this, file, done](const std::string& err) { done(OnJobEnded(file, err)); };
    const auto transfer = std::make_shared<DownloadingFile>(PathHelper::JoinPath(launcher_.remoteRoot_, file.fname),
                                                            file, Guarded(this, ended));
    downloadingFiles_[file.fname] = transfer;
    launcher_.owner_->StartTask(DownloadingFile::Run(transfer));
  }

  /// Gives the job's error.
  std::optional<std::string> OnJobEnded(const AssetInfo& file, std::string err) {
    ++index_;
    try {
      if (err.empty()) RecordArrival(file);
    } catch (const std::exception& error) {
      Log::Exception(error);
      err = error.what();
    }
    if (err.empty()) return std::nullopt;
    failed_ = true;
    return err;
  }

  void RecordArrival(const AssetInfo& file) {
    localFiles_.Set(file);
    if (failed_) return;

    downloadedBytes_ += file.len;
    downloadingFiles_.erase(file.fname);

    const std::int64_t tenth = JobCount() / SavingPoints;
    const bool isLast = index_ >= JobCount();
    if (index_ % std::clamp<std::int64_t>(tenth, 20, 100) == 0) localFiles_.SaveToLocal();
    if (index_ % std::clamp<std::int64_t>(tenth, 1, 8) == 0 || isLast) ReportProgress();
    if (index_ % kJobsBetweenTrims == 0 || isLast) Memory::Trim();
  }

  const ModeLauncher& launcher_;
  AssetsList& localFiles_;
  std::vector<AssetInfo> downloadingJobs_;
  std::map<std::string, std::shared_ptr<DownloadingFile>> downloadingFiles_;
  std::int64_t index_ = 0;  ///< Jobs that have ended, well or not.
  std::int64_t downloadedBytes_ = 0;
  std::int64_t totalBytes_ = 0;
  bool failed_ = false;
};

UpdateStep ModeLauncher::UpdateAssets() {
  AssetsList remoteFiles(remoteRoot_);
  co_await remoteFiles.Run();
  if (remoteFiles.Failed()) co_return LauncherResult{UrlError, remoteFiles.error()};

  RemoveAbandonedDownloads();
  std::optional<LauncherResult> failure = co_await RetryAssetsZip();
  confirmedDownload_ = false;
  if (failure) co_return failure;

  remoteVersion_->SetIncompleted(true);
  remoteVersion_->SaveToLocal();
  failure = co_await RetryDownloads(remoteFiles.assets());
  confirmedDownload_ = false;
  if (!failure) {
    curFileList_->SaveToLocal();
    remoteVersion_->SetIncompleted(false);
    remoteVersion_->SaveToLocal();
    DownloadingFile::CloseAllConnections();
    CommonExtern::SafeCall(Launcher::updateCompleteCb);
  }
  DeleteTempMode();
  co_return failure;
}

/// A process that is killed leaves the temporary files of its transfers behind.
void ModeLauncher::RemoveAbandonedDownloads() const {
  const std::filesystem::path folder = Launcher::savingPath();
  for (const std::filesystem::path file : PathHelper::GetFileList(folder)) {
    const bool temporary = file.extension().native().starts_with(".tmp-");
    if (temporary && !curFileList_->Find(file.lexically_relative(folder))) PathHelper::RemoveFile(file);
  }
}

UpdateStep ModeLauncher::RetryAssetsZip() {
  for (int attempt = 1;; ++attempt) {
    const std::optional<LauncherResult> failure = co_await UpdateAssetsZip();
    if (failure) Log::Info("downloading failed: {0}", failure->msg);
    if (!failure || attempt == MaxRetryTimes) co_return failure;
    listener_->OnRetry(attempt, MaxRetryTimes);
  }
}

UpdateStep ModeLauncher::RetryDownloads(std::vector<AssetInfo> remoteFiles) {
  float wait = kFirstRetryWait;
  for (int attempt = 1;; ++attempt, wait *= 2.0f) {
    const std::optional<LauncherResult> failure = co_await DownloadFiles(remoteFiles);
    if (failure) Log::Info("downloading failed: {0}", failure->msg);
    if (!failure || attempt == MaxRetryTimes) co_return failure;
    listener_->OnRetry(attempt, MaxRetryTimes);
    co_await Seconds(wait);
  }
}

UpdateStep ModeLauncher::DownloadFiles(std::vector<AssetInfo> remoteFiles) {
  const auto startTime = Time::Real();
  FileSizes sizesOnDisk;
  if (verifyFileSize) {
    sizesOnDisk = co_await GetLocalSavedFileSizeList(curFileList_->assets());
    Log::Info("GetLocalSavedFileSizeList use time {0} s", Time::Real() - startTime);
  }

  AssetsList& localFiles = *curFileList_;
  Attempt attempt(*this, localFiles);
  for (const AssetInfo& file : remoteFiles) {
    if (file.fname != Const::assetsZipName && !IsUpToDate(file, localFiles, sizesOnDisk)) attempt.AddJob(file);
  }
  Log::Info("addDownloadingJobs use time {0} s", Time::Real() - startTime);

  co_await DownloadConfirm(attempt.totalBytes());
  listener_->OnAction(LauncherAction::Downloading);
  attempt.ReportProgress();
  listener_->OnStartDownloading();
  Log::Info("Start Downloading: files {0}, size {1}, paraller {2}", attempt.JobCount(),
            UIUtils::HumanReadableSize(static_cast<double>(attempt.totalBytes())), MaxDownloadingJobsInParaller);

  const std::optional<std::string> error = co_await attempt.Run();
  Log::Info("downloadingFiles use time {0} s", Time::Real() - startTime);
  if (!error) co_return std::nullopt;

  attempt.AbortTransfers();
  attempt.ReportProgress();
  localFiles.SaveToLocal();
  co_return LauncherResult{DownloadingFailed, *error};
}

Task<> ModeLauncher::DownloadConfirm(std::int64_t totalBytes) {
  if (totalBytes < NEED_CONFIRM_DOWNLOAD_SIZE || confirmedDownload_ || !needConfirmDownload_) co_return;

  listener_->OnNeedConfirm(Guarded(this, [this] { confirmedDownload_ = true; }),
                           Launcher::IListener::kConfirmDownloading, {Value(totalBytes)});
  while (!confirmedDownload_) co_await NextFrame();
}

Task<ModeLauncher::FileSizes> ModeLauncher::GetLocalSavedFileSizeList(std::vector<AssetInfo> files) {
  listener_->OnAction(LauncherAction::CheckFiles);
  const std::int64_t total = std::ssize(files);

  // Each file's size is written by the one worker that drew its index.
  std::vector<std::int64_t> sizes(files.size());
  std::atomic<std::int64_t> next = 0, finished = 0;
  const auto measure = [&](std::stop_token stop) {
    for (std::int64_t i = next++; i < total && !stop.stop_requested(); i = next++, ++finished) {
      sizes[i] = UtilEx::GetFileSize(SavedPath(files[i].fname));
    }
  };
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(measure);

  while (finished < total) {
    listener_->OnProgress(finished, total);
    co_await NextFrame();
  }

  FileSizes byName;
  for (std::int64_t i = 0; i < total; ++i) byName[files[i].fname] = sizes[i];
  co_return byName;
}

}  // namespace quillmoor
