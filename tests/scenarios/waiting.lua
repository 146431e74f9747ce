-- The first player to press Play is told that the battle waits for the other, and how far the other has come. Escape
-- leaves the waiting battle for the title, from where Play joins again.
-- scenario: drawn realtime --players 2

local S = require("support.scenario")
local Arena = require("support.arena")
local Battle = require("battle.flow")
local Launch = require("core.launch")
local Loading = require("ui.loading")
local Party = require("support.party")

local function caption() return Loading:IsOpen() and Loading:Find("Label", Label).text or "" end

local function waitAlone()
  S.Tap(S.Screen("ui.title"):Find("Play"))
  S.Until("the word that the other has not joined", function()
    return caption() == "Waiting for the others: 1 of 2 has joined — Esc to go back"
  end, 120)
end

if Launch.player == 1 then
  local captions = {}
  waitAlone()
  S.Picture("waiting")
  S.Key(KeyCode.Escape)
  S.Screen("ui.title")
  S.Check(not Loading:IsOpen() and not Battle.current, "the waiting battle is left")
  waitAlone()
  S.Seconds(1)
  S.Equal(Battle.current.phase, "Loading", "the phase while the other stays away")
  Party.Tell("waiting")

  Tasks.Start(function()
    while Loading:IsOpen() do
      captions[caption()] = true
      Tasks.WaitFrame()
    end
  end)
  S.Until("the fight", function() return Battle.current.phase == "Fighting" end, 120)
  S.Check(captions["Waiting for the others: 1 of 2 is ready — Esc to go back"], "the word that the other has joined and is loading")
else
  Party.Hear("waiting", 1)
  Arena.Enter()
end

-- Neither leaves before the other has seen the fight.
Party.Tell("fighting")
Party.Hear("fighting", 3 - Launch.player)
