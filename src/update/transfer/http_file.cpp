/*
 * Runs one HTTP request and turns its events into overridable handlers. The constructor sends the
 * request; successful fragments go to OnData, Run calls Poll between frames, and OnComplete leads
 * to either OnOK or SetFailed. Both paths end in Report, which sets done_ and uses up the
 * callback, and done_ makes later events fall through.
 */
#include "update/transfer/http_file.hpp"

#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor::CoroutineHelper {

void HttpFile::Init(int maxParallel) { HttpClient::Shared().SetMaxConnectionsPerServer(maxParallel); }

void HttpFile::CloseAllConnections() { HttpClient::Shared().CloseAllConnections(); }

void HttpFile::FailOnIoError(const auto& action) {
  try {
    action();
  } catch (const IoError& error) {
    SetFailed(error.what());
  }
}

Task<> HttpFile::Run(std::shared_ptr<HttpFile> file) {
  while (!file->done_) {
    co_await NextFrame();
    // The download may have ended or been disposed of during the wait, so done_ is tested again
    // before polling.
    if (!file->done_) file->FailOnIoError([&] { file->Poll(); });
  }
}

HttpFile::HttpFile(std::string url, Callback cb, bool verbose, int timeoutSec)
    : url_(std::move(url)), cb_(std::move(cb)) {
  request_ = HttpClient::Shared().Send(
      {.url = PathHelper::FormatPathSeparator(url_, '/'), .timeout = std::chrono::seconds(std::max(timeoutSec, 0))},
      {.onFragment = Guarded(this, std::bind_front(&HttpFile::OnFragment, this)),
       .onComplete = Guarded(this, std::bind_front(&HttpFile::OnComplete, this))});
  if (verbose) Log::Info("Loading url: {0}", url_);
}

// Virtual calls in a destructor do not reach derived classes, so an override of Dispose is not run
// from here.
HttpFile::~HttpFile() { HttpFile::Dispose(); }

void HttpFile::OnFragment(const HttpResponse& response, std::string_view data) {
  if (!done_ && response.IsSuccess()) FailOnIoError([&] { OnData(data); });
}

void HttpFile::OnComplete(const HttpResult& result) {
  if (done_) return;
  // The error was stored earlier by FailSoon, and it takes precedence over the outcome of the
  // aborted request.
  if (Failed()) return SetFailed(error_);
  if (result.outcome != HttpOutcome::Finished) {
    return SetFailed(result.error.empty() ? Format("invavlid request:{0}", url_) : result.error);
  }
  FailOnIoError([this] { OnOK(); });
}

void HttpFile::FailSoon(std::string err) {
  error_ = std::move(err);
  // Unlike Dispose, this leaves done_ unset and request_ in place, so that OnComplete still gets
  // through and reports the error.
  HttpClient::Shared().Abort(request_);
}

void HttpFile::SetFailed(std::string err) {
  error_ = std::move(err);
  // Disposing first sets done_, so a completion caused by the abort is ignored and cannot report a
  // second time.
  Dispose();
  OnError(error_);
}

void HttpFile::Dispose() {
  done_ = true;
  if (request_ != HttpTransferId{}) HttpClient::Shared().Abort(std::exchange(request_, {}));
}

void HttpFile::OnOK() { Report({}); }

void HttpFile::OnError(const std::string& err) {
  Log::Error("http {0} failed: {1}", url_, err);
  Report(err);
}

void HttpFile::Report(const std::string& err) {
  done_ = true;
  // The callback is taken out before it is called, so a repeated Report finds it empty.
  CommonExtern::SafeCall(std::exchange(cb_, nullptr), err);
}

}  // namespace quillmoor::CoroutineHelper
