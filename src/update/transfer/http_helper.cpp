/*
 * Fetches a text with a single request through the shared client and translates its outcome into
 * the callback's error or text. RequestWWW only sends; Report does the translation once the
 * request completes.
 */
#include "update/transfer/http_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "engine/io/http.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {
namespace {

constexpr char kTimedOut[] = "request Http already timeout ";

void Report(const HttpResult& result, const HttpHelper::TextCallback& callback) {
  switch (result.outcome) {
    case HttpOutcome::Finished:
      // A leading byte order mark is removed, so that parsers of the text do not trip over it.
      return CommonExtern::SafeCall(callback, std::nullopt, std::string(WithoutByteOrderMark(result.body)));
    case HttpOutcome::TimedOut:
      Log::Warning(kTimedOut);
      return CommonExtern::SafeCall(callback, kTimedOut, std::nullopt);
    default: Log::Error(result.error); return CommonExtern::SafeCall(callback, result.error, std::nullopt);
  }
}

}  // namespace

void HttpHelper::RequestWWW(const std::string& url, int timeoutSec, TextCallback callback) {
  Log::Info("request www from {0} with timeout {1} seconds", url, timeoutSec);
  // Negative timeouts are raised to 0, so -5 is sent as 0.
  HttpClient::Shared().Send({.url = url, .keepAlive = false, .timeout = std::chrono::seconds(std::max(timeoutSec, 0))},
                            {.onComplete = [callback](const HttpResult& result) { Report(result, callback); }});
}

}  // namespace quillmoor
