-- The party of a battle that one player fights alone. Another kind of party has the same members.

local Launch = require("core.launch")
local Server = require("battle.server")

local Solo = {}
Solo.__index = Solo

function Solo.New()
  return setmetatable({ playerID = Launch.player, playerIDs = { Launch.player }, isAlone = true }, Solo)
end

--- Before the scene loads. Sets `server`, has the battle listen to it before the join, and says whether the battle can
--- go ahead.
function Solo:Join(battle)
  self.server = Server.Connect(self.playerID)
  if not self.server then return false end
  battle:Listen()
  if not self.server:Ask("join", { playerID = self.playerID, isHost = 1 }) then return false end
  CharacterHelper.SetHost(true)
  return true
end

--- Once everything is loaded. Returns when the fight may begin.
function Solo:WaitForStart() self.server:Ask("ready") end

--- After the scene has gone, and also after a Join that failed.
function Solo:Leave()
  if not self.server then return end
  self.server:Ask("leave")
  self.server:Disconnect()
end

return Solo
