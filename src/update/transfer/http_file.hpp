#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/io/http.hpp"
#include "engine/scene/task.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::CoroutineHelper {

/// Streams a download into its handlers. The request goes out with the object and is aborted with it; the handlers
/// are called in later frames, and none once it is done.
class HttpFile : public Tracked {
 public:
  /// Gets an empty text for success.
  using Callback = Delegate<void(const std::string& err)>;

  /// Limits the connections to each server.
  static void Init(int maxParallel);
  static void CloseAllConnections();

  /// Sees the download through, and keeps it alive until then, so that its callback may let go of it.
  static Task<> Run(std::shared_ptr<HttpFile> file);

  /// A `timeoutSec` of 0 means none.
  HttpFile(std::string url, Callback cb, bool verbose, int timeoutSec);
  virtual ~HttpFile();

  void SetFailed(std::string err);
  /// Abandons the download without a report.
  virtual void Dispose();

  bool done() const { return done_; }
  bool Failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 protected:
  // An IoError from one of these three fails the download.
  virtual void OnData(std::string_view data) {}
  /// All of it has arrived. The base class's reports the success, so an override calls it when it is ready to.
  virtual void OnOK();
  /// Once a frame, from `Run`.
  virtual void Poll() {}

  virtual void OnError(const std::string& err);

  /// For constructors, which must call no handler: the failure is reported with the next completions.
  void FailSoon(std::string err);

 private:
  void OnFragment(const HttpResponse& response, std::string_view data);
  void OnComplete(const HttpResult& result);
  void FailOnIoError(const auto& action);
  void Report(const std::string& err);

  std::string url_;
  std::string error_;
  Callback cb_;
  HttpTransferId request_{};
  bool done_ = false;
};

}  // namespace quillmoor::CoroutineHelper
