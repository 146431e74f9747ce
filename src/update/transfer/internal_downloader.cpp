/*
 * Downloads one file with blocking requests on a worker thread and brings the outcome back to the
 * main thread. Download starts the thread; Transfer finds out where to resume and lets Receive
 * write the fragments. Exceptions become a failure text inside Transfer, and Finish passes that
 * text to the handle on the main thread. The two threads share the handle's atomic counters while
 * the transfer runs.
 */
#include "update/transfer/internal_downloader.hpp"

#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "foundation/files/file_util.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/text_util.hpp"
#include "update/transfer/www_file.hpp"

namespace quillmoor {
namespace {

void RequireSuccess(const HttpResult& result) {
  // The outcome is tested first because the response is only read for a finished request.
  if (result.outcome != HttpOutcome::Finished) throw IoError(result.error);
  if (!result.response->IsSuccess()) {
    throw IoError(Format("The server sent an error: {0}-{1}", result.response->status, result.response->statusMessage));
  }
}

void RequireWebUrl(const std::string& url) {
  const std::string lower = ToLower(url);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) throw IoError("Not an http or https URL");
}

}  // namespace

void InternalDownloader::Download(const std::string& url, std::int64_t, const std::string& savePath) {
  const bool resume = Const::DownloadResumable;
  const Delegate<void(const std::string&)> finish(this, &InternalDownloader::Finish);
  try {
    if (!resume) RequireWebUrl(url);
    // Destroying thread_ requests a stop and joins, so the transfer cannot outlive this object,
    // though the destructor waits for it to return.
    thread_ = std::jthread([=, this](std::stop_token stop) {
      // Transfer runs while the capture is being initialised, which is still on the worker thread.
      // Only its result and `finish` go to the main thread.
      DispatcherEx::RunOnMainThread([finish, failure = Transfer(url, savePath, resume, stop)] { finish(failure); });
    });
  } catch (const std::exception& error) {
    Log::Error("url:{0}", url);
    Log::Error(error.what());
    return wwwFile_.OnError(error.what());
  }
  if (!resume) wwwFile_.OnProgress();
}

std::string InternalDownloader::Transfer(const std::string& url, const std::string& savePath, bool resume,
                                         std::stop_token stop) {
  try {
    if (resume) {
      const std::int64_t present = UtilEx::GetFileSize(savePath);
      const std::int64_t length = GetLength(url, stop);
      // With 40 bytes present out of 100, the count starts at 40 and Receive asks for the rest
      // from offset 40. With all 100 present, no further request is made.
      wwwFile_.completedLen = std::min(present, length);
      if (present >= length) return {};
    }
    Receive(url, savePath, stop);
    return {};
  } catch (const std::exception& error) {
    return error.what();
  }
}

std::int64_t InternalDownloader::GetLength(const std::string& url, std::stop_token stop) {
  Log::Info(url);
  const HttpResult result = HttpClient::Perform({.url = url, .method = HttpMethod::Head}, {}, stop);
  RequireSuccess(result);
  // Without a length there is no telling whether the file on disk is complete, so resuming fails
  // here.
  if (!result.response->contentLength) throw IoError("The server does not tell the file's length");
  return *result.response->contentLength;
}

void InternalDownloader::Receive(const std::string& url, const std::string& savePath, std::stop_token stop) {
  HttpRequest request{.url = url, .fragmentSize = bufferLen};
  if (wwwFile_.completedLen > 0) request.rangeStart = wwwFile_.completedLen;

  // The client only logs what its handlers throw, so the first file error is kept here and ends the request.
  std::exception_ptr fileError;
  // The request can be stopped for two reasons: the thread's own stop, passed on below, or a file
  // error. A source of its own serves both, and a stop requested earlier is passed on at once.
  std::stop_source cancel;
  const std::stop_callback passOn(stop, [&] { cancel.request_stop(); });
  const auto write = [&](const HttpResponse& response, const auto& action) {
    try {
      // The body of an error response never reaches the file, and after the first file error the
      // remaining fragments are skipped.
      if (response.IsSuccess() && !fileError) action();
    } catch (const IoError&) {
      fileError = std::current_exception();
      cancel.request_stop();
    }
  };

  HttpHandlers handlers;
  handlers.onResponse = [&](const HttpResponse& response) {
    write(response, [&] { BeginWriting(response, savePath); });
  };
  handlers.onFragment = [&](const HttpResponse& response, std::string_view bytes) {
    write(response, [&] { Append(bytes, savePath); });
  };
  const HttpResult result = HttpClient::Perform(request, handlers, cancel.get_token());
  // A file error cancels the request, so it has to be rethrown before RequireSuccess, which would
  // otherwise report the cancellation in place of its cause.
  if (fileError) std::rethrow_exception(fileError);
  RequireSuccess(result);
}

void InternalDownloader::Finish(const std::string& failure) {
  if (!failure.empty()) {
    Log::Error("{0}:{1}", wwwFile_.fname, failure);
    return wwwFile_.OnError(failure);
  }

  wwwFile_.isCompleted = true;
  CommonExtern::SafeCall(downloadFinished_);
  wwwFile_.OnProgress();
  // A totalLen of 0 switches the comparison off. With 100 expected, 90 completed bytes are
  // recorded as a size error.
  if (const std::int64_t completed = wwwFile_.completedLen; wwwFile_.totalLen != 0 && wwwFile_.totalLen != completed) {
    Log::Error("{0} len not match {1} != {2}", wwwFile_.fname, completed, wwwFile_.totalLen);
    wwwFile_.OnError(kSizeError);
  }
}

}  // namespace quillmoor
