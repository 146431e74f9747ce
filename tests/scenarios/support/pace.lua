-- With a fixed step, frames wait for nobody, so a server that is kept from running for a moment would answer minutes of
-- game time late. This keeps one idle request on its way, and slows the frames down the longer its answer stays out:
-- however busy the machine is, no answer is more than a few tenths of a game second away.

local Battle = require("battle.flow")
local socket = require("socket.core")

local FIRST_PAUSE, LONGEST_PAUSE = 0.0001, 1 -- real seconds

local function awaitRoundTrip(server)
  local isAnswered, pause = false, FIRST_PAUSE
  server:Send("monsterDead", { networkID = 0 }, function() isAnswered = true end)
  while not isAnswered and server.isConnected do
    socket.sleep(pause)
    pause = math.min(2 * pause, LONGEST_PAUSE)
    Tasks.WaitFrame()
  end
end

return function()
  while true do
    local server = Battle.current and Battle.current.party.server
    if server and server.isConnected then awaitRoundTrip(server) else Tasks.WaitFrame() end
  end
end
