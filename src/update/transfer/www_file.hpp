#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/task.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Downloader;

/// The download of one large file of known length, which resumes whatever part of it is already at its path. It
/// begins with the handle and is abandoned with it. Nothing is retried.
class WWWFile {
 public:
  using Notify = Delegate<void(const WWWFile&)>;
  enum class Transport { Streaming, Internal };

  WWWFile(const std::string& url, std::int64_t fLen, const std::string& savePath, Notify notify,
          Delegate<void()> downloadFinished = {}, Transport transport = Transport::Streaming);
  ~WWWFile();

  /// Samples the speed and notifies every frame, until all bytes are there or an error is recorded.
  Task<> Run();

  void OnError(std::string msg);
  void OnProgress() const;
  std::string ToString() const;

  const std::string fname;
  const std::int64_t totalLen;
  std::atomic<std::int64_t> completedLen = 0;  ///< Bytes on disk, a resumed part included.
  std::atomic<std::int64_t> lastReadSize = 0;  ///< Bytes since the last speed sample.
  std::int64_t speed = 0;                      ///< Kilobytes per second.
  bool isCompleted = false;                    ///< The downloader has finished writing, well or not.
  bool error = false;
  std::string errMsg;

 private:
  void SampleSpeed();

  Notify notify_;
  float clip_ = 0.0f;  ///< Seconds in the current speed sample.
  std::unique_ptr<Downloader> downloader_;
};

}  // namespace quillmoor
