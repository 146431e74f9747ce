-- Sets up the fight that BattleFrame times: the first wave fills the arena, and the autopilot takes it on.

local SPAWN_POINTS, RADIUS, GOLDEN_ANGLE = 400, 13, 2.39996
local WARM_UP = 4 -- seconds from the last spawn
local ENDLESS_HP = 1e8

-- How many frames the start-up and the login take depends on threads. The battle loads at a frame fixed in advance
-- instead, so that it stands alike when the fight begins: a whole number of 20 s (900 frames) after the start-up, and
-- at least 1800 frames later. The benchmark aligns the clocks and the random numbers there.
local LOADING_ALIGNMENT, LOADING_LEAD = 900, 3

Crowd = {
  blows = 0,
  joined = false,
  loadingFrame = (math.floor(Time.frameCount / LOADING_ALIGNMENT) + LOADING_LEAD) * LOADING_ALIGNMENT,
  lateBy = 0, -- frames by which the login missed the loading frame
}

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

--- The solo party, which goes on to the loading at the loading frame once it has joined.
local function punctualParty()
  local party = require("battle.solo").New()
  local join = party.Join
  function party:Join(battle)
    if not join(self, battle) then return false end
    Crowd.joined, Crowd.lateBy = true, math.max(0, Time.frameCount - Crowd.loadingFrame)
    Tasks.WaitUntil(function() return Time.frameCount >= Crowd.loadingFrame end)
    return true
  end
  return party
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
  require("battle.flow").Start({
    scene = "Arena", battleConfig = "Night", heroes = sturdyHeroes, party = punctualParty(), onReady = fight,
  })
end)
