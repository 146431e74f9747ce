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

--- Waits for a connection and its handshake. Gives nothing when the server cannot be reached.
function Server.Open(host, port, useTcp)
  local client
  local address = string.format("%s:%d", host, port)
  local opened = Await(function(done) client = net():NewClient(address, useTcp, nil, true, "", "", done) end)
  -- A handshake that the server never finished still answers, with code 300, once the client gives up on it.
  local shaken = opened.code == 0 and awaitAnswer(function(done) net():Connect(client, done) end)
  if shaken and shaken.code == 0 then return client end
  net():Disconnect(client)
end

--- Waits for the response to a request on any connection.
function Server.AskOn(client, route, body)
  return awaitAnswer(function(done) net():Request(client, route, Json.Parse(jsonEncode(body)), done) end)
end

--- To the game server. Gives nothing when that cannot be reached.
function Server.Connect(routeID)
  local host, port = Launch.Address("game-tcp")
  local client = Server.Open(host, port, true)
  if not client then return nil end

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
  -- The client keeps its handlers, which lead back here, and the collector cannot see through that ring.
  self.client = nil
end

return Server
