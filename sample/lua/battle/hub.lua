-- The village green between battles: the hero walks by itself to the villager that the player clicks, or picks with a
-- key, and hears what they offer. The hermit lives beyond the ferry, which the ferryman crosses when the hero is there.

local Battle = require("battle.flow")
local Guide = require("ui.guide")

local Hub = {}

local HERBALIST_ID = 1
local FERRY_REACH = 2.5 -- the distance at which the ferryman takes the hero across; a walk stops short of its goal

--- Who can be visited, with the screen that each one opens, the key that picks them and the side of the ferry where
--- they live.
local VILLAGERS = {
  Herbalist = { screen = "Potions", key = KeyCode.E, side = "Green" },
  Hermit = { screen = "Riddles", key = KeyCode.R, side = "Island" },
}

local raise = MessengerLuaHelper.Broadcast

local function distanceTo(name)
  local hero = RoomStatic.GetSelfPlayer()
  return hero and (hero.transform.position - SceneObject.Find(name).transform.position).magnitude or math.huge
end

--- Sets out for a villager. A walk from the island starts from the green, where the ferry lands.
function Hub.Visit(battle, name)
  local villager = VILLAGERS[name]
  battle.heading = name
  raise("OnMoveToNpc", villager.screen, name)
  if battle.side ~= villager.side and villager.side == "Green" then
    battle.side = "Green"
    raise("OnTransferCompleted", SceneObject.Find("Green"))
  end
end

local function update(battle)
  if battle.phase ~= "Fighting" or require("ui.dialog"):IsOpen() then return end
  for name, villager in pairs(VILLAGERS) do
    if Input.GetKeyDown(villager.key) then Hub.Visit(battle, name) end
  end
  if battle.heading == "Hermit" and battle.side == "Green" and distanceTo("Ferry") < FERRY_REACH then
    battle.side = "Island"
    raise("OnTransferCompleted", SceneObject.Find("Island"))
  end
end

local function begin(battle)
  battle.side, battle.visits = "Green", {}
  Home.current:LoadNpcCharacter(HERBALIST_ID, nil, "Herbalist", "Idle")
  LuaFunctionHelper.CheckHomeSeachToNpc = function() return true end
  MessengerLuaHelper.AddListener("On3DColliderClicked", 1, function(_, name)
    if VILLAGERS[name] then Hub.Visit(battle, name) end
  end, battle)
  MessengerLuaHelper.AddListener("OnHomeOpenUI", 1, function(_, screen)
    table.insert(battle.visits, screen)
    battle.heading = nil
    Guide:ShowBanner("Hub." .. screen)
  end, battle)
  UpdateBeat:Add(update, battle)
end

function Hub.Start(onFinished)
  return Battle.Start({
    scene = "Hub",
    battleConfig = "Evening",
    hint = "Hub.Hint",
    pause = "Hub.Pause",
    onReady = begin,
    onFinished = function(battle)
      UpdateBeat:Remove(update, battle)
      LuaFunctionHelper.CheckHomeSeachToNpc = nil
      if onFinished then onFinished(battle) end
    end,
  })
end

return Hub
