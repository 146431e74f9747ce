#include "update/transfer/downloader.hpp"

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/io/file.hpp"
#include "update/transfer/www_file.hpp"

namespace quillmoor {
namespace {

constexpr int kOk = 200;
constexpr int kPartialContent = 206;

void Write(const std::string& path, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream file(path, std::ios::binary | mode);
  file.write(bytes.data(), std::ssize(bytes));
  file.close();
  if (!file) throw IoError(Format("cannot write {0}: {1}", path, std::generic_category().message(errno)));
}

}  // namespace

bool Downloader::IsUrlExist(const std::string& url, int timeOutMS) {
  const HttpResult result =
      HttpClient::Perform({.url = url, .method = HttpMethod::Head, .timeout = std::chrono::milliseconds(timeOutMS)});
  if (result.outcome != HttpOutcome::Finished) {
    Log::Info("{0} doesn't exist: {1}", url, result.error);
    return false;
  }
  if (!result.response->IsSuccess()) Log::Info("{0} doesn't exist: status {1}", url, result.response->status);
  return result.response->status == kOk;
}

void Downloader::BeginWriting(const HttpResponse& response, const std::string& savePath) {
  const std::int64_t asked = wwwFile_.completedLen;
  if (response.status == kPartialContent && response.rangeStart == asked) return;
  if (response.status != kOk) {
    throw IoError(Format("The answer with status {0} does not continue the file at byte {1}", response.status, asked));
  }
  Write(savePath, {}, std::ios::trunc);
  wwwFile_.completedLen = 0;
}

void Downloader::Append(std::string_view bytes, const std::string& savePath) {
  Write(savePath, bytes, std::ios::app);
  wwwFile_.lastReadSize += std::ssize(bytes);
  wwwFile_.completedLen += std::ssize(bytes);
}

}  // namespace quillmoor
