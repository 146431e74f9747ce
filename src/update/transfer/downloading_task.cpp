/*
 * Downloads a list of files as jobs under Async::Parallel, which is given
 * MaxDownloadingJobsInParaller as its limit. StartTask checks its inputs, clears what an earlier
 * start left in flight and hands the list over; StartJob creates one transfer per file, and
 * OnJobEnded settles its bytes and passes the outcome on through `done`. The batch's final handler
 * stores the error and sets done_, the flag on which Run waits frame by frame. Progress is the sum
 * of finished files and the partial counts in tempSizeDic_.
 */
#include "update/transfer/downloading_task.hpp"

#include "engine/core/contain.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "update/transfer/downloading_file.hpp"

namespace quillmoor {

DownloadingTask::DownloadingTask(Ref<Component> owner, std::string url, FileCallback onFileCb,
                                 ProgressCallback onProgress, std::optional<std::vector<FileInfo>> fileInfos)
    : owner_(owner),
      baseUrl_(std::move(url)),
      onFileCb_(std::move(onFileCb)),
      onProgress_(std::move(onProgress)),
      fileInfos_(std::move(fileInfos)) {}

DownloadingTask::~DownloadingTask() { AbortTransfers(); }

void DownloadingTask::AddDownloadFile(FileInfo file) {
  if (!fileInfos_) fileInfos_.emplace();
  fileInfos_->push_back(std::move(file));
}

void DownloadingTask::StartTask() {
  if (!owner_) return OnError("Error! DownloadingTask's owner is NULL");
  if (baseUrl_.empty()) return OnError("Error! DownloadingTask's baseUrl is NULL or Empty");
  if (!fileInfos_) return OnError("Error! DownloadingTask's fileinfos is NULL");

  AbortTransfers();
  tempSizeDic_.clear();
  done_ = false;
  for (const FileInfo& file : *fileInfos_) totalSize_ += file.len;

  const auto finish = [this](const Value& error) {
    done_ = true;
    current_ = error.As<std::optional<std::string>>();
  };
  Async::Parallel(*fileInfos_, {this, &DownloadingTask::StartJob}, Guarded(this, finish), MaxDownloadingJobsInParaller);
}

void DownloadingTask::StartJob(const FileInfo& file, Async::Done done) {
  const auto ended = [this, file, done](const std::string& err) { OnJobEnded(file, err, done); };
  const auto progress = [this, name = file.fname](std::int64_t written, std::int64_t) {
    // The count replaces the file's previous one, so `written` has to be the running total for
    // that file and not an increment.
    tempSizeDic_[name] = written;
    CommonExtern::SafeCall(onProgress_, DownloadedSize(), totalSize_);
  };
  const auto transfer = std::make_shared<DownloadingFile>(PathHelper::JoinPath(baseUrl_, file.fname), file,
                                                          Guarded(this, ended), Guarded(this, progress));
  downloadingFiles_.push_back(transfer);
  if (owner_) owner_->StartTask(DownloadingFile::Run(transfer));
}

void DownloadingTask::OnJobEnded(const FileInfo& file, const std::string& err, const Async::Done& done) {
  const std::optional<std::string> error = err.empty() ? std::nullopt : std::optional(err);
  // The file's bytes move from the partial counts to currentSize_, and the erase below keeps them
  // from being counted twice. A failed file just drops out of the sum.
  if (!error) currentSize_ += file.len;
  tempSizeDic_.erase(file.fname);
  // The listener hears of the file before `done` lets the batch move on or end.
  Contain([&] { CommonExtern::SafeCall(onFileCb_, error, file); });
  done(error);
}

void DownloadingTask::AbortTransfers() {
  // The list is emptied before the first Dispose, so the loop runs over its own copy.
  for (const auto& transfer : std::exchange(downloadingFiles_, {})) transfer->Dispose();
}

Task<std::optional<std::string>> DownloadingTask::Run() {
  while (!done_) co_await NextFrame();
  co_return current_;
}

void DownloadingTask::OnError(std::string error) {
  done_ = true;
  current_ = std::move(error);
}

std::int64_t DownloadingTask::DownloadedSize() const {
  // With 300 bytes in finished files and two transfers at 50 and 20, this gives 370.
  std::int64_t size = currentSize_;
  for (const auto& [name, written] : tempSizeDic_) size += written;
  return size;
}

}  // namespace quillmoor
