#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/ref.hpp"
#include "engine/io/http.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class WWWFile;

/// Feeds a `WWWFile`, which owns it. Failures are recorded in that handle and never thrown.
class Downloader : public Tracked {
 public:
  /// Whether a HEAD request is answered with status 200 in time. Blocks.
  static bool IsUrlExist(const std::string& url, int timeOutMS);

  Downloader(WWWFile& wwwFile, Delegate<void()> downloadFinished)
      : wwwFile_(wwwFile), downloadFinished_(std::move(downloadFinished)) {}
  virtual ~Downloader() = default;

  virtual void Download(const std::string& url, std::int64_t fLen, const std::string& savePath) = 0;

 protected:
  static constexpr char kSizeError[] = "Size error";

  // These two may run on any thread, and throw IoError.

  /// Readies the file for the body of a successful answer: the whole file replaces the part that is there, the range
  /// that was asked for continues it, and anything else is refused.
  void BeginWriting(const HttpResponse& response, const std::string& savePath);
  void Append(std::string_view bytes, const std::string& savePath);

  WWWFile& wwwFile_;
  Delegate<void()> downloadFinished_;
};

}  // namespace quillmoor
