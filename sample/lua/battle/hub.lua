-- The village green between battles: the hero walks by itself to the villager that the player clicks, or picks with a
-- key, and hears what they offer. The hermit lives on the island across the water, and a walk there or back takes the
-- raft on the way, which carries over whoever steps onto it.

local Battle = require("battle.flow")
local Guide = require("ui.guide")

local Hub = {}

local HERBALIST_ID, HERMIT_ID = 1, 2

--- Who can be visited, with the screen that each one opens and the key that picks them.
local VILLAGERS = {
  Herbalist = { screen = "Potions", key = KeyCode.E },
  Hermit = { screen = "Riddles", key = KeyCode.R },
}

local raise = MessengerLuaHelper.Broadcast

function Hub.Visit(name) raise("OnMoveToNpc", VILLAGERS[name].screen, name) end

local function update(battle)
  if battle.phase ~= "Fighting" or require("ui.dialog"):IsOpen() then return end
  for name, villager in pairs(VILLAGERS) do
    if Input.GetKeyDown(villager.key) then Hub.Visit(name) end
  end
end

local function begin(battle)
  battle.visits = {}
  Home.current:LoadNpcCharacter(HERBALIST_ID, nil, "Herbalist", "Idle")
  Home.current:LoadNpcCharacter(HERMIT_ID, nil, "Hermit", "Idle")
  LuaFunctionHelper.CheckHomeSeachToNpc = function() return true end
  MessengerLuaHelper.AddListener("On3DColliderClicked", 1, function(_, name)
    if VILLAGERS[name] then Hub.Visit(name) end
  end, battle)
  MessengerLuaHelper.AddListener("OnHomeOpenUI", 1, function(_, screen)
    table.insert(battle.visits, screen)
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
