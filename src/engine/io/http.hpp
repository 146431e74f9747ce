#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace engine {

enum class HttpMethod { Get, Head };

/// What to ask for. Nothing is ever cached, and only http and https are spoken, also after a redirect.
struct HttpRequest {
  static constexpr std::size_t kDefaultFragmentSize = 1 << 20;

  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::optional<std::int64_t> rangeStart{};  ///< Asks for the bytes from here to the end.
  bool keepAlive = true;

  std::chrono::milliseconds timeout{0};              ///< From sending to the last byte; 0 for no limit.
  std::chrono::milliseconds connectTimeout{20'000};  ///< For reaching the server.
  std::chrono::milliseconds stallTimeout{60'000};    ///< Longest silence of a connected server; 0 for no limit.

  std::size_t fragmentSize = kDefaultFragmentSize;  ///< Size of every streamed fragment but the last.
  std::size_t maxBodySize = 64 << 20;               ///< A body that is collected, not streamed, fails beyond this.
};

/// The head of the server's final answer.
struct HttpResponse {
  int status = 0;
  std::string statusMessage;                  ///< "Not Found"; empty when the server sent none.
  std::optional<std::int64_t> contentLength;  ///< As announced.
  std::optional<std::int64_t> rangeStart;     ///< Where the body of a partial answer starts in the whole file.

  bool IsSuccess() const { return status >= 200 && status < 300; }
};

enum class HttpOutcome {
  Finished,  ///< The whole answer arrived, whatever its status.
  Error,
  Aborted,
  ConnectionTimedOut,
  TimedOut,  ///< The total or the stall time-out passed.
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Error;
  std::optional<HttpResponse> response;  ///< Always there when finished; also when a transfer broke off half-way.
  std::string body;                      ///< Empty when the body was streamed.
  std::string error;                     ///< Never empty unless finished.
};

/// Each handler may be left out. They are called in the order in which they stand here.
struct HttpHandlers {
  std::function<void(const HttpResponse&)> onResponse{};

  /// Streams the body, of an error page too. What arrived before a transfer broke off is still handed over.
  std::function<void(const HttpResponse&, std::string_view)> onFragment{};

  /// Called exactly once, also for an aborted transfer.
  std::function<void(const HttpResult&)> onComplete{};
};

/// Names a sent request. A value-initialised id names none.
enum class HttpTransferId : std::uint64_t {};

/// Runs HTTP transfers on a thread of its own and reports on them from `Dispatch`.
///
/// Transfers do not wait for frames: they only pause when a large backlog of fragments is still undelivered.
/// All members but `Perform` belong to the main thread.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();

  /// The client of the process, which the frame loop dispatches.
  static HttpClient& Shared();

  /// No handler is called before the next `Dispatch`.
  HttpTransferId Send(HttpRequest request, HttpHandlers handlers);

  /// From now on the transfer only reports its completion, as aborted. Harmless for one that has completed.
  void Abort(HttpTransferId transfer);

  /// Aborts every transfer and closes the connections that were kept alive.
  void CloseAllConnections();

  /// Requests beyond the limit wait for their turn, in the order they were sent.
  void SetMaxConnectionsPerServer(int limit);

  /// Calls the handlers for everything that has arrived. An exception in one is logged.
  void Dispatch();

  /// Runs one transfer to its end on the calling thread, whichever that is, and calls the handlers there.
  static HttpResult Perform(const HttpRequest& request, const HttpHandlers& handlers = {}, std::stop_token stop = {});

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
