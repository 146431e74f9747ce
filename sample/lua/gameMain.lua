-- The entry script. The client runs it at the end of start-up and then calls GameManager.OnInitOK.

require("core.values")

local Panel = require("core.panel")
local Title = require("ui.title")

local function play()
  -- TODO(wire): the sample battle, which closes the title and opens it again when it is over
end

GameManager = {}

function GameManager.OnInitOK()
  Quillmoor.GameManager.Instance:OnEscapeKeyPress(Panel.OnEscape)
  Tasks.Start(function()
    Title:Open(play)
    ResourceManager.Instance:UnloadLauncherUI()
  end)
end

function GameManager.OnApplicationQuit() end

function GameManager.OnDestroy() end
