#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "framework/registry/base.hpp"
#include "update/launcher_result.hpp"

namespace quillmoor {

class ModeLauncher;

/// The actions that the update reports, which are also the keys of their texts.
namespace LauncherAction {
inline constexpr std::string_view InitGameResource = "InitGameResource";
inline constexpr std::string_view VerifyFilelist = "VerifyFilelist";
inline constexpr std::string_view CheckFiles = "CheckFiles";
inline constexpr std::string_view Downloading = "Downloading";
inline constexpr std::string_view DownloadAssetsZip = "DownloadAssetsZip";
inline constexpr std::string_view DownloadResumableAssetsZip = "DownloadResumableAssetsZip";
inline constexpr std::string_view HandleAssetsZip = "HandleAssetsZip";
}  // namespace LauncherAction

/// The update manager. Once in each start-up it brings the content of the writable folder up to the server's; the steps
/// themselves belong to a `ModeLauncher`.
class Launcher : public Manager {
 public:
  class IListener {
   public:
    static constexpr std::string_view kConfirmDownloading = "ConfirmDownloading";  ///< Its argument is a byte count.

    virtual void OnProgress(std::int64_t cur, std::int64_t total) = 0;
    virtual void OnStartDownloading() = 0;
    virtual void OnRetry(int curTime, int maxTimes) = 0;
    virtual void OnAction(std::string_view actionName) = 0;
    /// The update waits until `act` is called; there is no declining.
    virtual void OnNeedConfirm(Delegate<void()> act, std::string_view locKey, std::vector<Value> args) = 0;
    virtual void OnMusic(bool enable) = 0;

   protected:
    ~IListener() = default;
  };

  struct CoroutineTask {
    std::string tag;  ///< Names the step in the log and the profiler.
    Delegate<UpdateStep()> creator;
  };

  static inline Ref<Launcher> Instance;
  /// Called when downloads have completed, so that what was read from the old files can be forgotten.
  static inline Delegate<void()> updateCompleteCb;

  static const std::string& savingPath();
  static const std::string& buildinPath();

  /// The whole run, to be started on this component. No result, or `OK`, is a success.
  UpdateStep StartUpdating(Ref<IListener> listener);
  /// Runs the steps in order until one has a result. One that throws has the result `UnknownError`.
  static UpdateStep StartProcess(std::vector<CoroutineTask> tasks);

  void Created() override;

  std::shared_ptr<ModeLauncher> modeLauncher;

 private:
  std::vector<CoroutineTask> MakeChain() const;
};

}  // namespace quillmoor
