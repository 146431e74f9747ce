-- The host's process ends in mid-battle, and its replication server with it. The others carry on, and can leave.
-- scenario: realtime --players 3

local S = require("support.scenario")
local Autopilot = require("battle.autopilot")
local Party = require("support.party")

S.ExpectError("route not exists:replicator.replicationHandler.broadcastCustomMessage")
local battle = Party.Start({ line = "good", inApp = true })
Autopilot.Start(battle, { keepHero = true })
S.Until("the first kill", function() return battle.kills > 0 end, 120)
Party.Exchange("fighting")
if battle.party.isHost then return end

S.Seconds(5)
battle:End("Left")
S.Until("the end", function() return battle.phase == "Over" end)
