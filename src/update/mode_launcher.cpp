#include "update/mode_launcher.hpp"

#include <filesystem>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/flow/coroutines.hpp"
#include "update/minimal_mode_launcher.hpp"
#include "update/transfer/http_file.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using enum LauncherResult::Code;

/// Deletes every file and link below the folder; the folders stay. No link is followed, not even one in its own place.
bool DeleteAllFiles(const fs::path& folder) {
  try {
    if (!fs::is_directory(fs::symlink_status(folder))) return false;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (!fs::is_directory(entry.symlink_status())) files.push_back(entry.path());
    }
    for (const fs::path& file : files) fs::remove(file);
    return true;
  } catch (const fs::filesystem_error& error) {
    Log::Exception(error);
    return false;
  }
}

}  // namespace

void ModeLauncher::Init() {
  const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  MaxDownloadingJobsInParaller = 2 * processors;
  CoroutineHelper::HttpFile::Init(MaxDownloadingJobsInParaller);
  // Workers are started when a scan needs them, and one thread completes all transfers.
  Log::Info("ThreadPool: {0}-{1} workers, {2}-{3} cp workers", 0, processors, 1, 1);
}

UpdateStep ModeLauncher::InitGameResources(Ref<Launcher> owner, Ref<Launcher::IListener> listener) {
  auto saved = std::make_unique<VersionFile>(Launcher::savingPath());
  auto builtIn = std::make_unique<VersionFile>(Launcher::buildinPath());
  co_await CoroutineJoin::StartAndJoinAll(*owner, saved->Run(), builtIn->Run());
  if (builtIn->Failed()) co_return LauncherResult{UrlError, builtIn->error()};

  const bool keepSaved = !saved->Failed() && saved->timestamp >= builtIn->timestamp;
  std::unique_ptr<VersionFile> current = std::move(keepSaved ? saved : builtIn);
  std::unique_ptr<AssetsList> builtInList;
  if (!keepSaved) {
    Const::packageSizeMode = GetTempPackageMode().value_or(current->packageMode);
    listener->OnAction(LauncherAction::InitGameResource);
    const auto startTime = Time::Real();
    if (!DeleteAllFiles(Launcher::savingPath())) co_return LauncherResult{InitResError, "Init Resource Error"};

    builtInList = std::make_unique<AssetsList>(Launcher::buildinPath());
    co_await builtInList->Run();
    builtInList->SaveToLocal();
    current->SaveToLocal();
    Log::Info("InitGameResource cost time {0}", Time::Real() - startTime);
  }

  const std::shared_ptr<ModeLauncher> launcher = owner->modeLauncher = GetModeLauncher(owner, current->packageMode);
  launcher->listener_ = listener;
  launcher->curVersion_ = std::move(current);
  if (builtInList && !builtInList->Failed()) {
    launcher->curFileList_ = std::move(builtInList);
  } else {
    co_await launcher->RefreshCurFileList();
  }
  co_return std::nullopt;
}

std::shared_ptr<ModeLauncher> ModeLauncher::GetModeLauncher(Ref<Launcher> owner, PackageSizeMode mode) {
  std::shared_ptr<ModeLauncher> launcher;
  mode = GetTempPackageMode().value_or(mode);
  switch (mode) {
    case PackageSizeMode::OBB: launcher = std::make_shared<OBBModeLauncher>(); break;
    case PackageSizeMode::Minimal: launcher = std::make_shared<MinimalModeLauncher>(); break;
    default: launcher = std::make_shared<ModeLauncher>();
  }
  launcher->owner_ = owner;
  Log::Info("Current Launch mode:  {0}", mode);
  return launcher;
}

Task<> ModeLauncher::RefreshCurVersion() {
  auto record = std::make_unique<VersionFile>(Launcher::savingPath());
  co_await record->Run();
  if (!record->Failed()) curVersion_ = std::move(record);
}

Task<> ModeLauncher::RefreshCurFileList() {
  auto list = std::make_unique<AssetsList>(Launcher::savingPath());
  co_await list->Run();
  if (!list->Failed()) curFileList_ = std::move(list);
}

UpdateStep ModeLauncher::PreprocessAssets() { co_return std::nullopt; }

UpdateStep ModeLauncher::UpdateAssetsZip() { co_return std::nullopt; }

UpdateStep ModeLauncher::CheckFileList() {
  if (!curFileList_ || curFileList_->Failed()) co_return LauncherResult{UrlError, "read fileList error"};
  co_return std::nullopt;
}

std::string ModeLauncher::SavedPath(std::string_view name) {
  return PathHelper::JoinPath(Launcher::savingPath(), name);
}

void ModeLauncher::CreateTempMode(PackageSizeMode mode) {
  ReplaceFile(SavedPath(TempModeFile), ToText(static_cast<int>(mode)));
}

std::optional<PackageSizeMode> ModeLauncher::GetTempPackageMode() {
  const std::optional<int> number = TryParse<int>(TryReadFile(SavedPath(TempModeFile)).value_or(""));
  return number ? std::optional(static_cast<PackageSizeMode>(*number)) : std::nullopt;
}

void ModeLauncher::DeleteTempMode() { PathHelper::RemoveFile(SavedPath(TempModeFile)); }

void ModeLauncher::CreateUnsafeFile() { ReplaceFile(SavedPath(UnsafeFile), "assets is unsafe\n"); }

bool ModeLauncher::IsAssetsUnsafe() { return fs::exists(SavedPath(UnsafeFile)); }

}  // namespace quillmoor
