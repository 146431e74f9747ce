#include "update/transfer/downloading_file.hpp"

#include "engine/core/log.hpp"
#include "engine/host/folders.hpp"
#include "foundation/util/path_helper.hpp"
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

void DownloadingFile::OnData(std::string_view data) {
  if (verbose) Log::Info("{0} data:{1}", info_.fname, data.size());
  if (!fs_) return;

  len_ += std::ssize(data);
  // A file that has outgrown its entry will be refused, so the rest need only be counted.
  if (len_ <= info_.len) {
    fs_->Write(data);
    md5_.Add(data);
  }
  CommonExtern::SafeCall(onProgress_, len_, info_.len);
}

void DownloadingFile::OnOK() {
  if (verbose) Log::Info("{0} OK", info_.fname);
  if (len_ != info_.len) return SetFailed(Format("Size incorrect: {0}!={1}", len_, info_.len));
  if (const std::string checksum = md5_.Finish(); checksum != ToLower(info_.checksum)) {
    return SetFailed(Format("Checksum incorrect: {0}!={1}", checksum, info_.checksum));
  }
  if (!fs_) return SetFailed(Format("{0} was closed before it was complete", info_.fname));

  fs_->Commit();
  Close();
  HttpFile::OnOK();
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
