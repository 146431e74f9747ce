/*
 * Starts the whole game from an installed test package and follows it, mainly through the log,
 * from the set-up of the logger and the SDK through the launcher to the Lua scripts, and on to
 * restart and shutdown. Package contents, scripts and server answers have to be set before
 * Install, and Install has to come before the launch. On Android the test also plays the phone
 * host and must answer the SDK's initialisation itself. The panel tests carry on from a started
 * game and watch how Lua modules receive the events of their panels.
 */
#include "support/start_up_test.hpp"

#include "app/game_manager.hpp"
#include "app/lua_behaviour.hpp"
#include "app/panel_manager.hpp"
#include "engine/core/json.hpp"
#include "engine/graphics/debug/log_viewer.hpp"
#include "engine/host/device.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "foundation/diagnostics/server_console.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/lua_manager.hpp"
#include "framework/registry/app_facade.hpp"
#include "sdk/platform/permission_checker.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_test.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/widgets/ui_close_mask.hpp"
#include "update/ui_launcher.hpp"

namespace quillmoor {
namespace {

using namespace testing;
using engine::Ref;  // Not the matcher.

class GameStartTest : public StartUpTest {
 protected:
  // Each search starts at the line where the last one succeeded, so other lines may lie between,
  // and two texts in a row may be found in the same line. The ASSERT leaves only this helper; the
  // calling test goes on.
  void ExpectLoggedInOrder(std::initializer_list<std::string_view> texts) {
    const std::vector<std::string> messages = log.Messages();
    auto next = messages.begin();
    for (const std::string_view text : texts) {
      next = std::find_if(next, messages.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
      ASSERT_NE(next, messages.end()) << text << " is missing or comes too early";
    }
  }

  // The interpreter is looked up for each call because a restart replaces it, and a reference kept
  // from before would be out of date.
  void Lua(std::string_view chunk) { LuaManager::Find()->DoString(chunk); }
  // Empties `calls` while reading it, so each check sees only what was recorded since the last
  // one. The script must have defined `calls` as a string.
  std::string TakeCalls() { return LuaManager::Find()->Evaluate<std::string>("local c = calls; calls = ''; return c"); }

  /// Returns when the host has been asked to start its SDK.
  ScriptedHost& LaunchOnAndroid() {
    // Platform and host have to be in place before Launch, since start-up asks for them. The local
    // pointer ends with this function, so the returned reference relies on the one handed to
    // PhoneHost.
    const auto host = std::make_shared<ScriptedHost>();
    Platform::SetKind(PlatformKind::Android);
    PhoneHost::Install(host);
    Launch();
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("DO SDKManager.Init()"); }));
    return *host;
  }

  // Plays the host's part: the answer travels as a JSON message to the receiver object, just as a
  // real callback would, and one step follows before the caller checks anything. An empty channel
  // is still sent as a field.
  void AnswerInit(int code, std::string_view channel = "") {
    const JsonObjectPtr answer = NewJsonObject({{"code", code},
                                                {"callbackType", SDKConstants::CALLBACKTYPE_Init},
                                                {"data", NewJsonObject({{"channelId", channel}})}});
    PhoneHost::Deliver("SDKMessageReceiver", "OnGameSdkCallback", ToJson(answer));
    Step();
  }
};

TEST_F(GameStartTest, GoesFromLoggerThroughTheLauncherToTheScriptsAndBackOnRestart) {
  content["app.dat"] = "{sdk: Dornet, lang: en-US, plugins: [Ignored]}";  // This edition looks at no plugins.
  // The line it logs proves two things at once: the texts of the chosen language and the game
  // version are ready before gameMain runs.
  SetScript("Log.Warning('gameMain with ' .. Localization.Get('Title.Play') .. ' ' .. GameConfig.gameVersion.full)");
  Install(100);
  Launch();
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("OnInitOK"); }));
  ExpectLoggedInOrder({"InitLogger with logType: Log", "DO SDKManager.Init()", "GameConfig.language:en-US",
                       "InitGameResource cost time", "Current Launch mode:  Full", "StartProcess with 10 task",
                       "start 0th task: PreprocessAssets", "start 3th task: RequestServerConfig",
                       "start 8th task: CheckNeeedUpdate", "LoadProtos", "gameMain with Play 1.0.0", "OnInitOK"});

  // Clears the first start from the log; otherwise the wait for OnInitOK below would end at once.
  log.TakeAll();
  int heard = 0;
  Messenger::AddListener("Ping", Delegate<void()>([&] { ++heard; }));
  // Two requests in a row must lead to a single restart, which the count of InitLogger confirms.
  // The listener added before it must be gone as well, so the broadcast leaves `heard` at 0.
  GameManager::Instance->Restart();
  GameManager::Instance->Restart();
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("OnInitOK"); }));
  ExpectLoggedInOrder({"GameManager.OnDestroy", "~GameManager was destroyed", "InitLogger", "OnInitOK"});
  EXPECT_EQ(log.Take("InitLogger"), 1);
  Messenger::Broadcast("Ping");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(WidgetInput::Clicked().Size(), 1u) << "the click sound of the new settings alone";

  World::Shutdown();
  // The log still holds the OnDestroy of the restart, but the search for it starts behind the
  // Uninit line, so only the one from the shutdown can match.
  ExpectLoggedInOrder({"GameManager.OnApplicationQuit", "[SDK] Uninit", "GameManager.OnDestroy"});
}

TEST_F(GameStartTest, ScriptErrorsSkipOnInitOKButNotTheClosingOfTheInterpreter) {
  // The hook has to be replaced before the script fails, because nothing after error() runs. The
  // same script thus breaks both the start and the end.
  SetScript("GameManager.OnDestroy = function() error('at the end') end  error('at the start')");
  Install(100);
  EXPECT_THAT(Run(), HasSubstr("at the start"));
  EXPECT_FALSE(log.Contains("GameManager.OnInitOK"));

  GameManager::Instance->Restart();
  // The manager has to be destroyed completely although its script hook raises an error. The two
  // errors are then expected in order, with no others.
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("~GameManager was destroyed"); }));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("at the start"), HasSubstr("at the end")));
}

TEST_F(GameStartTest, FailedSDKStopsStartUpAndOnlyTheFirstSuccessCounts) {
  content["app.dat"] = "{sdk: Cedrin, channel: FILE, lang: en-US, plugins: [Unknown]}";
  Install(100);
  LaunchOnAndroid();
  // After a failure the launcher's GUI must not appear. The unknown plugin is reported too, but
  // the SDK's answer is what ends start-up.
  AnswerInit(SDKConstants::STATUSCODE_FAILED);
  EXPECT_EQ(Outcome(), "Failed to init game!");
  EXPECT_FALSE(GameManager::Instance->GUI());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No config with plugin : [Unknown]", "Failed to init game!"));

  // A success that arrives after the failure still counts, and the one after it is ignored, so
  // "LATE" must not become the channel. The first success names no channel, which leaves FILE from
  // app.dat in force; the device's own id is used because this host supplies none.
  AnswerInit(SDKConstants::STATUSCODE_SUCCESS);
  AnswerInit(SDKConstants::STATUSCODE_SUCCESS, "LATE");
  EXPECT_EQ(log.Take("GameManager.Init systemLanguage"), 1);
  EXPECT_EQ(GameConfig::channelID, "FILE");
  EXPECT_EQ(Const::UserDeviceID, Device::Id());
}

TEST_F(GameStartTest, OnAndroidTheLauncherWaitsForPermissionsAndEscapeReachesTheScripts) {
  SetScript("Quillmoor.GameManager.Instance:OnEscapeKeyPress(function() Log.Warning('went back') end)");
  Install(100);
  ScriptedHost& host = LaunchOnAndroid();
  // `granted` lives inside the lambda and changes only when the game requests the permission, so
  // the status goes from "1" to "0" at that point. The device id is asked for through a general
  // call that carries the function's name as its first argument.
  host.answer = [granted = false](std::string_view function, const ScriptedHost::Arguments& arguments) mutable {
    granted |= function == "requestPermission";
    if (function == "getPermissions") return "storage";
    if (function == "getPermissionStatus") return granted ? "0" : "1";
    return !arguments.empty() && arguments[0] == "getDeviceID" ? "PHONE" : "";
  };
  // Unlike an empty channel, one named by the host replaces the channel from the package.
  AnswerInit(SDKConstants::STATUSCODE_SUCCESS, "STORE");
  EXPECT_EQ(GameConfig::channelID, "STORE");
  EXPECT_EQ(Const::UserDeviceID, "PHONE");

  ASSERT_TRUE(WaitUntil([] { return static_cast<bool>(PermissionChecker::instance); }));
  // Three seconds are ample for the launcher to appear if it did not wait. The tap and then the
  // host's result are what let start-up go on.
  StepSeconds(3.0f);
  EXPECT_FALSE(LauncherPart("Luancher")->IsActiveSelf());
  Tap(LauncherPart("Permission/Agreement"));
  PermissionChecker::instance->OnPermissionsResult("");
  EXPECT_EQ(Outcome(), "started");

  // The platform is switched while the game runs, so the key handling has to look at it on each
  // press. iOS is the only one of the three where Escape must not reach the script.
  for (const PlatformKind platform : {PlatformKind::Android, PlatformKind::IOS, PlatformKind::Linux}) {
    Platform::SetKind(platform);
    Strike(KeyCode::Escape);
    EXPECT_EQ(log.Take("went back"), platform == PlatformKind::IOS ? 0 : 1);
  }
}

TEST_F(GameStartTest, TheLogViewerOpensAtLaunchWhenAskedToAndForTheScriptsAfterARestart) {
  const auto viewer = [] { return SceneObject::GetComponentInScenes<LogViewer>(); };
  Const::LogType = LogLevel::Warning;
  Const::ShowDebugConsoleAtLaunch = true;
  SetScript("");
  Install(100);
  ASSERT_EQ(Run(), "started");
  EXPECT_TRUE(viewer() && viewer()->startOpen);

  // The second run must not inherit the viewer of the first. It stays absent until a script
  // broadcasts the event, which also shows that the listener is registered again after a restart.
  Const::ShowDebugConsoleAtLaunch = false;
  ASSERT_EQ(Run(), "started");
  EXPECT_FALSE(viewer());
  Lua("MessengerLuaHelper.Broadcast('OpenLogConsole')");
  EXPECT_TRUE(viewer());
}

TEST_F(GameStartTest, TheDevelopersKeysReachTheScriptsAndLosingFocusReleasesTheBattleKeys) {
  // Entries in package.loaded make `require` return them without searching for a file, so the
  // debugger is replaced by functions that only record their calls.
  SetScript(R"(
    calls = ""
    G = {ViewControllerManager = {ReloadCurrentView = function() calls = calls .. "reload " end}}
    package.loaded.mobdebug = {start = function() calls = calls .. "debug " end, done = function() end}
    package.loaded["Lib.Debugger"] = true
  )");
  Install(100);
  ASSERT_EQ(Run(), "started");
  // The keys are judged by their combined effect: one debug start, one reload, two finished checks
  // and a ServerConsole on the main camera.
  for (const KeyCode key : {KeyCode::F9, KeyCode::F10, KeyCode::F11, KeyCode::F12}) {
    Input::SendKey(key, true);
    Step();
    GameManager::Instance->UpdateDebug();
  }
  EXPECT_EQ(TakeCalls(), "debug reload ");
  EXPECT_EQ(log.Take("lua checking done."), 2);
  EXPECT_TRUE(SceneObject::Find("Main Camera")->GetComponent<ServerConsole>());

  InputManager& input = InputManager::Instance();
  input.OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyDown);
  ASSERT_TRUE(input.IsBattleKeyDown(BattleKeyType::Move));
  // Once focus is lost the release of a key may never be reported, so a held battle key would
  // otherwise stay down.
  World::NotifyFocus(false);
  EXPECT_FALSE(input.IsBattleKeyDown(BattleKeyType::Move));
}

TEST_F(GameStartTest, TheHostHearsTheMilestonesOfAMinimalPackagesFirstRun) {
  // Without this the minimal package might stop to ask about its download, and no one in the test
  // would answer.
  server->SetAnswer("needConfirmDownload", false);
  Install(100, PackageSizeMode::Minimal);
  Publish(100);
  const ScriptedHost& host = LaunchOnAndroid();
  AnswerInit(SDKConstants::STATUSCODE_SUCCESS);
  ASSERT_EQ(Outcome(), "started");

  std::vector<std::string> expected, milestones;
  for (const char* action : {"initGame", "initGameResult", "launchGame", "updateAssets", "uncompress",
                             "uncompressResult", "updateAssetsResult"}) {
    // Doubled braces stand for single ones in the format, so the first entry reads
    // callSDKFunction(sdkCustomTrack,{"action":"initGame"}).
    expected.push_back(Format(R"(callSDKFunction(sdkCustomTrack,{{"action":"{0}"}}))", action));
  }
  // Other calls to the host are left out, but among the tracking calls the comparison is exact: an
  // additional, repeated or misplaced milestone fails.
  std::ranges::copy_if(host.calls, std::back_inserter(milestones),
                       [](const std::string& call) { return call.find("sdkCustomTrack") != call.npos; });
  EXPECT_EQ(milestones, expected);
}

TEST_F(GameStartTest, TestSceneRunsTheScriptsWithoutLauncherOrOnInitOK) {
  SetScript("Log.Warning('gameMain has run')");
  Install(100);
  // The manager is made by hand because inTestScene has to be set before Initialize. Initialize
  // must then use this one, which the count of components at the end confirms.
  const Ref<GameManager> manager = Make<GameManager>("GameManager");
  manager->inTestScene = true;
  AppFacade::Initialize(manager->GetObject());

  ASSERT_TRUE(WaitUntil([&] { return log.Contains("gameMain has run"); }));
  // Gives a wrongly sent OnInitOK a few more frames to show up in the log.
  Step(5);
  EXPECT_FALSE(log.Contains("GameManager.OnInitOK"));
  EXPECT_FALSE(manager->GUI());
  EXPECT_EQ(manager->GetComponents<GameManager>().size(), 1u);
}

class PanelTest : public GameStartTest {
 protected:
  // Every hook of the module Shop notes its own name; the loop variable is new in each round, so
  // each function keeps the right one. Open leaves the panel, its behaviour and the Back button in
  // globals for the tests. Taking "panel is there" out of the log lets a later test check that it
  // does not appear again, and the two steps give Start time to run.
  PanelTest() {
    SetScript(R"(
      calls = ""
      local function note(name) calls = calls .. name .. " " end
      Shop = {}
      for name in ("PreAwake Awake PostAwake Start PreEnable OnEnable PostEnable PreDisable OnDisable PostDisable " ..
                   "OnApplicationPause PreDestroy OnDestroy PostDestroy"):gmatch("%a+") do
        Shop[name] = function() note(name) end
      end
      function Open(resource)
        LuaHelper.GetPanelManager():CreatePanel("Shop", resource, false, function(object)
          panel, behaviour = object, object:GetComponent(LuaBehaviour)
          back = panel.transform:Find("Back").object
          Log.Warning("panel is there")
        end)
      end
      function Clicked(object) note("clicked " .. object.name) end
    )");
    Install(100);
    EXPECT_EQ(Run(), "started");
    Lua("ResourceManager.Instance:UnloadLauncherUI()  Open('Settings')");
    EXPECT_TRUE(WaitUntil([&] { return log.Take("panel is there") > 0; }));
    Step(2);
  }
};

// Module and resource have different names here, Shop and Settings, which shows that the hooks
// follow the module while the object is named after the resource.
TEST_F(PanelTest, HooksGoToTheModuleWhileTheObjectKeepsItsName) {
  EXPECT_EQ(TakeCalls(), "PreAwake Awake PostAwake PreEnable OnEnable PostEnable Start ");
  EXPECT_THAT(LuaManager::Find()->Evaluate<std::string>("return panel.name"), StartsWith("Settings"));

  World::NotifyPause(true);
  // No step is needed after this: the hooks for disabling and then destroying run within the call,
  // each with its Pre and Post partner around it.
  Lua("Object.DestroyImmediate(panel)");
  EXPECT_EQ(TakeCalls(), "OnApplicationPause PreDisable OnDisable PostDisable PreDestroy OnDestroy PostDestroy ");

  // A resource that does not exist must cause neither hooks nor the callback, even after 30
  // frames.
  Lua("Open('Nowhere')");
  Step(30);
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_FALSE(log.Contains("panel is there"));
  log.TakeErrors();
}

TEST_F(PanelTest, APanelMadeFromABundleLoadsFromItAndTakesItAlong) {
  const BundlePtr bundle = OpenInstalled("ui_dialog.assetbundle");
  ASSERT_TRUE(bundle);
  // Dialog is the same table as Shop, so its hooks are noted too. The notes left by the panel from
  // the constructor are thrown away before the new one is made.
  Lua("Dialog = Shop  function Keep(object) made = object:GetComponent(LuaBehaviour) end");
  TakeCalls();
  const Ref<LuaManager> lua = LuaManager::Find();
  const auto panels = AppFacade::FindManager<PanelManager>(ManagerName::Panel);
  panels->StartTask(panels->StartCreatePanel("Dialog", bundle, lua->Evaluate<ScriptFunction>("return Keep")));
  Step();
  EXPECT_THAT(TakeCalls(), StartsWith("PreAwake Awake PostAwake "));

  const auto made = lua->Evaluate<Ref<LuaBehaviour>>("return made");
  const AssetRef<SceneObject> source = made->LoadAsset("Dialog");
  EXPECT_TRUE(source);
  EXPECT_FALSE(made->LoadAsset("Nowhere"));
  // The bundle belongs to the panel: destroying the panel unloads it together with its assets, so
  // `source` turns empty although it is still held here.
  DestroyImmediate(&made->GetObject());
  Step();
  EXPECT_FALSE(source);
}

TEST_F(PanelTest, EscapeClosesTheOpenPopUpAndThenFindsNothing) {
  const auto escape = [] { return LuaManager::Find()->Evaluate<bool>("return behaviour:HandleEscapeKeyPress()"); };
  const auto back = LuaManager::Find()->Evaluate<Ref<SceneObject>>("return back");
  EXPECT_FALSE(escape());

  // The close mask is what marks Back as an open pop-up. Escape then deactivates it, and since an
  // inactive mask no longer counts, the next press finds nothing to close.
  back->AddComponent<UICloseMask>();
  Step();
  EXPECT_TRUE(escape());
  EXPECT_FALSE(back->IsActiveSelf());
  EXPECT_FALSE(escape());
}

TEST_F(PanelTest, ClickCallsItsFunctionUntilItIsRemovedOrTheUIIsSwitchedOff) {
  const auto back = LuaManager::Find()->Evaluate<Ref<SceneObject>>("return back");
  // Drops whatever the chunk itself noted, so the result holds only what the tap caused.
  const auto tapAfter = [&](std::string_view chunk) {
    Lua(chunk);
    TakeCalls();
    Tap(back);
    return TakeCalls();
  };

  EXPECT_EQ(tapAfter("behaviour:AddClick(back, Clicked)"), "clicked Back ");
  // The refused function must leave the earlier registration intact, as the later taps show with a
  // single "clicked Back".
  EXPECT_THROW(Lua("behaviour:AddClick(back, print)"), ScriptError);
  EXPECT_EQ(tapAfter("Quillmoor.GameManager.Instance:EnableUIEvent(false)"), "");
  EXPECT_EQ(tapAfter("Quillmoor.GameManager.Instance:EnableUIEvent(true)"), "clicked Back ");
  // Events are switched on again while the GUI is off. That request must not be lost, so the
  // button has to work once the GUI is back.
  EXPECT_EQ(tapAfter(R"(
    local game = Quillmoor.GameManager.Instance
    game:EnableUIEvent(false)  game:EnableGUI(false)  game:EnableUIEvent(true)  game:EnableGUI(true)
  )"),
            "clicked Back ");
  EXPECT_EQ(tapAfter("behaviour:RemoveClick(back)"), "");
  EXPECT_EQ(tapAfter("behaviour:AddClick(back, Clicked)  behaviour:ClearClick()"), "");
}

}  // namespace
}  // namespace quillmoor
