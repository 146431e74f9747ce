/*
 * Holds the state of one file download and leaves the transfer to one of two downloaders, chosen
 * by the constructor. The downloader updates the counters and the error, while Run samples the
 * speed and notifies the listener each frame until either shows the end.
 */
#include "update/transfer/www_file.hpp"

#include "engine/core/format.hpp"
#include "engine/core/math/math.hpp"
#include "engine/core/time.hpp"
#include "foundation/util/safe_call.hpp"
#include "update/transfer/internal_downloader.hpp"
#include "update/transfer/streaming_downloader.hpp"

namespace quillmoor {
namespace {

constexpr float kSampleSeconds = 0.5f;

}  // namespace

WWWFile::WWWFile(const std::string& url, std::int64_t fLen, const std::string& savePath, Notify notify,
                 Delegate<void()> downloadFinished, Transport transport)
    : fname(url.substr(url.find_last_of("/\\") + 1)), totalLen(fLen), notify_(std::move(notify)) {
  if (transport == Transport::Streaming) {
    downloader_ = std::make_unique<StreamingDownloader>(*this, std::move(downloadFinished));
  } else {
    downloader_ = std::make_unique<InternalDownloader>(*this, std::move(downloadFinished));
  }
  // This comes last because the downloader may report to the handle during the call.
  downloader_->Download(url, fLen, savePath);
}

// The header only declares Downloader, so the destructor needs its full type from here.
// downloader_ is the last member and goes first, while the counters it writes to still exist.
WWWFile::~WWWFile() = default;

Task<> WWWFile::Run() {
  while (true) {
    SampleSpeed();
    OnProgress();
    if (completedLen >= totalLen || error) co_return;
    co_await NextFrame();
  }
}

void WWWFile::SampleSpeed() {
  // While the speed is 0 a sample is taken every frame, so a first figure appears quickly; after
  // that, samples span about half a second.
  if (speed != 0 && clip_ < kSampleSeconds) {
    clip_ += Time::Delta();
    return;
  }

  if (clip_ == 0.0f) clip_ = Time::Delta();
  // Reading and resetting in one atomic step loses no bytes that a worker thread adds in between.
  const std::int64_t bytes = lastReadSize.exchange(0);
  // Over 0.5 seconds the divisor is 512, so 1048576 bytes give 2048 kilobytes per second. A very
  // short sample would make the divisor 0, and the former speed is kept.
  if (const int divisor = Math::ToInt(clip_ * 1024.0f); divisor != 0) speed = bytes / divisor;
  clip_ = 0.0f;
}

void WWWFile::OnError(std::string msg) {
  errMsg = std::move(msg);
  error = true;
}

void WWWFile::OnProgress() const { CommonExtern::SafeCall(notify_, *this); }

std::string WWWFile::ToString() const {
  return Format("file:{0},len:{1}--completed:{2},speed:{3}/s", fname, totalLen, completedLen.load(), speed);
}

}  // namespace quillmoor
