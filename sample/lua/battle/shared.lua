-- The party of a battle that several clients fight together; battle.solo tells what a party is. Player 1 is the host:
-- it moves the monsters and decides the battle. Every client creates every hero.
--
-- Options:
--     inApp        the host runs the replication server itself, in place of the development server's
--     playerCount  by default as many as were started
--     reach        function(port), gives the port through which to reach the replication server

local Guide = require("ui.guide")
local Launch = require("core.launch")
local Loading = require("ui.loading")
local Server = require("battle.server")
local Text = require("core.text")

local Shared = {}
Shared.__index = Shared

local HOST_ID = 1
local ROUTE_ID = 100 -- solo battles go by their player's number
-- Real seconds between two replication heartbeats. The servers drop a peer that sends nothing for 30 s, and a quiet room's
-- players have nothing else to send.
local HEARTBEAT = 5

local function net() return WireClientManager.Instance end

--- How the others are told of a player. Everyone begins with the same hero, so the hero alone would not say whose it
--- is: "Player 2 (Rowan)", with the player's name from the player info, `playerName`, in place of the number where it
--- has one. Nil for a player with no hero here.
local function describe(playerID)
  local shown = CharacterHelper.GetPlayerLuaInfo(playerID)
  if not shown then return nil end
  local name = shown.playerName
  if type(name) ~= "string" or name == "" then name = Text("Guide.Player", playerID) end
  return Text("Guide.Partner", name, shown.name)
end

function Shared.New(options)
  local party = setmetatable({ options = options or {}, playerID = Launch.player, playerIDs = {}, isAlone = false }, Shared)
  party.absent = {} -- the players who have gone, by id
  for playerID = 1, party.options.playerCount or Launch.playerCount do party.playerIDs[playerID] = playerID end
  party.isHost = party.playerID == HOST_ID
  return party
end

--- Gives up when the server goes away or the battle is decided meanwhile, as when the host leaves it.
function Shared:WaitFor(field)
  Tasks.WaitUntil(function() return self[field] or not self.server.isConnected or self.battle.outcome end)
  return self[field]
end

--- Waits for what only the others can bring about, and meanwhile says how many of them there are. Escape leaves.
function Shared:WaitForOthers(field)
  self.isWaiting = true
  self:ShowWaiting()
  Loading:OfferEscape(function() self.battle:End("Left") end)
  local value = self:WaitFor(field)
  Loading:OfferEscape(nil)
  self.isWaiting = false
  if Loading:IsOpen() then Loading:SetText("Label", "Loading.Text") end
  return value
end

function Shared:ShowWaiting()
  local waiting = self.waiting
  if not self.isWaiting or not waiting or not Loading:IsOpen() then return end
  local joined, ready, count = waiting.joined or 0, waiting.ready or 0, waiting.playerCount or 0
  if joined < count then
    Loading:SetText("Label", joined == 1 and "Loading.Joined.One" or "Loading.Joined", joined, count)
  else
    Loading:SetText("Label", ready == 1 and "Loading.Ready.One" or "Loading.Ready", ready, count)
  end
end

--- The port of the replication server that the host has chosen.
function Shared:OfferReplication()
  local host, port = Launch.Address("replication-kcp")
  if not self.options.inApp then return port end

  -- The server takes over the socket of a client that was made only to have one.
  local socket = net():GetOsSocket(net():NewClient(host .. ":" .. port, false, nil, false, "", "", nil))
  self.replicationServer = net():CreateReplicationServer(socket, true, 0)
  self.replicationServer:Start()
  self.replicationServer:CreateRoom("battle", self.playerIDs)
  return net():GetSocketLocalPort(socket)
end

function Shared:LogIn(port)
  local host = Launch.Address("replication-kcp")
  local client = Server.Open(host, self.options.reach and self.options.reach(port) or port, false)
  if not client then return false end
  net():SetReplicatorClient(client, self.playerID)
  if Server.AskOn(client, "replicator.replicationHandler.login", { uid = self.playerID, roomID = ROUTE_ID }) == nil then
    return false
  end
  self.heartbeat = Tasks.Start(self.KeepAlive, self, client)
  return true
end

--- Until the connection is gone or the party leaves.
function Shared:KeepAlive(client)
  while not client.disposed do
    local due = Time.real + HEARTBEAT
    Tasks.WaitUntil(function() return Time.real >= due or client.disposed end)
    if not client.disposed then
      net():Request(client, "replicator.replicationHandler.heartBeat", Json.Parse("{}"), function() end)
    end
  end
end

function Shared:Join(battle)
  self.battle = battle
  self.server = Server.Connect(ROUTE_ID)
  if not self.server then return false end
  self.server:On("roomOnReplicationPort", function(body) self.replicationPort = body.port end)
  self.server:On("roomOnBattleStart", function(body)
    self.hasStarted = true
    self:TakeOutAbsent(body.playerIDs or {})
  end)
  self.server:On("roomOnBattleWaiting", function(body)
    self.waiting = body
    self:ShowWaiting()
  end)
  self.server:On("roomOnBattleFinished", function(body)
    battle:End(body.hostLeft == 1 and "HostLeft" or body.won == 1 and "Won" or "Lost")
  end)
  self.server:On("roomOnPlayerLeft", function(body) self:OnPlayerLeft(body.playerID) end)
  self.server:On("roomOnPlayerReturned", function(body) self:OnPlayerReturned(body.playerID) end)
  self.server:On("roomOnReconnectedPlayerState", function(state) self:OnHeroRestored(state) end)
  battle:Listen()

  local joined = self.server:Ask("join", {
    playerID = self.playerID,
    playerCount = #self.playerIDs,
    isHost = self.isHost and 1 or 0,
    replicationPort = self.isHost and self:OfferReplication() or nil,
  })
  -- The host names the port itself.
  local waitForPort = self.isHost and self.WaitFor or self.WaitForOthers
  if not joined or not waitForPort(self, "replicationPort") or not self:LogIn(self.replicationPort) then return false end

  self.hasRejoined = joined.started == 1
  CharacterHelper.SetHost(self.isHost)
  CharacterHelper.SetReconnected(self.hasRejoined)
  CharacterHelper.SetRoomBattleStarted(self.hasRejoined)
  CharacterHelper.RegisterSynEvents()
  return true
end

function Shared:WaitForStart()
  local heroNetworkIDs = {}
  for index, hero in ipairs(RoomStatic.GetSelfPlayers()) do heroNetworkIDs[index] = hero.networkID end
  self.server:Ask("ready", { heroNetworkIDs = heroNetworkIDs })
  if not self:WaitForOthers("hasStarted") then return end

  CharacterHelper.EnableCharacterSync(true)
  MessengerLuaHelper.AddListener("OnReceiveCustomRoomMessage", 1, self.OnRoomMessage, self)
  MessengerLuaHelper.AddListener("OnStageComplete", 0, function() self:Finish(true) end, self)
  MessengerLuaHelper.AddListener("OnStageFail", 0, function() self:Finish(false) end, self)
end

function Shared:Finish(won)
  if self.isHost then self.server:Send("finish", { won = won and 1 or 0 }) end
end

--- After coming back, a player takes each hero over as the host last saw it, and asks the others for the rest.
function Shared:OnHeroRestored(state)
  CharacterHelper.ResetCharacterNetworkRole(state.playerID, "Master", state)
  CharacterHelper.SetReconnected(false)
  RoomStatic.SendCustomRoomMessage("CatchUp", "", true)
end

--- The heroes of a player who has gone leave the field, so that nobody fights them any more. They wait out of sight,
--- as partners do, for the player to come back.
function Shared:OnPlayerLeft(playerID)
  if playerID == self.playerID or self.absent[playerID] then return end
  self.absent[playerID] = true
  self:Announce("Guide.Left", playerID)
  for _, hero in ipairs(RoomStatic.GetPlayers(playerID)) do
    hero:EnableGuardianPets(false)
    hero:Deactivate()
  end
  -- A spirit that they called lives on its player's clock, which has stopped, and only that player's client may end
  -- it: it would stand there to the end. It goes with them.
  for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
    local owner = character.className == "Puppet" and character.owner
    if owner and owner:GetComponent(Player).playerID == playerID then character.object:SetActive(false) end
  end
end

--- The active hero of one who has come back steps in where it left.
function Shared:OnPlayerReturned(playerID)
  if not self.absent[playerID] then return end
  self.absent[playerID] = nil
  local hero = RoomStatic.GetPlayer(playerID)
  if not hero then return end
  hero:Activate()
  hero:EnableGuardianPets(true)
  self:Announce("Guide.Back", playerID)
end

--- Tells of another player's coming or going, with the hero that it fights with at that moment.
function Shared:Announce(key, playerID)
  local partner = describe(playerID)
  if partner and Guide:IsOpen() then Guide:Notify(key, partner) end
end

--- One who comes back to a battle hears who is there, and every client has created the heroes of all.
function Shared:TakeOutAbsent(presentIDs)
  local present = {}
  for _, playerID in ipairs(presentIDs) do present[playerID] = true end
  for _, playerID in ipairs(self.playerIDs) do
    if not present[playerID] then self:OnPlayerLeft(playerID) end
  end
end

function Shared:OnRoomMessage(message)
  if message.type ~= "CatchUp" or message.sender == self.playerID then return end

  -- The newcomer has our heroes in the slots that they began in.
  local lineUp = { self.playerID, 0, 0, 0 }
  for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do lineUp[1 + hero.heroSlotIndex] = hero.heroID end
  RoomStatic.SendCustomRoomMessage("SwitchActivePlayer", table.concat(lineUp, "|"), true)
  CharacterHelper.ForceSyncState()
end

function Shared:Leave()
  MessengerLuaHelper.RemoveListenersByReceiver(self)
  if self.heartbeat then Tasks.Stop(self.heartbeat) end
  if not self.server then return end
  if net().replicatorClient then
    CharacterHelper.EnableCharacterSync(false)
    net():Disconnect(net().replicatorClient)
    net().replicatorClient = nil
  end
  if self.replicationServer then self.replicationServer:disconnect() end
  self.server:Ask("leave")
  self.server:Disconnect()
end

return Shared
