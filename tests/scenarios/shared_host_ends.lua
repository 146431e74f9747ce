-- The host's process ends in mid-battle, and its replication server with it. The others hear that the host has gone, and
-- have not lost.
-- scenario: realtime --players 3

local S = require("support.scenario")
local Autopilot = require("battle.autopilot")
local Party = require("support.party")

local battle = Party.Start({ line = "good", inApp = true })
Autopilot.Start(battle, { keepHero = true })
S.Until("the first kill", function() return battle.kills > 0 end, 120)
Party.Exchange("fighting")
if battle.party.isHost then return end

S.Until("the word that the host has gone", function() return battle.outcome end, 10)
S.Equal(battle.outcome, "HostLeft", "the outcome, which is no defeat")
S.Until("the end", function() return battle.phase == "Over" end)
