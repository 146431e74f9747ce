-- Three players win the sample battle through the development server, switching heroes on the way.
-- scenario: realtime --players 3

require("support.party").Play({ line = "good" })
