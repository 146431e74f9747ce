-- Sets up the fight that BattleFrame times: the first wave fills the arena, and the autopilot takes it on.

local SPAWN_POINTS, RADIUS, GOLDEN_ANGLE = 400, 13, 2.39996
local WARM_UP = 4 -- seconds from the last spawn
local ENDLESS_HP = 1e8

Crowd = { blows = 0 }

function Crowd.monsters()
  local count = 0
  for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
    if character.className == "Monster" and not character.isDead then count = count + 1 end
  end
  return count
end

local function sturdyHeroes(playerID)
  local heroes = require("battle.data").Heroes(playerID)
  for _, hero in ipairs(heroes) do hero.info.maxHP = ENDLESS_HP end
  return heroes
end

local function spreadSpawnPoints()
  local pack = RoomStatic.FindSceneObject("FirstPack", false, true).transform
  for index = pack.childCount + 1, SPAWN_POINTS do
    local point = SceneObject.Instantiate(pack:GetChild(0).object, pack).transform
    local distance, angle = RADIUS * math.sqrt(index / SPAWN_POINTS), index * GOLDEN_ANGLE
    point.position = Vector3(distance * math.sin(angle), 0, distance * math.cos(angle))
  end
end

local function fight(battle)
  spreadSpawnPoints()
  require("battle.autopilot").Start(battle)
  Tasks.Start(function()
    -- They spawn one by one.
    repeat
      local before = Crowd.monsters()
      Tasks.WaitSeconds(1)
    until before > 0 and Crowd.monsters() == before
    Tasks.WaitSeconds(WARM_UP)
    MessengerLuaHelper.AddListener("OnCharacterDamaged", 3, function() Crowd.blows = Crowd.blows + 1 end)
  end)
end

Tasks.Start(function()
  local Title = require("ui.title")
  Tasks.WaitUntil(function() return Title:IsOpen() end)
  Title:Close()
  require("battle.flow").Start({ scene = "Arena", battleConfig = "Night", heroes = sturdyHeroes, onReady = fight })
end)
