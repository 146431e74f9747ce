-- The heroes fall, rise again, fall once more and give up.

require("support.arena").Lose()
