#pragma once

#include <stop_token>
#include <thread>

#include "update/transfer/downloader.hpp"

namespace quillmoor {

/// Downloads with plain blocking requests on a thread of its own. The handle's counters move on that thread; all
/// else reaches the handle on the main one.
class InternalDownloader : public Downloader {
 public:
  static constexpr std::size_t bufferLen = 8192;

  using Downloader::Downloader;

  void Download(const std::string& url, std::int64_t fLen, const std::string& savePath) override;

 private:
  /// Gives the text of the failure, or an empty one.
  std::string Transfer(const std::string& url, const std::string& savePath, bool resume, std::stop_token stop);
  void Receive(const std::string& url, const std::string& savePath, std::stop_token stop);
  static std::int64_t GetLength(const std::string& url, std::stop_token stop);
  void Finish(const std::string& failure);

  std::jthread thread_;
};

}  // namespace quillmoor
