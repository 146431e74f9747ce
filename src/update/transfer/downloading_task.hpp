#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/flow/async.hpp"
#include "update/assets_list.hpp"

namespace quillmoor {

class DownloadingFile;

/// Downloads a batch of listed files into the writable folder, outside the launcher. The first failure ends it.
class DownloadingTask : public Tracked {
 public:
  using FileInfo = AssetsList::AssetInfo;
  using FileCallback = Delegate<void(const std::optional<std::string>& error, const FileInfo& file)>;
  using ProgressCallback = Delegate<void(std::int64_t done, std::int64_t total)>;

  static inline int MaxDownloadingJobsInParaller = 1;

  /// The transfers run as tasks of `owner`. Each callback may be empty.
  DownloadingTask(Ref<Component> owner, std::string url, FileCallback onFileCb, ProgressCallback onProgress,
                  std::optional<std::vector<FileInfo>> fileInfos = {});
  ~DownloadingTask();

  void AddDownloadFile(FileInfo file);
  /// The totals of an earlier start are kept.
  void StartTask();
  /// Ends when the batch is done, and gives `Current`.
  Task<std::optional<std::string>> Run();
  void OnError(std::string error);

  bool done() const { return done_; }
  /// The error; none for success.
  const std::optional<std::string>& Current() const { return current_; }
  std::int64_t totalSize() const { return totalSize_; }
  /// Of the finished files and those in flight.
  std::int64_t DownloadedSize() const;

 private:
  void StartJob(const FileInfo& file, Async::Done done);
  void OnJobEnded(const FileInfo& file, const std::string& err, const Async::Done& done);
  void AbortTransfers();

  Ref<Component> owner_;
  std::string baseUrl_;
  FileCallback onFileCb_;
  ProgressCallback onProgress_;
  std::optional<std::vector<FileInfo>> fileInfos_;

  std::int64_t totalSize_ = 0;
  std::int64_t currentSize_ = 0;
  std::map<std::string, std::int64_t> tempSizeDic_;
  std::vector<std::shared_ptr<DownloadingFile>> downloadingFiles_;
  std::optional<std::string> current_;
  bool done_ = false;
};

}  // namespace quillmoor
