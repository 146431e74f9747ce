-- What the screens of the scenes beside the battles share: each loads its scene before it opens, shows the line
-- SCENE.Hint on what to do there in its bar "Hint", and clears the scene when it leaves.
--
--     local Board = SceneScreen.New("BoardScreen", "Board")   -- the screen's template, then the scene's
--     Board:Enter(onBack)                                        -- in a task; OnOpen gets onBack too
--     Board:Leave()                                              -- clears the scene, then runs onBack in a task

local Await = require("core.await")
local Loading = require("ui.loading")
local Panel = require("core.panel")

local SceneScreen = {}

local function enter(screen, onBack)
  Loading:Open()
  screen.onBack = onBack
  screen.scene = Await(function(done) ResourceManager.Instance:LoadScene(screen.sceneName, done) end)
  Tasks.WaitFrame()
  screen:Open(onBack)
  screen:SetText("Hint/Label", screen.sceneName .. ".Hint")
  Loading:Close()
end

local function leave(screen)
  if not screen:IsOpen() then return end
  local scene, onBack = screen.scene, screen.onBack
  screen:Close()
  screen.scene, screen.onBack = nil, nil
  Tasks.Start(function()
    Loading:Open()
    ResourceManager.Instance:ClearScene(scene)
    Tasks.WaitFrame()
    ResourceManager.Instance:UnloadUnusedAssets()
    if onBack then onBack() end
    Loading:Close()
  end)
end

function SceneScreen.New(resource, sceneName)
  local screen = Panel.New(resource)
  screen.sceneName, screen.Enter, screen.Leave, screen.OnEscape = sceneName, enter, leave, leave
  return screen
end

return SceneScreen
