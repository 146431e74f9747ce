// Teaches the URL loader http and https.

#include "engine/core/format.hpp"
#include "engine/io/http.hpp"
#include "engine/io/url_loader.hpp"

namespace engine {
namespace {

// Only a finished answer with a 2xx status yields bytes. A finished 404 becomes the error "HTTP
// 404 Not Found", and its page is dropped.
UrlResult ToUrlResult(const HttpResult& result) {
  if (result.outcome != HttpOutcome::Finished) return {.error = result.error};
  // A finished result carries a response, as HttpTransfer reports the head before it ends with
  // that outcome.
  const HttpResponse& response = *result.response;
  if (!response.IsSuccess()) return {.error = Format("HTTP {0} {1}", response.status, response.statusMessage)};
  return {.bytes = result.body};
}

class HttpUrlTransfer final : public UrlTransfer {
 public:
  explicit HttpUrlTransfer(const std::string& url) {
    const auto keep = [result = result_](const HttpResult& answer) { *result = ToUrlResult(answer); };
    id_ = HttpClient::Shared().Send({.url = url}, {.onComplete = keep});
  }

  ~HttpUrlTransfer() override { HttpClient::Shared().Abort(id_); }

  // Takes the result out, so it is returned once; before completion and afterwards there is none.
  std::optional<UrlResult> Poll() override { return std::exchange(*result_, std::nullopt); }
  // Dispatches the whole shared client, so handlers of other transfers may run in here too.
  void Pump() override { HttpClient::Shared().Dispatch(); }

 private:
  // Shared with the handler, which still hears of the abort after this object is gone.
  std::shared_ptr<std::optional<UrlResult>> result_ = std::make_shared<std::optional<UrlResult>>();
  HttpTransferId id_{};
};

std::unique_ptr<UrlTransfer> Start(const std::string& url) { return std::make_unique<HttpUrlTransfer>(url); }

// Runs during static initialisation; https is only registered if http was accepted.
[[maybe_unused]] const bool registered =
    UrlLoader::RegisterScheme("http", &Start) && UrlLoader::RegisterScheme("https", &Start);

}  // namespace
}  // namespace engine
