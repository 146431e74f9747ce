#include "update/transfer/async_file.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/host/folders.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor::CoroutineHelper {

AsyncFile::AsyncFile(std::string url, bool verbose, int timeoutSec)
    : url_(std::move(url)), loader_(PathHelper::FormatPathHeader(url_)) {
  if (verbose) Log::Info("Loading url: {0}", url_);
  if (timeoutSec <= 0) return;

  const auto expire = [this, timeoutSec] {
    Log::Error("WWW file {0} timeout after {1} sec", url_, timeoutSec);
    isTimeout_ = true;
  };
  timeoutTimer_ = TimeInfoManager::StartTimer(timeoutSec * 1000, 0, Guarded(this, expire));
}

AsyncFile::~AsyncFile() { StopTimer(); }

void AsyncFile::StopTimer() {
  if (const auto timer = std::exchange(timeoutTimer_, std::nullopt)) TimeInfoManager::StopTimer(*timer);
}

Task<> AsyncFile::Run() {
  if (!loader_) co_return;
  while (!isTimeout_ && !loader_->IsDone()) co_await NextFrame();

  StopTimer();
  const ScopeExit release([this] { loader_.reset(); });
  if (isTimeout_) {
    SetFailed("timeout");
  } else if (!loader_->Error().empty()) {
    SetFailed(loader_->Error());
  } else {
    OnOK(loader_->Bytes());
  }
}

void AsyncFile::SetFailed(std::string err) {
  error_ = std::move(err);
  OnError(error_);
}

void AsyncFile::OnOK(std::string_view data) { CommonExtern::SafeCall(cb, data); }

void AsyncFile::OnError(const std::string& err) {
  Log::Error("www {0} failed: {1}", loader_ ? loader_->Url() : url_, err);
  CommonExtern::SafeCall(cb, std::nullopt);
}

void AsyncFile::SaveAsLocal(std::string_view fileName, std::string_view content) const {
  const std::string target = PathHelper::CombinePath(Folders::Writable(), fileName);
  ReplaceFile(target, content);
  Log::Info("file {0} saved to {1}", url_, target);
}

}  // namespace quillmoor::CoroutineHelper
