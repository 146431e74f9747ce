-- The sample battle is won by touches alone, and then once more.

local Arena = require("support.arena")

Arena.Win()
Arena.Win()
