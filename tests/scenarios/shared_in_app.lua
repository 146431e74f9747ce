-- The shared battle through the replication server that the host runs itself.
-- scenario: realtime --players 3

require("support.party").Play({ line = "good", inApp = true })
