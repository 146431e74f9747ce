-- Start-up to the title screen, its buttons, and restarts that leave nothing behind.
-- scenario: --log-level Log

local S = require("support.scenario")
local startUp = ...

-- The runner keeps what the client logs, so this start-up's steps can be read back in their order. The title screen,
-- which "OnInitOK" opens, is the last of them.
local function checkTheOrderOfStartUp()
  local file = assert(io.open(os.getenv("QUILLMOOR_SCRATCH") .. "/log"))
  local log = file:read("*a")
  file:close()
  local from = 1
  for _ = 1, startUp do from = assert(log:find("InitLogger with logType", from, true), "the logger's line") + 1 end
  local steps = {
    "[SDK]SDKManager.CallSDK(sdkCustomTrack", -- "initGame", once the edition and its plugins are set up
    "[SDK]DO SDKManager.Init()",
    "GameManager.Init systemLanguage",
    "Current Launch mode:",
    "StartProcess with 10 task",
    "start 8th task: CheckNeeedUpdate",
    "[Porfilers]", -- after the configuration, the protocols and the version table, before the interpreter
  }
  for _, step in ipairs(steps) do
    local at = log:find(step, from, true)
    S.Check(at, step .. " in its place in start-up " .. startUp)
    from = at
  end
end

local function checkManagers()
  local expected = {
    "LuaManager", "PanelManager", "ResourceManager", "WireClientManager", "HTMLManager", "DispatcherEx",
    "CharacterSyncEventSender", "AnimationTransitionManager", "ConfigLoader", "Launcher", "GameStatusManager",
    "PushNotificationManager", "GameManager",
  }
  local found = 0
  for _, component in ipairs(Quillmoor.GameManager.Instance:GetComponents("Component")) do
    if component.className == expected[found + 1] then found = found + 1 end
  end
  S.Equal(expected[found + 1], nil, "the first manager that is out of order")
  S.Equal(#SceneObject.FindComponents("Main", true), 1, "the number of first scenes")
  S.Equal(#SceneObject.FindComponents("SoundManager", true), 1, "the number of Managers objects")
end

local function checkWhatStartUpHasLoaded()
  S.Equal(GameConfig.channelID, "SAMPLE01")
  S.Equal(GameConfig.language, "en-US")
  S.Equal(Const.UserDeviceID, GameConfig.deviceID)
  S.Equal(Const.serverConfig.code, 200)
  S.Check(select(2, require("core.launch").Address("game-tcp")) > 0, "the server has told its ports")
  S.Equal(Time.targetFrameRate, 45)
  S.Equal(Quillmoor.GameManager.Instance.GUI.name, "GUI")
end

local function useTheSettings(title)
  local musicWasOn = GameSettings.enableMusic
  S.Tap(title:Find("Settings"))
  local settings = S.Screen("ui.settings")
  S.Tap(settings:Find("Music"))
  S.Equal(GameSettings.enableMusic, not musicWasOn, "the music switch")
  S.Tap(settings:Find("Low"))
  S.Equal(GameSettings.quality, GameQuality.Low, "the quality")
  S.Tap(settings:Find("Back"))
  S.Check(not settings:IsOpen(), "the settings have closed")
end

local title = S.Screen("ui.title")
checkTheOrderOfStartUp()
checkManagers()
checkWhatStartUpHasLoaded()
S.Equal(title:Find("Version", Label).text, "Version 1.0.0")
S.Equal(#SceneObject.FindComponents("UILauncher", true), 0, "the number of launcher screens")
S.Equal(GameSettings.enableMusic, startUp % 2 == 1, "the stored music switch")
useTheSettings(title)

-- Sounds come and go, so the count is taken when they have died away. The first restart adds the log viewer.
S.Seconds(2)
ResourceManager.Instance:UnloadUnusedAssets()
S.Frames(2)
if startUp == 2 then S.Keep("objects", Object.LiveCount()) end
if startUp < 4 then S.Restart() end
S.Equal(Object.LiveCount(), S.Recall("objects"), "the number of live objects")
