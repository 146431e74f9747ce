#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "engine/io/file.hpp"
#include "engine/io/md5.hpp"
#include "update/assets_list.hpp"
#include "update/transfer/http_file.hpp"

namespace quillmoor {

/// Downloads one listed file into the writable folder. The file that is there stays as it is until the new one has
/// arrived with the listed length and checksum. Writing, summing and flushing would hold up the frames, so they happen
/// on other threads, one piece of a file after the other.
class DownloadingFile : public CoroutineHelper::HttpFile {
 public:
  using ProgressCallback = Delegate<void(std::int64_t written, std::int64_t expected)>;

  static constexpr int kTimeoutSeconds = 300;
  static inline bool verbose = false;

  /// File names may hold '#', which would end a URL's path.
  static std::string Escape(std::string_view url);

  DownloadingFile(std::string_view url, AssetsList::AssetInfo info, Callback cb, ProgressCallback onProgress = {});

  /// Drops what has been written.
  void Close();
  void Dispose() override;

 protected:
  void OnData(std::string_view data) override;
  void OnOK() override;
  void Poll() override;
  void OnError(const std::string& err) override;

 private:
  /// Queues a piece of work. What one throws skips those after it, and comes out of a later call or of `Poll`.
  void WorkOnDisk(auto work);
  void VerifyAndCommit();

  AssetsList::AssetInfo info_;
  ProgressCallback onProgress_;
  std::optional<AtomicFile> fs_;
  Md5 md5_;
  std::int64_t len_ = 0;
  bool received_ = false;
  std::atomic<int> piecesQueued_ = 0;
  std::future<void> diskWork_;  ///< Has `fs_` and `md5_` while it runs. Last, so that it is waited for first.
};

}  // namespace quillmoor
