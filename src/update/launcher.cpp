#include "update/launcher.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "update/mode_launcher.hpp"

namespace quillmoor {
namespace {

using Tracking = SDKCustomTrackHelper;

UpdateStep RunStep(std::string tag, UpdateStep step) {
  PerformanceProfiler profiler(std::move(tag));
  std::optional<LauncherResult> result;
  try {
    result = co_await step;
  } catch (const std::exception& error) {
    Log::Exception(error);
    result = {LauncherResult::Code::UnknownError, error.what()};
  }
  profiler.Stop();
  co_return result;
}

void TrackFailure() {
  try {
    Tracking::Track(Tracking::Action::UPDATE_ASSETS_RESULT, Tracking::ActionResult::FAILED);
  } catch (const std::exception&) {
    // The user must still hear of the first failure.
  }
}

}  // namespace

ENGINE_TYPE(Launcher, Manager) {}

const std::string& Launcher::savingPath() { return Folders::Writable(); }

const std::string& Launcher::buildinPath() { return Folders::Package(); }

void Launcher::Created() {
  Instance = this;
  ModeLauncher::Init();
}

UpdateStep Launcher::StartUpdating(Ref<IListener> listener) {
  const auto startTime = Time::Real();
  if (auto failure = co_await RunStep("Launcher.InitGameResource", ModeLauncher::InitGameResources(this, listener))) {
    co_return failure;
  }

  Tracking::Track(Tracking::Action::UPDATE_ASSETS);
  if (auto result = co_await RunStep("Launcher.StartProcess", StartProcess(MakeChain()))) {
    if (result->code != LauncherResult::Code::OK) TrackFailure();
    co_return result;
  }

  Tracking::Track(Tracking::Action::UPDATE_ASSETS_RESULT);
  ModeLauncher::DeleteTempMode();
  Log::Info("Updating complete: took {0}s", Time::Real() - startTime);
  co_return std::nullopt;
}

std::vector<Launcher::CoroutineTask> Launcher::MakeChain() const {
  const auto step = [mode = modeLauncher](UpdateStep (ModeLauncher::*method)()) {
    return [mode, method] { return (*mode.*method)(); };
  };
  // Those who read the logs search for these tags, misspellings and all.
  return {
      {"PreprocessAssets", step(&ModeLauncher::PreprocessAssets)},
      {"CheckFileList", step(&ModeLauncher::CheckFileList)},
      {"VerifyAndModifyFileList", step(&ModeLauncher::VerifyAndModifyFileList)},
      {"RequestServerConfig", step(&ModeLauncher::RequestServerConfig)},
      {"CheckNeedForceUpdate", step(&ModeLauncher::CheckNeedForceUpdate)},
      {"CheckEnableUpdate", step(&ModeLauncher::CheckEnableUpdate)},
      {"GetRemoveVertion", step(&ModeLauncher::GetRemoteVersion)},
      {"CheckMainVersion", step(&ModeLauncher::CheckMainVersion)},
      {"CheckNeeedUpdate", step(&ModeLauncher::CheckNeedUpdate)},
      {"UpdateAssets", step(&ModeLauncher::UpdateAssets)},
  };
}

UpdateStep Launcher::StartProcess(std::vector<CoroutineTask> tasks) {
  Log::Info("StartProcess with {0} task", tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    Log::Info("start {0}th task: {1}", i, tasks[i].tag);
    if (auto result = co_await RunStep(tasks[i].tag, tasks[i].creator())) co_return result;
  }
  co_return std::nullopt;
}

}  // namespace quillmoor
