-- The entry script. The client runs it at the end of start-up and then calls GameManager.OnInitOK.

require("core.values")

local Battle = require("battle.flow")
local Launch = require("core.launch")
local Loading = require("ui.loading")
local Panel = require("core.panel")
local Result = require("ui.result")
local Shared = require("battle.shared")
local Title = require("ui.title")

local play

local function showResult(battle)
  Result:Open(battle, function()
    Tasks.Start(function()
      Title:Open(play)
      Result:Close()
    end)
  end)
end

function play()
  Tasks.Start(function()
    Loading:Open()
    if not Title:IsOpen() then return end
    Title:Close()
    local party = Launch.playerCount > 1 and Shared.New() or nil
    Battle.Start({ scene = "Arena", battleConfig = "Night", party = party, onFinished = showResult })
  end)
end

GameManager = {}

function GameManager.OnInitOK()
  Quillmoor.GameManager.Instance:OnEscapeKeyPress(Panel.Escape)
  Tasks.Start(function()
    Title:Open(play)
    ResourceManager.Instance:UnloadLauncherUI()
  end)
end

function GameManager.OnApplicationQuit() end

function GameManager.OnDestroy() end
