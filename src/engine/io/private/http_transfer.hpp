#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/http.hpp"

namespace engine {

using HttpFragment = std::string;

/// One thing that a transfer has to tell. The result comes last.
using HttpReport = std::variant<HttpResponse, HttpFragment, HttpResult>;

/// A set of transfers that share their connections and are advanced together.
class HttpConnections {
 public:
  HttpConnections();

  CURLM* handle() const { return handle_.get(); }

  /// Moves whatever bytes can be moved without waiting, and finishes the transfers that have ended.
  void Advance();

  /// Sleeps until a socket is ready, `Wake` is called or it is time to look at the time-outs again.
  void Wait();

  /// May be called from any thread.
  void Wake();

 private:
  struct Cleanup {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
  };

  std::unique_ptr<CURLM, Cleanup> handle_;
};

/// One request on the wire. It only piles up reports: no caller's code ever runs inside libcurl.
class HttpTransfer {
 public:
  using Clock = std::chrono::steady_clock;

  HttpTransfer(HttpRequest request, bool streamed);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  /// Host and port, by which connections are counted.
  const std::string& server() const { return server_; }
  bool running() const { return connections_ != nullptr; }
  bool done() const { return done_; }

  void Start(HttpConnections& connections);
  void Finish(CURLcode code);
  void Abort();
  void CheckTimeouts();

  /// Restarts the stall time-out, after a pause that was not the server's fault.
  void Touch() { lastActivity_ = Clock::now(); }

  std::vector<HttpReport> TakeReports() { return std::exchange(reports_, {}); }

  static HttpResult AbortedResult();

 private:
  struct Cleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  static int OnConnected(void* self, char*, char*, int, int);
  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);

  void Configure();
  void ReadHeaderLine(std::string_view line);
  void ReportResponse();
  bool Collect(std::string_view bytes);
  void Stream(std::string_view bytes);
  void End(HttpOutcome outcome, std::string error);
  void Disconnect();

  HttpRequest request_;
  bool streamed_;
  std::string server_;

  std::unique_ptr<curl_slist, Cleanup> headers_;
  std::unique_ptr<CURL, Cleanup> handle_;
  HttpConnections* connections_ = nullptr;
  std::array<char, CURL_ERROR_SIZE> errorText_{};

  Clock::time_point sentAt_ = Clock::now();
  Clock::time_point lastActivity_;
  bool connected_ = false;
  bool responded_ = false;
  bool done_ = false;

  HttpResponse response_;
  std::string body_;
  HttpFragment fragment_;
  std::vector<HttpReport> reports_;
};

}  // namespace engine
