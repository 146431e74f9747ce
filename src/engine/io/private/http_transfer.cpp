/*
 * Drives HTTP requests through libcurl's multi interface and turns their progress into reports
 * that the owner takes out. Start sets up an easy handle and adds it to an HttpConnections;
 * Advance lets libcurl run the callbacks, which gather head and body, and then calls Finish for
 * each transfer that has ended. Both End and Abort detach the handle, set done_ and leave the
 * result as the last report. The total and stall limits are watched here rather than by libcurl,
 * so CheckTimeouts has to be called regularly.
 */
#include "engine/io/private/http_transfer.hpp"

#include <algorithm>
#include <charconv>
#include <new>
#include <utility>

#include "engine/core/format.hpp"

namespace engine {
namespace {

// The longest sleep of Wait, after which the caller can check the time-outs again.
constexpr int kTimeoutResolutionMs = 20;
constexpr long kReceiveBufferSize = 64 << 10;  // libcurl reads up to a hundred of these before we get a say.
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https";

std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return {};
  std::string result = text;
  curl_free(text);
  return result;
}

std::string ServerOf(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  return UrlPart(parsed.get(), CURLUPART_HOST) + ':' + UrlPart(parsed.get(), CURLUPART_PORT);
}

bool IsLoopback(std::string_view server) {
  // The colon ends the host name, so that "localhost.net:80" does not match.
  return server.starts_with("127.0.0.1:") || server.starts_with("localhost:") || server.starts_with("[::1]:");
}

/// File names and query values reach us as they are, but a request line cannot hold spaces or non-ASCII bytes.
std::string EscapeUnsendable(std::string_view url) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // A '%' passes unchanged, so parts that are escaped already are not escaped twice.
    if (byte > ' ' && byte < 0x7f) {
      escaped += c;
    } else {
      // A space, 0x20, becomes "%20".
      escaped += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return escaped;
}

/// Takes a prefix, in any case, and the blanks after it off the text.
bool Consume(std::string_view& text, std::string_view prefix) {
  // The text stays untouched on a mismatch, so the caller can try another prefix on it.
  if (!StartsWithIgnoringCase(text, prefix)) return false;
  text = Trimmed(text.substr(prefix.size()));
  return true;
}

// Reads digits up to the first other character: "100-199/500" gives 100. No digits, a negative
// number or an overflow give none.
std::optional<std::int64_t> LeadingCount(std::string_view text) {
  std::int64_t count = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc() || count < 0) return {};
  return count;
}

std::string_view AfterFirstWord(std::string_view text) {
  // Without a space, find returns npos, and the limit to the size makes the result empty.
  return Trimmed(text.substr(std::min(text.find(' '), text.size())));
}

}  // namespace

HttpConnections::HttpConnections() {
  // A local static runs this once, even if several threads create connections at the same time.
  [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
  handle_.reset(curl_multi_init());
  if (!handle_) throw std::bad_alloc();
}

void HttpConnections::Advance() {
  int count = 0;
  curl_multi_perform(handle(), &count);
  while (const CURLMsg* message = curl_multi_info_read(handle(), &count)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The pointer that Configure stored under CURLOPT_PRIVATE leads back to the transfer.
    void* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Finish removes the handle, after which the message is no longer valid; its result is
    // therefore passed by value. This also happens outside the callbacks, where libcurl does not
    // allow a handle to be removed.
    static_cast<HttpTransfer*>(transfer)->Finish(message->data.result);
  }
}

void HttpConnections::Wait() { curl_multi_poll(handle(), nullptr, 0, kTimeoutResolutionMs, nullptr); }

void HttpConnections::Wake() { curl_multi_wakeup(handle()); }

HttpTransfer::HttpTransfer(HttpRequest request, bool streamed) : request_(std::move(request)), streamed_(streamed) {
  request_.url = EscapeUnsendable(request_.url);
  // With a size of 0, Stream would add empty fragments without end.
  request_.fragmentSize = std::max<std::size_t>(request_.fragmentSize, 1);
  server_ = ServerOf(request_.url);
}

// Leaves the set before handle_ is freed. The HttpConnections must therefore outlive a running
// transfer.
HttpTransfer::~HttpTransfer() { Disconnect(); }

void HttpTransfer::Start(HttpConnections& connections) {
  if (server_.empty()) return End(HttpOutcome::Error, "Not an http or https URL: " + request_.url);

  handle_.reset(curl_easy_init());
  if (!handle_) return End(HttpOutcome::Error, "Out of memory");
  Configure();

  if (const CURLMcode code = curl_multi_add_handle(connections.handle(), handle_.get()); code != CURLM_OK) {
    return End(HttpOutcome::Error, curl_multi_strerror(code));
  }
  // Set only once the handle has been added, so that End on the paths above does not try to remove
  // it.
  connections_ = &connections;
}

void HttpTransfer::Configure() {
  const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle_.get(), option, value); };

  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_NOBODY, long{request_.method == HttpMethod::Head});
  set(CURLOPT_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connectTimeout.count()));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);

  // A proxy from the environment cannot reach this machine's own servers.
  if (IsLoopback(server_)) set(CURLOPT_PROXY, "");
  // libcurl copies strings, so the temporary may go. A start of 100 gives "100-", an open range.
  if (request_.rangeStart) set(CURLOPT_RANGE, (std::to_string(*request_.rangeStart) + '-').c_str());
  if (!request_.keepAlive) {
    set(CURLOPT_FRESH_CONNECT, 1L);
    // Unlike strings, the list is not copied: headers_ has to keep it for as long as the handle
    // may use it.
    headers_.reset(curl_slist_append(nullptr, "Connection: close"));
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_FORBID_REUSE, 1L);
  }

  set(CURLOPT_ERRORBUFFER, errorText_.data());
  set(CURLOPT_PREREQFUNCTION, &OnConnected);
  set(CURLOPT_HEADERFUNCTION, &OnHeader);
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  // Hands this object to Advance and to the static callbacks, so its address must not change.
  for (const CURLoption option : {CURLOPT_PRIVATE, CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) {
    set(option, static_cast<void*>(this));
  }
}

// From here on the stall limit applies; before that, libcurl's connect time-out does.
int HttpTransfer::OnConnected(void* self, char*, char*, int, int) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.connected_ = true;
  transfer.Touch();
  return CURL_PREREQFUNC_OK;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.Touch();
  // Lines that follow the reported head, such as trailers, no longer change it.
  if (!transfer.responded_) transfer.ReadHeaderLine(Trimmed({data, size}));
  return size;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t, std::size_t size, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.Touch();
  transfer.ReportResponse();
  // Taking fewer bytes than offered makes libcurl fail with CURLE_WRITE_ERROR, which Finish words
  // as an answer that is too large.
  if (!transfer.streamed_) return transfer.Collect({data, size}) ? size : 0;
  transfer.Stream({data, size});
  return size;
}

void HttpTransfer::ReadHeaderLine(std::string_view line) {
  if (Consume(line, "HTTP/")) {
    // Redirects and interim answers have heads too; only the last one counts.
    response_ = {};
    // Of "HTTP/1.1 404 Not Found", "1.1 404 Not Found" is left here; the status becomes 404 and
    // the message "Not Found". An unreadable status becomes 0.
    const std::string_view status = AfterFirstWord(line);
    response_.status = static_cast<int>(LeadingCount(status.substr(0, 3)).value_or(0));
    response_.statusMessage = AfterFirstWord(status);
  } else if (Consume(line, "Content-Length:")) {
    response_.contentLength = LeadingCount(line);
  } else if (Consume(line, "Content-Range:") && Consume(line, "bytes")) {
    // "bytes 100-199/500" gives 100.
    response_.rangeStart = LeadingCount(line);
  }
}

void HttpTransfer::ReportResponse() {
  // The flag lets the head through once, ahead of the first fragment or, without a body, ahead of
  // the result.
  if (!std::exchange(responded_, true)) reports_.emplace_back(response_);
}

bool HttpTransfer::Collect(std::string_view bytes) {
  // A body of exactly maxBodySize bytes still fits.
  if (body_.size() + bytes.size() > request_.maxBodySize) return false;
  body_ += bytes;
  return true;
}

void HttpTransfer::Stream(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fragment_.empty()) {
      const auto announced = static_cast<std::size_t>(response_.contentLength.value_or(0));
      // A short announced body does not claim a whole fragment's memory; an unknown length
      // reserves nothing.
      fragment_.reserve(std::min(request_.fragmentSize, announced));
    }
    // With a fragment size of 4, ten bytes give two full fragments and leave 2 bytes, which End
    // hands over if no more follow.
    const std::size_t count = std::min(bytes.size(), request_.fragmentSize - fragment_.size());
    fragment_ += bytes.substr(0, count);
    bytes.remove_prefix(count);
    if (fragment_.size() == request_.fragmentSize) reports_.emplace_back(std::exchange(fragment_, {}));
  }
}

void HttpTransfer::Finish(CURLcode code) {
  // libcurl's own text for this transfer is more precise than the general one, but it may be
  // empty.
  const char* detail = errorText_[0] != '\0' ? errorText_.data() : curl_easy_strerror(code);
  switch (code) {
    // An answer without a body never reached OnBody, so its head is reported here.
    case CURLE_OK: ReportResponse(); return End(HttpOutcome::Finished, {});
    // Only the connect time-out is given to libcurl, so this code stands for that one.
    case CURLE_OPERATION_TIMEDOUT: return End(HttpOutcome::ConnectionTimedOut, detail);
    case CURLE_WRITE_ERROR: return End(HttpOutcome::Error, "The answer is too large");
    default: return End(HttpOutcome::Error, detail);
  }
}

HttpResult HttpTransfer::AbortedResult() { return {HttpOutcome::Aborted, std::nullopt, {}, "The request was aborted"}; }

void HttpTransfer::Abort() {
  if (done_) return;
  Disconnect();
  done_ = true;
  // Drops reports that were not taken yet, leaving the completion alone.
  reports_.assign(1, AbortedResult());
}

void HttpTransfer::CheckTimeouts() {
  if (done_) return;
  const auto passed = [now = Clock::now()](Clock::time_point since, std::chrono::milliseconds limit) {
    return limit.count() > 0 && now - since >= limit;
  };
  // sentAt_ is set at construction, so time that passes before Start counts too.
  if (passed(sentAt_, request_.timeout)) return End(HttpOutcome::TimedOut, "The request timed out");
  // lastActivity_ holds no usable time before the connection stands, hence the check of
  // connected_.
  if (connected_ && passed(lastActivity_, request_.stallTimeout)) End(HttpOutcome::TimedOut, "The server went silent");
}

void HttpTransfer::End(HttpOutcome outcome, std::string error) {
  Disconnect();
  done_ = true;
  // The unfinished fragment has to go ahead of the result, which is the last report.
  if (!fragment_.empty()) reports_.emplace_back(std::move(fragment_));

  HttpResult result{outcome, std::nullopt, std::move(body_), std::move(error)};
  // The result carries a head only if that head was reported before.
  if (responded_) result.response = response_;
  reports_.emplace_back(std::move(result));
}

void HttpTransfer::Disconnect() {
  // Clearing connections_ makes a second call, as from the destructor after End, do nothing.
  if (connections_) curl_multi_remove_handle(std::exchange(connections_, nullptr)->handle(), handle_.get());
}

}  // namespace engine
