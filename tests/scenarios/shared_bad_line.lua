-- The shared battle on a line that loses, delays and reorders.
-- scenario: realtime --players 3

require("support.party").Play({ line = "bad" })
