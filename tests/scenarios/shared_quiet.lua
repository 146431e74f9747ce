-- A room that waits quietly, for longer than its server keeps a peer that sends nothing, keeps its players: their clients
-- send heartbeats. The host's own server keeps a silent peer for 8 s here, and the last player comes 12 s after the
-- others have logged in; then all must still see each other's heroes move.
-- scenario: realtime --players 3 --set replicationServer.silenceSeconds=8

local S = require("support.scenario")
local Autopilot = require("battle.autopilot")
local Launch = require("core.launch")
local Party = require("support.party")

local LATE = 12

-- The host's own server does not pass room messages on, and writes one of those lines in ten seconds, and then how many
-- it held back: the party stays that long.
S.ExpectError("route not exists:replicator.replicationHandler.broadcastCustomMessage")
S.ExpectError("more complaints about what clients sent")

if Launch.player < 3 then
  Tasks.Start(function()
    Tasks.WaitUntil(function() return WireClientManager.Instance.replicatorClient ~= nil end)
    Party.Tell("logged in")
  end)
else
  Party.Hear("logged in", 1)
  Party.Hear("logged in", 2)
  S.Seconds(LATE)
end

local battle = Party.Start({ line = "good", inApp = true })
local pilot = Autopilot.Start(battle, { keepHero = true })
S.Until("the first kill", function() return battle.kills > 0 end, 120)
pilot:Stop()
Party.CheckAgreement("after the wait")
Party.Exchange("agreed")
S.Seconds(11)
