#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/file.hpp"

namespace engine {

struct UrlResult {
  std::string bytes = {};
  std::string error = {};  ///< Empty on success.
};

/// One running fetch of some URL scheme. Destroying it abandons the fetch.
class UrlTransfer {
 public:
  virtual ~UrlTransfer() = default;

  /// Asked on the main thread until it gives the result.
  virtual std::optional<UrlResult> Poll() = 0;

  /// Does the work that the frame loop would, for a caller that blocks it.
  virtual void Pump() {}
};

/// Fetches a whole URL for a caller that polls. It is never done in the frame that made it. A missing file, an error
/// status and an unknown scheme are all errors. "jar:file://...!/assets/NAME" is the file NAME of the package folder.
class UrlLoader {
 public:
  explicit UrlLoader(std::string url);

  const std::string& Url() const { return url_; }
  bool IsDone();
  /// Blocks the main thread until it is done, even in the frame that made it.
  void Wait();

  /// Blocks until a local file has been read, for the few callers that cannot wait a frame.
  static UrlResult ReadLocal(std::string_view url);

  /// Empty on success, and until the loader is done.
  const std::string& Error() const { return result_.error; }
  const std::string& Bytes() const { return result_.bytes; }
  /// The bytes without a leading UTF-8 byte order mark.
  std::string Text() const;

  /// Teaches the loader a scheme (lower case, without ':'). Returns true, to initialise a static.
  using Starter = std::unique_ptr<UrlTransfer> (*)(const std::string& url);
  static bool RegisterScheme(std::string scheme, Starter start);

 private:
  bool Poll();

  std::string url_;
  int64_t startFrame_;
  std::unique_ptr<UrlTransfer> transfer_;  ///< Null for a local file.
  bool done_ = false;
  UrlResult result_;
};

}  // namespace engine
