#pragma once

#include "update/transfer/downloader.hpp"

namespace quillmoor {

/// Downloads through the shared HTTP client, appending each fragment on the main thread.
class StreamingDownloader : public Downloader {
 public:
  static constexpr std::size_t STREAM_FRAGMENT_SIZE = 1 << 20;

  using Downloader::Downloader;
  ~StreamingDownloader() override { DropRequest(); }

  void Download(const std::string& url, std::int64_t fLen, const std::string& savePath) override;

 private:
  void Send();
  void OnResponse(const HttpResponse& response);
  void OnFragment(const HttpResponse& response, std::string_view bytes);
  void OnComplete(const HttpResult& result);
  void OnAnswered(const HttpResponse& response);
  void OnBrokenOff(const HttpResult& result);
  void Finish();
  void Fail(std::string why);
  void DropRequest();

  std::string url_;
  std::string savePath_;
  std::string errorPage_;
  HttpTransferId httpRequest_{};  ///< None once the download has finished or failed.
};

}  // namespace quillmoor
