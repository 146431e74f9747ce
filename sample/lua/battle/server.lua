-- A connection to the game server. Bodies go in and come out as tables. What waits must be called inside a task.

local Await = require("core.await")
local Launch = require("core.launch")

local Server = {}
Server.__index = Server

local PATIENCE = 20 -- real seconds that the server has for an answer

local function net() return WireClientManager.Instance end

--- Like Await, but gives nothing when the answer stays out.
local function awaitAnswer(ask)
  local answer
  local deadline = Time.real + PATIENCE
  ask(function(body) answer = body and body:ToTable() or {} end)
  Tasks.WaitUntil(function() return answer or Time.real > deadline end)
  return answer
end

--- Waits for the connection and its handshake. Gives nothing when the server cannot be reached.
function Server.Connect(routeID)
  local client
  local address = string.format("%s:%d", Launch.Address("game-tcp"))
  local opened = Await(function(done) client = net():NewClient(address, true, nil, true, "", "", done) end)
  if opened.code ~= 0 or not awaitAnswer(function(done) net():Connect(client, done) end) then
    return net():Disconnect(client)
  end

  net():SetMainClient(client)
  CharacterHelper.SetReplicationRoomRouteID(routeID)
  local server = setmetatable({ client = client, routeID = routeID, isConnected = true }, Server)
  server:On("disconnect", function() server.isConnected = false end)
  return server
end

function Server:On(push, handler)
  net():RegisterNetEvent(self.client, push, function(body) handler(body and body:ToTable() or {}) end)
end

function Server:Send(request, body, onResponse)
  if not self.isConnected then return end
  local message = Json.Parse(jsonEncode(body or {}))
  message.__routeID = self.routeID
  net():Request(self.client, "room.roomHandler." .. request, message, onResponse or function() end)
end

--- Waits for the response.
function Server:Ask(request, body)
  if self.isConnected then return awaitAnswer(function(done) self:Send(request, body, done) end) end
end

function Server:Disconnect()
  self.isConnected = false
  net():Disconnect(self.client)
end

return Server
