-- A room that waits quietly, for longer than its server keeps a peer that sends nothing, keeps its players: their clients
-- send heartbeats. The host's own server keeps a silent peer for 8 s here, and the last player comes 12 s after the
-- others have logged in; then all must still see each other's heroes move.
-- scenario: realtime --players 3 --set replicationServer.silenceSeconds=8

local S = require("support.scenario")
local Party = require("support.party")

Party.PlayAfterAQuietWait({ line = "good", inApp = true }, 12)
