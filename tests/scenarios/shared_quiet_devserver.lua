-- A room of the development server's replication server that waits quietly keeps its players, as their clients send
-- heartbeats. The server keeps a silent peer for 8 s here, and the last player comes 12 s after the others have logged
-- in; then all must still see each other's heroes move.
-- scenario: realtime --players 3 --server=--kcp-silence=8

require("support.party").PlayAfterAQuietWait({ line = "good" }, 12)
