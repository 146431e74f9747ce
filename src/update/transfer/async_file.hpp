#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/io/url_loader.hpp"
#include "engine/scene/task.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::CoroutineHelper {

/// Fetches a small file, from a local path or a URL alike. The fetch and its time-out begin with the object; one of
/// the handlers is called from `Run`.
class AsyncFile : public Tracked {
 public:
  /// Fetches nothing, and has not failed.
  AsyncFile() = default;
  /// A `timeoutSec` of 0 means none.
  AsyncFile(std::string url, bool verbose, int timeoutSec);
  virtual ~AsyncFile();

  /// Ends when the fetch has.
  Task<> Run();
  void SetFailed(std::string err);

  bool Failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }

  Delegate<void(std::optional<std::string_view> data)> cb;  ///< Gets none after a failure.

 protected:
  virtual void OnOK(std::string_view data);
  virtual void OnError(const std::string& err);

  /// Atomically replaces a file of the writable folder. Throws IoError.
  void SaveAsLocal(std::string_view fileName, std::string_view content) const;

 private:
  void StopTimer();

  std::string url_;
  std::string error_;
  std::optional<UrlLoader> loader_;
  std::optional<std::int64_t> timeoutTimer_;
  bool isTimeout_ = false;
};

}  // namespace quillmoor::CoroutineHelper
