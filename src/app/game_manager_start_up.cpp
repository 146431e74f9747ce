/*
 * Takes the program from an empty first scene to running scripts as a chain of callbacks. App data
 * comes first, then the SDK, then either the launcher or, in the test scene, the resources
 * directly; the configuration steps follow, and StartScripts ends the chain. Each stage fills in
 * GameConfig or a manager that later stages read, so their order matters. A failure that is caught
 * here is reported through ApplicationHelper::startUpHalted, and the next stage isn't started.
 */
#include "app/game_manager.hpp"
#include "content/config/config_loader.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/host/application.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/window.hpp"
#include "engine/io/file.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/diagnostics/log_manager.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/app_data.hpp"
#include "framework/application_helper.hpp"
#include "framework/lua_manager.hpp"
#include "framework/registry/app_facade.hpp"
#include "framework/util.hpp"
#include "sdk/editions/sdk_config_factory.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "sdk/sdk_manager.hpp"
#include "update/ui_launcher.hpp"

namespace quillmoor {
namespace {

using Tracking = SDKCustomTrackHelper;

// Reports the failure but doesn't throw, so a caller must return straight after it to end the
// chain.
void Halt(const std::string& why) {
  Log::Error(why);
  ApplicationHelper::startUpHalted(why);
}

/// Start-up is a chain of callbacks, and what one of them throws breaks it.
template <class F>
void HaltOnError(const F& step) {
  // Covers what is thrown while step itself runs. Work that step merely schedules for later needs
  // its own guard.
  try {
    step();
  } catch (const std::exception& error) {
    Log::Exception(error);
    ApplicationHelper::startUpHalted(error.what());
  }
}

void InitLogger() {
  constexpr char kOpenLogConsole[] = "OpenLogConsole";
  LogManager& logs = LogManager::Instance();
  // The log level is set before the first message, so that this message already obeys it.
  logs.EnableDebugLog(Const::LogType);
  Log::Info("InitLogger with logType: {0}", Const::LogType);
  // A restart drops all listeners, so each start-up adds this one.
  Messenger::AddListener(kOpenLogConsole, &logs, &LogManager::OpenLogViewer);
  // Broadcast after the listener has been added, as otherwise nothing would open the console.
  if (Const::ShowDebugConsoleAtLaunch) Messenger::Broadcast(kOpenLogConsole);
}

/// Lets the rest of the first scene have its first frame.
Task<> FixDependencies() { co_await NextFrame(); }

void SelectPlugins(const std::vector<std::string>& wanted, const SDKConfig::PluginTable& known) {
  // Starts from an empty list, so a restart doesn't add to the plugins of the previous run. The
  // order follows the wanted names, unknown ones are logged and skipped, and repeats are dropped:
  // a, b, a gives a, b.
  auto& plugins = GameConfig::plugins.emplace();
  for (const std::string& name : wanted) {
    if (const auto found = known.find(name); found == known.end()) {
      Log::Error("No config with plugin : [{0}]", name);
    } else if (!std::ranges::count(plugins, name, &std::pair<std::string, std::string>::first)) {
      plugins.emplace_back(*found);
    }
  }
}

void ApplyAppData(const std::shared_ptr<AppData>& appData) {
  GameConfig::appData = appData;
  // A missing or empty language leaves the one already in GameConfig.
  if (appData->lang && !appData->lang->empty()) GameConfig::language = *appData->lang;

  const std::shared_ptr<SDKConfig> edition = GameConfig::sdkCfg = SDKConfigFactory::CreateSDKConfig(appData->sdk);
  // The edition is initialised before its ids and plugins are read.
  edition->Init();
  GameConfig::sdkID = static_cast<int>(edition->GetSDKID());
  GameConfig::channelID = appData->channel;
  GameConfig::loginType = static_cast<int>(edition->GetLoginType());
  // Needs both the wanted names and the edition's own table; without either, GameConfig::plugins
  // isn't touched.
  if (appData->plugins && edition->GetPlugins()) SelectPlugins(*appData->plugins, *edition->GetPlugins());
}

void FindDeviceID() {
  const auto ask = [](std::string_view function) { return SDKManager::CallSDK(function, "").value_or(""); };
  // A reference, so each assignment below changes the constant's stored value directly.
  std::string& id = Const::UserDeviceID;
  if (Platform::IsIOS()) id = ask("getDeviceIdfa");
  if (Platform::IsAndroid()) {
    id = ask("getDeviceImei");
    // The second question is asked just when the first gave nothing.
    if (id.empty()) id = ask("getDeviceID");
  }
  // The last resort on each platform, and the usual source on those that have no question of their
  // own above.
  if (id.empty()) id = Device::Id();
}

/// The texts of the configuration take the launcher's place, if it has any for this language.
void LoadConfiguration(Delegate<void()> loaded) {
  ConfigLoader::Init([loaded] {
    const std::string texts = Format("locales.{0}{1}", GameConfig::language, Localization::fileSuffix);
    // With no texts for this language there is nothing to load, so the step reports its end at
    // once. Each branch must call loaded, or the steps after it would never start.
    if (ConfigLoader::GetConfigFileContent(texts).empty()) return loaded();
    ResourceManager::Instance()->LoadLocalization(loaded);
  });
}

Async::Function ProfiledStep(std::string tag, Delegate<void(Delegate<void()>)> load) {
  // Adapts a loader to a waterfall step: when the load ends, the profiled callback calls done with
  // an empty value and the next step begins. If load throws, start-up halts and done isn't called,
  // so the later steps don't run. The tag and loader are copied because the step runs after this
  // function has returned.
  return [tag, load](Async::Done done) { HaltOnError([&] { load(UtilEx::ProfiledCb(tag, [done] { done({}); })); }); };
}

/// The file of the option "--script" learns which start-up of the process this is, counting from 1.
void RunStartupScript(LuaManager& lua) {
  // Static, so it survives a restart, which replaces the managers but not the process: the first
  // start-up passes 1, and one restart later the script gets 2. It counts up even when no script
  // is given.
  static int completedStartUps = 0;
  ++completedStartUps;
  if (const std::string& path = Application::StartupScript(); !path.empty()) {
    lua.GetInterpreter().Compile(ReadFile(path), path).Call(completedStartUps);
  }
}

}  // namespace

Task<> GameManager::StartUp() {
  InitLogger();
  // The rest of start-up waits here for a frame, but logging is already set up.
  co_await FixDependencies();
  // Cleared before the SDK is asked, so that the first successful answer is accepted.
  gameSDKInited_ = false;
  InitAppData({this, &GameManager::InitSDK});
}

void GameManager::InitAppData(Delegate<void()> callback) {
  AppData::Load(*this, [callback](std::shared_ptr<AppData> appData) {
    // The guard also covers the callback, so an exception from InitSDK halts start-up in the same
    // way as bad app data.
    HaltOnError([&] {
      ApplyAppData(appData);
      CommonExtern::SafeCall(callback);
    });
  });
}

void GameManager::InitSDK() {
  // Has to follow ApplyAppData, which picks the plugins.
  PluginManager::Init();
  Tracking::Track(Tracking::Action::INIT_GAME);
  SDKManager::Init({this, &GameManager::OnSDKAnswer});
}

void GameManager::OnSDKAnswer(bool success, const std::optional<std::string>& channelId) {
  using enum Tracking::ActionResult;
  // Recorded for every answer, including repeated ones that are ignored below.
  Tracking::Track(Tracking::Action::INIT_GAME_RESULT, success ? SUCCESS : FAILED);
  if (!success) return Halt("Failed to init game!");
  // The SDK may answer success more than once; without this test Init would run again and build a
  // second launcher on top of the first start-up.
  if (std::exchange(gameSDKInited_, true)) return;

  // A channel named by the SDK wins over the one from the app data.
  if (channelId && !channelId->empty()) GameConfig::channelID = *channelId;
  // Waits until now because on phones the id is asked for through the SDK.
  FindDeviceID();
  HaltOnError([this] { Init(); });
}

void GameManager::Init() {
  if (Window* window = Window::Current()) window->KeepScreenAwake();
  Log::Info("GameManager.Init systemLanguage:{0}, GameConfig.language:{1}", Device::LanguageName(Device::Language()),
            GameConfig::language);
  GameSettings::Init();

  // The test scene skips the GUI and the launcher, and so also the frame rate that
  // OnUpdateCompleted sets.
  if (inTestScene) {
    AppFacade::Instance->StartUp();
    InitResources();
  } else {
    InitGui();
    InitLauncher();
  }
}

void GameManager::InitGui() {
  constexpr char kName[] = "GUI";
  gui_ = SceneObject::Find(kName);
  // A GUI root that is already in the scene is used as it is, and no prefab is loaded.
  if (gui_) return;

  const AssetRef<SceneObject> source = Util::LoadPrefab(Format("Prefabs/{0}", kName));
  // Thrown inside the guard that OnSDKAnswer puts around Init, so a missing prefab halts start-up
  // with this message.
  if (!source) throw NullReference("The built-in resource Prefabs/GUI is missing");
  gui_ = Instantiate(source);
  // The copy gets the plain name, so that a later search for "GUI" finds it.
  gui_->SetName(kName);
}

void GameManager::InitLauncher() {
  const auto launch = [this](Ref<SceneObject> screen) {
    if (!screen) return Halt("The launcher screen, UILauncher, cannot be loaded");
    // An existing launcher is kept, but its completion callback is set again either way.
    if (!uiLauncher_) uiLauncher_ = screen->AddComponent<UILauncher>();
    uiLauncher_->updateCompletedAction =
        UtilEx::ProfiledCb("UILauncherInit", Delegate<void()>(this, &GameManager::OnUpdateCompleted));
  };
  GetResManager()->LoadLauncher("UILauncher", Guarded(this, launch));
}

void GameManager::OnUpdateCompleted() {
  // Set when the launcher has finished, just before the resources are loaded.
  Time::SetTargetFrameRate(Const::GameFrameRate);
  InitResources();
}

void GameManager::InitResources() { GetResManager()->Init({this, &GameManager::OnResourceInited}); }

void GameManager::OnResourceInited() {
  // The steps run one after another in this order, each starting when the one before it has called
  // done.
  const std::vector steps = {ProfiledStep("LoadConfig", &LoadConfiguration),
                             ProfiledStep("LoadProtos", {GetResManager(), &ResourceManager::LoadProtos}),
                             ProfiledStep("LoadGameConfig", &GameConfig::Load)};
  // Runs after the last step. The value handed along carries nothing and is ignored, and errors
  // from the scripts' first run halt start-up.
  Async::Waterfall(steps, Guarded(this, [this](const Value&) { HaltOnError([this] { StartScripts(); }); }));
}

void GameManager::StartScripts() {
  // Closes the measurements of the loading steps before script time could mix with them.
  UtilEx::DumpProfilersAndReset();
  LuaManager& lua = *GetLuaManager();
  lua.InitStart();
  // Must come before "OnInitOK", since this file is the scripts' entry point.
  lua.DoFile("gameMain.lua");
  if (!inTestScene) CallMethod("OnInitOK");
  // Comes last, so that the start-up script finds the game's own scripts already running.
  RunStartupScript(lua);
}

}  // namespace quillmoor
