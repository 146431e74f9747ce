// The steps that find out what the disk and the server hold.

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "foundation/files/file_util.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/settings/game_config.hpp"
#include "sdk/editions/sdk_config.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "update/mode_launcher.hpp"

namespace quillmoor {
namespace {

using enum LauncherResult::Code;

std::string_view MajorOf(std::string_view version) { return version.substr(0, version.find('.')); }

}  // namespace

UpdateStep ModeLauncher::VerifyAndModifyFileList() {
  if (!strictUpdate && !IsAssetsUnsafe()) co_return std::nullopt;

  listener_->OnAction(LauncherAction::VerifyFilelist);
  const auto startTime = Time::Real();
  const std::int64_t total = std::ssize(curFileList_->assets());
  std::vector<AssetsList::AssetInfo> changed;
  auto lastReport = startTime;
  for (std::int64_t done = 0; const AssetsList::AssetInfo& listed : curFileList_->assets()) {
    if (auto found = Inspect(listed)) changed.push_back(std::move(*found));
    ++done;
    if (Time::Real() - lastReport > maxIntervalOnProgress) {
      listener_->OnProgress(done, total);
      co_await NextFrame();
      lastReport = Time::Real();
    }
  }
  listener_->OnProgress(total, total);
  Log::Warning("verify {0} files cost time {1} s  and modified count: {2}", total, Time::Real() - startTime,
               changed.size());

  if (!changed.empty()) {
    // Once the marker is gone, only the record can tell the next start that there is damage to mend.
    curVersion_->SetIncompleted(true);
    curVersion_->SaveToLocal();
    for (AssetsList::AssetInfo& info : changed) curFileList_->Set(std::move(info));
    fileListModified_ = true;
    curFileList_->SaveToLocal();
  }
  PathHelper::RemoveFile(SavedPath(UnsafeFile));
  co_return std::nullopt;
}

std::optional<AssetsList::AssetInfo> ModeLauncher::Inspect(const AssetsList::AssetInfo& listed) const {
  std::string path = SavedPath(listed.fname);
  if (!std::filesystem::is_regular_file(path)) path = PathHelper::JoinPath(Launcher::buildinPath(), listed.fname);

  const std::string md5 = UtilEx::MD5File(path);
  if (md5 == listed.checksum) return std::nullopt;

  const std::int64_t size = UtilEx::GetFileSize(path);
  Log::Warning("file {0} size:{1} md5:{2} in save path is not match filelist and modified", listed.fname, size, md5);
  return AssetsList::AssetInfo{listed.fname, size, md5};
}

UpdateStep ModeLauncher::GetRemoteVersion() {
  for (int attempt = 0; attempt < MaxRetryTimes; ++attempt) {
    if (co_await ReadRemoteVersion(GameConfig::language)) co_return std::nullopt;
  }

  Log::Info("Get language version Failed!!! use local version file language");
  if (co_await ReadRemoteVersion(curVersion_->language.value_or(""))) co_return std::nullopt;

  Log::Info("Get local language version Failed!!! will check sdk language");
  const LauncherResult failure{UrlError, remoteVersion_->error()};
  const std::string editionLanguage = GameConfig::sdkCfg->GetLanguage();
  if (editionLanguage == curVersion_->language) co_return failure;

  Log::Info("use sdk config version file language");
  if (co_await ReadRemoteVersion(editionLanguage)) co_return std::nullopt;
  co_return failure;
}

Task<bool> ModeLauncher::ReadRemoteVersion(std::string language) {
  remoteRoot_ = Format("{0}/{1}/AssetBundles", assetsRoot_, language);
  remoteVersion_ = std::make_unique<VersionFile>(remoteRoot_);
  co_await remoteVersion_->Run();
  co_return !remoteVersion_->Failed();
}

UpdateStep ModeLauncher::CheckMainVersion() {
  const std::string_view remote = MajorOf(remoteVersion_->mainVersion), current = MajorOf(curVersion_->mainVersion);
  if (remote == current) co_return std::nullopt;

  Log::Info("major version {0} != {1}", remote, current);
  co_return LauncherResult{MainVersionOutdated, curVersion_->mainVersion};
}

UpdateStep ModeLauncher::CheckNeedUpdate() {
  const bool intact = !fileListModified_ && !curVersion_->Incompleted() && !GetTempPackageMode();
  const bool upToDate = curVersion_->timestamp >= remoteVersion_->timestamp &&
                        curVersion_->packageMode == PackageSizeMode::Full &&
                        curVersion_->language == remoteVersion_->language;
  if (!intact || !upToDate) co_return std::nullopt;

  using Tracking = SDKCustomTrackHelper;
  Tracking::Track(Tracking::Action::UPDATE_ASSETS_RESULT, Tracking::ActionResult::PASS);
  co_return LauncherResult{OK, "CheckNeedUpdate result: needn't update"};
}

}  // namespace quillmoor
