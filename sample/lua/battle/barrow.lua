-- The stage "Barrow": a first lesson, a pot, a chest, a guarded gate, a way across to the beacon, and its story.
-- The battle that Start returns also lists what was won: `loot`.

local Battle = require("battle.flow")
local Hud = require("ui.battle")
local Story = require("ui.story")

local Barrow = {}

local CHEST = { treasureBoxID = 1, treasureBoxGuid = 1, prefab = "Chest" }

--- What to do on each tutorial event.
local STEPS = {
  Arrived = function() Story:PointAt(Hud.controls.attack, "Barrow.Strike", "Struck") end,
  Struck = function() Story.guide:CloseMask() end,
  BeaconLit = function() MessengerLuaHelper.Broadcast("CutsceneEvent", "Beacon") end,
}

local function placeChest()
  if not RewardManager.GetTreasureBoxData(CHEST.treasureBoxID) then RewardManager.InitTreasureBoxData({ CHEST }) end
  local info = TreasureBoxInfo.New()
  info:From(CHEST)
  local spawner = SceneObject.Find("ChestPlace"):GetComponent(TreasureBoxSpawner)
  spawner:Init(info)
  spawner:Spawn()
end

local function begin(battle)
  battle.loot = {}
  RewardManager.LuaRequestPotReward = function(_, id) table.insert(battle.loot, "pot " .. id) end
  RewardManager.LuaRequestTreasureBoxReward = function(_, id) table.insert(battle.loot, "chest " .. id) end
  placeChest()

  Story:Open()
  Story:Listen("TutorialEvent", 1, function(_, id)
    if STEPS[id] then STEPS[id]() end
  end)
  local hero = RoomStatic.GetSelfPlayer()
  if hero:GetCurrentStateName() == "Idle" then return STEPS.Arrived() end
  Story.guide:ListenCharacterStateEventOnce(hero.name, "Idle", "Arrived")
end

function Barrow.Start(onFinished)
  return Battle.Start({
    scene = "Barrow",
    battleConfig = "Path",
    hint = "Barrow.Hint",
    status = { mapIndicatorEnabled = true },
    onReady = begin,
    onFinished = function(battle)
      Story:Close()
      RewardManager.LuaRequestPotReward, RewardManager.LuaRequestTreasureBoxReward = nil, nil
      if onFinished then onFinished(battle) end
    end,
  })
end

return Barrow
