/*
 * Downloads one file through the shared HTTP client, writing from the client's handlers. Download
 * decides where to start and Send issues the request; OnResponse prepares the file, OnFragment
 * appends to it, and OnComplete sorts the ending into answered or broken off. httpRequest_ tells
 * whether a request is still wanted: it is emptied on completion or when the request is dropped,
 * and completions that find it empty are ignored.
 */
#include "update/transfer/streaming_downloader.hpp"

#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "foundation/files/file_util.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/util/safe_call.hpp"
#include "update/transfer/www_file.hpp"

namespace quillmoor {

void StreamingDownloader::Download(const std::string& url, std::int64_t fLen, const std::string& savePath) {
  url_ = url;
  savePath_ = savePath;

  // File system errors are not handled at this point; writing to the same path is left to bring
  // them up.
  std::error_code reportedByWriting;
  if (!Const::DownloadResumable) {
    std::filesystem::remove(savePath, reportedByWriting);
  } else if (std::filesystem::exists(savePath, reportedByWriting)) {
    const std::int64_t present = std::min(UtilEx::GetFileSize(savePath), fLen);
    wwwFile_.completedLen = present;
    wwwFile_.lastReadSize += present;
    // The file is already there in full, so no request is sent. The handle's constructor calls
    // Download, so its callbacks can run before that constructor returns.
    if (present == fLen) return Finish();
  }
  Send();
}

void StreamingDownloader::Send() {
  HttpRequest request{.url = url_, .fragmentSize = STREAM_FRAGMENT_SIZE};
  // A download from the beginning sends no range at all; one with 40 bytes on disk starts at
  // offset 40.
  if (wwwFile_.completedLen > 0) request.rangeStart = wwwFile_.completedLen;

  using Self = StreamingDownloader;
  httpRequest_ = HttpClient::Shared().Send(request, {Guarded(this, std::bind_front(&Self::OnResponse, this)),
                                                     Guarded(this, std::bind_front(&Self::OnFragment, this)),
                                                     Guarded(this, std::bind_front(&Self::OnComplete, this))});
}

void StreamingDownloader::OnResponse(const HttpResponse& response) {
  try {
    if (response.IsSuccess()) BeginWriting(response, savePath_);
  } catch (const IoError& error) {
    Fail(error.what());
  }
}

void StreamingDownloader::OnFragment(const HttpResponse& response, std::string_view bytes) {
  if (!response.IsSuccess()) {
    // Only the first fragment of an error page is kept, which bounds the message built in
    // OnAnswered to one fragment of the page.
    if (errorPage_.empty()) errorPage_ = bytes;
    return;
  }

  try {
    Append(bytes, savePath_);
  } catch (const IoError& error) {
    return Fail(error.what());
  }
  wwwFile_.OnProgress();
}

void StreamingDownloader::OnComplete(const HttpResult& result) {
  // An empty id means that Fail or DropRequest has let go of the request. Returning here keeps the
  // abort's outcome from overwriting the error that Fail recorded.
  if (std::exchange(httpRequest_, {}) == HttpTransferId{}) return;
  result.outcome == HttpOutcome::Finished ? OnAnswered(*result.response) : OnBrokenOff(result);
}

void StreamingDownloader::OnAnswered(const HttpResponse& response) {
  if (response.IsSuccess()) {
    Log::Info("StreamingDownloader Download State Finished url:{0}, savePath:{1}", url_, savePath_);
    // The error is recorded before Finish runs, so the notification and the callback can already
    // see it.
    if (wwwFile_.completedLen < wwwFile_.totalLen) wwwFile_.OnError(kSizeError);
  } else {
    wwwFile_.OnError(
        Format("Request finished Successfully, but the server sent an error. Status Code: {0}-{1} Message: {2}",
               response.status, response.statusMessage, errorPage_));
    Log::Warning(wwwFile_.errMsg);
  }
  Log::Info("Download Finished url:{0}, savePath:{1}", url_, savePath_);
  Finish();
}

// Finish is not called on this path: isCompleted stays false, and the recorded error is what ends
// WWWFile::Run.
void StreamingDownloader::OnBrokenOff(const HttpResult& result) {
  const auto record = [this](std::string_view headline, std::string_view detail = {}) {
    wwwFile_.OnError(Format("{0}{1}", headline, detail));
    Log::Error(wwwFile_.errMsg);
    Log::Error("{0} url:{1}, savePath:{2}", headline, url_, savePath_);
  };

  switch (result.outcome) {
    case HttpOutcome::Aborted: wwwFile_.OnError("Request Aborted!"); return Log::Warning(wwwFile_.errMsg);
    case HttpOutcome::ConnectionTimedOut: return record("Connection Timed Out!");
    case HttpOutcome::TimedOut: return record("Processing the request Timed Out!");
    // An empty error text is replaced, so the message never ends after the headline.
    default:
      return record("Request Finished with Error!", " " + (result.error.empty() ? "No Exception" : result.error));
  }
}

void StreamingDownloader::Finish() {
  wwwFile_.OnProgress();
  CommonExtern::SafeCall(downloadFinished_);
  wwwFile_.isCompleted = true;
}

void StreamingDownloader::Fail(std::string why) {
  // The request is dropped first, so no more fragments are wanted by the time the error shows on
  // the handle.
  DropRequest();
  wwwFile_.OnError(std::move(why));
}

void StreamingDownloader::DropRequest() {
  // The id is cleared before Abort is called, so a completion arriving during that call would be
  // ignored by OnComplete.
  if (httpRequest_ != HttpTransferId{}) HttpClient::Shared().Abort(std::exchange(httpRequest_, {}));
}

}  // namespace quillmoor
