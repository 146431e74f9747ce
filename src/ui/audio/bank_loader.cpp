/*
 * Brings the sound banks from asset bundles into the audio system. LoadBanksExternally reads the
 * settings, LoadBanks starts one LoadBank task for each bank, and Join waits for all of them
 * before it reports completion. Each task fetches a bundle by URL, takes the first asset in it and
 * hands its bytes over. A failed bank ends its own task only, so the others still load and
 * completion still comes.
 */
#include "ui/audio/bank_loader.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "engine/io/url_loader.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

// Folders are dropped, spaces become underscores and the result is lower case: "Music/Boss Theme"
// gives "fmodbank_boss_theme.assetbundle". A ".strings" ending is kept, so that bank has a file of
// its own.
std::string BundleFileOf(std::string_view bankName) {
  const std::string name = std::filesystem::path(ReplaceAll(bankName, " ", "_")).filename();
  return ToLower("FmodBank_" + name + ".assetbundle");
}

std::string WithPrefix(std::string_view prefix, std::string path) {
  return path.starts_with(prefix) ? std::move(path) : path.insert(0, prefix);
}

void WarnOfUnreadBank(std::string_view error) { Log::Warning("[FMOD]bank file loading error:{0}", error); }

}  // namespace

ENGINE_TYPE(AudioSettings, Asset) {
  type.Field("masterBanks", &AudioSettings::masterBanks)
      .Field("banks", &AudioSettings::banks)
      .Field("automaticEventLoading", &AudioSettings::automaticEventLoading)
      .Field("automaticSampleLoading", &AudioSettings::automaticSampleLoading)
      .Field("importMode", &AudioSettings::importMode);
}

ENGINE_TYPE(BankLoader, Component) {}

std::string BankLoader::Helper::GetAssetPath(std::string_view bankName) {
  const std::string relative = Format("/{0}/{1}", platformDir, BundleFileOf(bankName));
  // With an error code, exists() does not throw; a path that cannot be examined counts as not
  // downloaded.
  std::error_code ignored;
  const bool downloaded = std::filesystem::exists(Folders::Writable() + relative, ignored);
  return CheckLocalPathAvailable((downloaded ? Folders::Writable() : Folders::Package()) + relative);
}

std::string BankLoader::Helper::CheckLocalPathAvailable(std::string path) {
  switch (Platform::Kind()) {
    case PlatformKind::Android:
      if (!path.starts_with("jar:file://")) path = WithPrefix("file://", std::move(path));
      std::ranges::replace(path, '\\', PathHelper::DirectorySeparator());
      return path;
    case PlatformKind::Linux:
    case PlatformKind::IOS:
    case PlatformKind::MacOS:
    case PlatformKind::MacOSEditor: return WithPrefix("file://", std::move(path));
    case PlatformKind::Windows:
    case PlatformKind::WindowsEditor: return WithPrefix("file:///", std::move(path));
  }
  throw std::runtime_error(Format("CheckLocalPathAvailable not support {0}", Platform::Name()));
}

BankLoader& BankLoader::Get() {
  static Ref<BankLoader> loader;
  if (!loader) {
    loader = SceneObject::Create("BankLoader")->AddComponent<BankLoader>();
    loader->GetObject().KeepAcrossLoads();
  }
  return *loader;
}

void BankLoader::LoadBanksExternally(Delegate<void()> callback) {
  AssetRef<AudioSettings> settings = BuiltInResources::Load<AudioSettings>(AudioSettings::kResourceName);
  // The default settings use AppFiles and list no banks, so LoadBanks still completes and
  // `banksLoaded` is still set.
  if (!settings) settings = MakeAsset<AudioSettings>();  // Content without any banks.

  Get().LoadBanks(*settings, [callback = std::move(callback)] {
    Helper::banksLoaded = true;
    if (callback) callback();
  });
}

void BankLoader::LoadBanks(const AudioSettings& settings, Delegate<void()> completion) {
  if (settings.importMode != AudioSettings::ImportMode::AppFiles) return;

  std::vector<TaskHandle> loads;
  // The task gets its own copy of the name and the flag, so it does not depend on `settings` after
  // LoadBanks has returned.
  const auto load = [&](std::string name) {
    loads.push_back(StartTask(LoadBank(std::move(name), settings.automaticSampleLoading)));
  };
  // With master "Master" and bank "Music" this loads "Master.strings", "Master" and "Music";
  // without automatic event loading, only "Master.strings".
  for (const std::string& master : settings.masterBanks) {
    load(master + ".strings");
    if (settings.automaticEventLoading) load(master);
  }
  if (settings.automaticEventLoading) std::ranges::for_each(settings.banks, load);

  StartTask(Join(std::move(loads), std::move(completion)));
}

// An empty list completes at once, without waiting for a frame. Tasks are only asked whether they
// still run, so failed ones count as finished.
Task<> BankLoader::Join(std::vector<TaskHandle> loads, Delegate<void()> completion) {
  while (std::ranges::any_of(loads, &TaskHandle::IsRunning)) co_await NextFrame();
  if (completion) completion();
}

Task<> BankLoader::LoadBank(std::string name, bool loadSamples) {
  AudioSystem& audio = AudioSystem::Get();
  // When this succeeds, no bundle has to be fetched.
  if (audio.RetainBank(name, loadSamples) == AudioResult::Ok) co_return;

  UrlLoader request(Helper::GetAssetPath(name));
  Log::Info("[FMOD]loading bank: {0}, path:{1}", name, request.Url());
  while (!request.IsDone()) co_await NextFrame();
  if (!request.Error().empty()) co_return WarnOfUnreadBank(request.Error());

  const BundlePtr bundle = Bundle::OpenBytes(request.Bytes());
  if (!bundle || bundle->AssetNames().empty()) co_return WarnOfUnreadBank(request.Url() + " is damaged");

  const auto loading = bundle->LoadAsync(bundle->AssetNames().front());
  co_await loading;
  const Ref<TextAsset> bank = Cast<TextAsset>(loading->result);
  // An asset that is not a text asset is passed on as empty data. The bundle is closed only
  // afterwards, because the bytes belong to an asset loaded from it.
  const AudioResult result = audio.LoadBank(name, bank ? bank->bytes : std::string_view(), loadSamples);
  bundle->Close(true);
  if (result == AudioResult::Ok) Log::Info("[FMOD]bank loaded:{0}", name);
}

}  // namespace quillmoor
