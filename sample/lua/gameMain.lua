-- The entry script. The client runs it at the end of start-up and then calls GameManager.OnInitOK.

require("core.values")

local Barrow = require("battle.barrow")
local Battle = require("battle.flow")
local BoardScreen = require("ui.board")
local Hub = require("battle.hub")
local Launch = require("core.launch")
local Loading = require("ui.loading")
local MapScreen = require("ui.map")
local Panel = require("core.panel")
local Result = require("ui.result")
local Shared = require("battle.shared")
local Title = require("ui.title")

local play

--- A battle that was left before it began has nothing to show.
local function showResult(battle)
  if battle.outcome == "Left" and not battle.hasBegun then return Title:Open(play) end
  Result:Open(battle, function()
    Tasks.Start(function()
      Title:Open(play)
      Result:Close()
    end)
  end)
end

--- In a task.
local function backToTitle() Title:Open(play) end

--- How to go to each place that the title offers.
local PLACES = {
  Arena = function()
    local party = Launch.playerCount > 1 and Shared.New() or nil
    Battle.Start({
      scene = "Arena", battleConfig = "Night", hint = "Arena.Hint", party = party, onFinished = showResult,
    })
  end,
  Barrow = function() Barrow.Start(showResult) end,
  Road = function()
    Battle.Start({ scene = "Road", battleConfig = "Endless", hint = "Road.Hint", onFinished = showResult })
  end,
  Hub = function() Hub.Start(backToTitle) end,
  Map = function() MapScreen:Enter(backToTitle) end,
  Board = function() BoardScreen:Enter(backToTitle) end,
}

function play(place)
  Tasks.Start(function()
    Loading:Open()
    if not Title:IsOpen() then return end
    Title:Close()
    PLACES[place]()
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
