-- The course of a battle: join, load, fight, conclude, unload.
--
--     local battle = Battle.Start({ scene = "Arena", battleConfig = "Night", onFinished = function(battle) ... end })
--
-- Further options:
--     onReady   gets the battle when the fight has begun
--     onDecided gets the battle when it has an outcome; the room stays as it is for as long as this waits
--     status    entries for RoomStatic.SetStatusRawData, over the defaults below
--     party     who fights, and through which servers; battle.solo by default
--     heroes    function(playerID), in place of battle.data's Heroes
--     hint      the key of a line that tells the player what to do there
--     pause     the topic of the dialog that Escape opens, "Paused" by default
--
-- `phase` is "Loading", "Fighting", "Ending" or "Over". `outcome` is none until it is "Won", "Lost", "Left",
-- "HostLeft" (the host of a shared battle went, which ends it without a loss) or "Disconnected". `hasBegun` says
-- whether the fight began. `seconds` (of the fight, all but its pauses), `kills`, `relives` and `rewards` (the ids
-- that were picked up) tell how it went.

local Await = require("core.await")
local Data = require("battle.data")
local Dialog = require("ui.dialog")
local Guide = require("ui.guide")
local Hud = require("ui.battle")
local Loading = require("ui.loading")
local Solo = require("battle.solo")

local Battle = {}
Battle.__index = Battle

local DEFAULT_STATUS = { stageID = 1, stageLevel = 1, enableDefaultAttackLocking = true, autoSwitchCameraToPlayer = true }
local RESULT_CODES = { Won = 2, Lost = 3, Left = 8, HostLeft = 8, Disconnected = 8 }
local GATHERING_TIME = 2.5 -- seconds in which the last drops land and fly to the hero
local FORWARDERS = {
  roomOnPreloadData = CharacterHelper.ReceiveRoomPreloadData,
  roomOnRoomCommand = CharacterHelper.ReceiveRoomCommand,
  roomOnPuppet = CharacterHelper.ReceivePuppetRequest,
}

local raise = MessengerLuaHelper.Broadcast

--- Only one battle runs at a time: `Battle.current`.
function Battle.Start(options)
  assert(not Battle.current, "a battle is running already")
  local battle = setmetatable({ options = options, party = options.party or Solo.New(), phase = "Loading" }, Battle)
  battle.seconds, battle.kills, battle.relives, battle.rewards = 0, 0, 0, {}
  Battle.current = battle
  Tasks.Start(Battle.Run, battle)
  return battle
end

--- Decides the battle, unless it is decided already.
function Battle:End(outcome) self.outcome = self.outcome or outcome end

function Battle:Run()
  Loading:Open()
  if self.party:Join(self) and self:Load() then
    self:Fight()
    if self.options.onDecided then self.options.onDecided(self) end
    self:Conclude()
  end
  self:End("Disconnected")
  self:Unload()
  self.party:Leave(self)

  self.phase, Battle.current = "Over", nil
  if self.options.onFinished then self.options.onFinished(self) end
  if not Battle.current then Loading:Close() end
end

-- Loading

--- False when the server went away or the battle was decided meanwhile.
function Battle:Load()
  Await(Data.Load)
  Await(function(done) ResourceManager.Instance:PreloadGlobalResources(done) end)
  RoomStatic.SetSelfPlayerID(self.party.playerID)
  CharacterSyncManager.Instance.isSinglePlayerMode = self.party.isAlone

  raise("LoadingStart")
  self.scene = Await(function(done) ResourceManager.Instance:LoadScene(self.options.scene, done) end)
  Tasks.WaitFrame()
  -- The panel gives a plate to each character that appears, so it comes before the heroes.
  Hud:Open()
  RoomStatic.InitRoom({ battleConfig = self.options.battleConfig })
  RoomStatic.SetStatusRawData(self:Status())
  self:HandOverEarlyPets()
  for _, playerID in ipairs(self.party.playerIDs) do self:CreateHeroes(playerID) end

  local preloaded = false
  RoomStatic.Preload(function() preloaded = true end)
  Tasks.WaitUntil(function() return preloaded or not self.party.server.isConnected end)
  if preloaded then self.party:WaitForStart(self) end
  return self.party.server.isConnected and not self.outcome
end

function Battle:Status()
  local status = deepcopy(DEFAULT_STATUS)
  status.isSinglePlayerMode = self.party.isAlone
  for key, value in pairs(self.options.status or {}) do status[key] = value end
  return status
end

function Battle:CreateHeroes(playerID)
  for slot, hero in ipairs((self.options.heroes or Data.Heroes)(playerID)) do
    local object = Await(function(done)
      ResourceManager.Instance:CreateCharacter(playerID, slot, hero.template, true, done)
    end)
    CharacterHelper.SetPlayerInfoByCharacter(object, hero.info)
    Await(function(done) CharacterHelper.SetupCustomizationByCharacter(object, hero.customization, done) end)
    object:GetComponent(Player):SetMovable(true)
  end
end

--- The party calls this once it has its server, before it joins: the others' pushes come from the join on, and one that
--- comes before anything listens for it is lost.
function Battle:Listen()
  for push, forward in pairs(FORWARDERS) do self.party.server:On(push, forward) end
  self.earlyPets = {}
  self.party.server:On("roomOnGuardianPet", function(body) self:OnGuardianPet(body) end)
  MessengerLuaHelper.AddListener("OnStageComplete", 0, function() self:End("Won") end, self)
  MessengerLuaHelper.AddListener("OnStageFail", 0, function() self:End("Lost") end, self)
  MessengerLuaHelper.AddListener("OnMonsterDead", 3, self.OnMonsterDead, self)
  MessengerLuaHelper.AddListener("OnPlayerDead", 1, self.OnPlayerDead, self)
  RewardManager.LuaRequestPickingReward = function(rewardID) table.insert(self.rewards, rewardID) end
end

--- A partner who loads faster asks for its pets before this client has its room. They wait for the room with the
--- battle, and are dropped with it: a room takes only the pets of its own battle. The room keeps those whose owner has
--- not appeared yet.
function Battle:OnGuardianPet(body)
  if self.earlyPets then
    table.insert(self.earlyPets, body)
  elseif self.phase ~= "Over" then
    CharacterHelper.ReceiveGuardianPetRequest(body)
  end
end

function Battle:HandOverEarlyPets()
  local early = self.earlyPets
  self.earlyPets = nil
  for _, body in ipairs(early) do CharacterHelper.ReceiveGuardianPetRequest(body) end
end

-- The fight

function Battle:Fight()
  Guide:Open(self)
  raise("LoadingTasksAllDone")
  raise("ViewLoaded", self.options.scene)
  raise("LoadingCompleted")
  CharacterHelper.SetRoomBattleStarted(true)
  RoomStatic.Begin()
  Loading:Close()
  self.phase, self.hasBegun = "Fighting", true
  if self.options.onReady then self.options.onReady(self) end

  -- The stage's clock is game time, which a lesson holds still. The time that the result shows is the player's, the
  -- lesson's included, but not that of a pause.
  local stageTime = 0
  while not self.outcome and self.party.server.isConnected do
    Tasks.WaitFrame()
    stageTime = stageTime + Time.delta
    if not self.isFrozen then self.seconds = self.seconds + Time.unscaledDelta end
    RoomStatic.OnStageTimeChanged(stageTime)
  end
  self:End("Disconnected")
end

function Battle:OnMonsterDead(_, _, spawnInfo)
  self.kills = self.kills + 1
  if spawnInfo and CharacterHelper.IsHost() then
    self.party.server:Send("monsterDead", { networkID = spawnInfo.networkID })
  end
end

--- The last of a player's heroes has fallen.
function Battle:OnPlayerDead(hero)
  if self.outcome or not RoomStatic.IsSelfPlayer(hero) then return end
  Dialog:Ask("Fallen", function()
    self.relives = self.relives + 1
    CharacterHelper.RelivePlayer(self.party.playerID)
  end, RoomStatic.Fail)
end

--- Asks whether to go on. A battle with others does not stand still for that. Nor does a cutscene, which hides the
--- screens, and so would hide the question too.
function Battle:Pause()
  if self.phase ~= "Fighting" or Dialog:IsOpen() or not Quillmoor.GameManager.Instance.GUI.activeSelf then return end
  self:SetFrozen(self.party.isAlone)
  Dialog:Ask(self.options.pause or "Paused", function() self:SetFrozen(false) end, function() self:End("Left") end)
end

--- A pause keeps the time scale that it found, such as that of a lesson that holds the game still.
function Battle:SetFrozen(frozen)
  if frozen == (self.isFrozen or false) then return end
  self.isFrozen = frozen
  if frozen then self.scaleBeforePause = Time.scale end
  Time.scale = frozen and 0 or self.scaleBeforePause
  RoomStatic.OnGamePaused(frozen)
  RoomStatic.PauseRoomCharactersSounds(frozen)
end

-- The end

function Battle:Conclude()
  self.phase = "Ending"
  Dialog:Close()
  self:SetFrozen(false)
  RoomStatic.SetRewardFreePicking(true)
  RoomStatic.OnStageEnded()
  raise("OnBattleEnd", RESULT_CODES[self.outcome])
  if self.outcome ~= "Won" then return RoomStatic.OnBattleResult() end

  Tasks.WaitSeconds(GATHERING_TIME)
  RoomStatic.OnBattleResult()
  Guide:ShowVictory()
  Hud:Close()
  Await(RoomStatic.PlayWinCamera)
end

function Battle:Unload()
  Loading:Open()
  MessengerLuaHelper.RemoveListenersByReceiver(self)
  RewardManager.LuaRequestPickingReward = nil
  CharacterHelper.SetRoomBattleStarted(false)
  Guide:Close()
  Hud:Close()
  if not self.scene then return end

  raise("ClearView", self.options.scene)
  ResourceManager.Instance:ClearScene(self.scene)
  self.scene = nil
  Tasks.WaitFrame()
  ResourceManager.Instance:UnloadUnusedAssets()
end

return Battle
