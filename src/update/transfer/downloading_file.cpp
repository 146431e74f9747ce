#include "update/transfer/downloading_file.hpp"

#include "engine/core/log.hpp"
#include "engine/host/folders.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {

std::string DownloadingFile::Escape(std::string_view url) { return ReplaceAll(url, "#", "%23"); }

DownloadingFile::DownloadingFile(std::string_view url, AssetsList::AssetInfo info, Callback cb,
                                 ProgressCallback onProgress)
    : HttpFile(Escape(url), std::move(cb), verbose, kTimeoutSeconds),
      info_(std::move(info)),
      onProgress_(std::move(onProgress)) {
  try {
    if (!AssetsList::IsSafeName(info_.fname)) throw IoError(Format("'{0}' is not a content file's name", info_.fname));
    fs_.emplace(PathHelper::JoinPath(Folders::Writable(), info_.fname));
  } catch (const IoError& error) {
    FailSoon(error.what());
  }
}

void DownloadingFile::WorkOnDisk(auto work) {
  // A disk that is slower than the network must hold the download up, or the file would pile up in memory.
  constexpr int kMaxQueuedPieces = 4;
  if (piecesQueued_ >= kMaxQueuedPieces) diskWork_.get();

  ++piecesQueued_;
  auto inTurn = [this, before = std::move(diskWork_), work = std::move(work)]() mutable {
    if (before.valid()) before.get();
    work();
    --piecesQueued_;
  };
  diskWork_ = std::async(std::launch::async, std::move(inTurn));
}

void DownloadingFile::OnData(std::string_view data) {
  if (verbose) Log::Info("{0} data:{1}", info_.fname, data.size());
  if (!fs_) return;

  len_ += std::ssize(data);
  // A file that has outgrown its entry will be refused, so the rest need only be counted.
  if (len_ <= info_.len) {
    WorkOnDisk([this, bytes = std::string(data)] {
      fs_->Write(bytes);
      md5_.Add(bytes);
    });
  }
  CommonExtern::SafeCall(onProgress_, len_, info_.len);
}

void DownloadingFile::OnOK() {
  if (verbose) Log::Info("{0} OK", info_.fname);
  if (len_ != info_.len) return SetFailed(Format("Size incorrect: {0}!={1}", len_, info_.len));
  if (!fs_) return SetFailed(Format("{0} was closed before it was complete", info_.fname));

  WorkOnDisk([this] { VerifyAndCommit(); });
  received_ = true;
}

void DownloadingFile::VerifyAndCommit() {
  if (const std::string checksum = md5_.Finish(); checksum != ToLower(info_.checksum)) {
    throw IoError(Format("Checksum incorrect: {0}!={1}", checksum, info_.checksum));
  }
  fs_->Commit();
}

void DownloadingFile::Poll() {
  if (!received_ || diskWork_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  diskWork_.get();
  Close();
  HttpFile::OnOK();
}

void DownloadingFile::Close() {
  if (diskWork_.valid()) diskWork_.wait();
  fs_.reset();
}

void DownloadingFile::OnError(const std::string& err) {
  if (verbose) Log::Info("{0} err:{1}", info_.fname, err);
  Close();
  HttpFile::OnError(err);
}

void DownloadingFile::Dispose() {
  HttpFile::Dispose();
  Close();
}

}  // namespace quillmoor
