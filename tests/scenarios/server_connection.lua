-- The game server's connection lasts through a long load, and one whose handshake is never answered is not taken.

local S = require("support.scenario")
local Server = require("battle.server")
local socket = require("socket.core")

-- The heartbeats go on while the main thread is held, longer than the server waits for a silent client.
local server = assert(Server.Connect(41), "the game server")
S.Check(server:Ask("leave", {}), "an answer before the load")
local began = os.time()
while os.time() - began < 17 do
end
S.Check(server.isConnected, "the connection after the load")
S.Check(server:Ask("leave", {}), "an answer after the load")
server:Disconnect()

-- A listener that nobody accepts on: the connection opens, and the handshake is never answered.
local listener = assert(socket.tcp())
assert(listener:bind("127.0.0.1", 0))
assert(listener:listen(4))
local _, port = listener:getsockname()
S.Check(not Server.Open("127.0.0.1", tonumber(port), true), "no connection without an answer to the handshake")
listener:close()
