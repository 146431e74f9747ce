-- A room that waits quietly, for longer than its server keeps a peer that sends nothing, keeps its players: their clients
-- send heartbeats. The host's own server keeps a silent peer for 8 s here, and the last player comes 12 s after the
-- others have logged in; then all must still see each other's heroes move.
-- scenario: realtime --players 3 --set replicationServer.silenceSeconds=8

local S = require("support.scenario")
local Party = require("support.party")

-- The host's own server does not pass room messages on, and writes one of those lines in ten seconds, and then how many
-- it held back: the party stays that long.
S.ExpectError("route not exists:replicator.replicationHandler.broadcastCustomMessage")
S.ExpectError("more complaints about what clients sent")

Party.PlayAfterAQuietWait({ line = "good", inApp = true }, 12)
S.Seconds(11)
