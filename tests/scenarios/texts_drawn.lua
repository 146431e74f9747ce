-- Damage numbers over a crowd: each stands in front of the plates, clear of the numbers of the neighbours.
-- scenario: drawn --window 960x540

local Battle = require("battle.flow")
local Hud = require("ui.battle")
local S = require("support.scenario")

local function monsters()
  local found = {}
  for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
    if fighter:GetComponent(Monster) and not fighter.isDead then found[#found + 1] = fighter end
  end
  return found
end

S.Screen("ui.title"):Close()
local battle = Battle.Start({ scene = "Arena", battleConfig = "Night" })
S.Until("the first wave", function() return battle.phase == "Fighting" and #monsters() == 4 end)

local hero = RoomStatic.GetSelfPlayer()
local foes = monsters()
for _, monster in ipairs(foes) do
  monster:UpdateAttributes({ maxHP = 1e6 })
  monster:LockCharacterAI(true)
end

local function numbersAreInFront()
  local overhead, deepestPlate = Hud:Find("Overhead"), -math.huge
  for _, sprite in ipairs(overhead:GetComponentsInChildren(Sprite)) do
    local isBar = sprite.name == "HP" or sprite.transform.parent.name == "HP"
    if isBar then deepestPlate = math.max(deepestPlate, sprite.depth) end
  end
  for _, label in ipairs(overhead:GetComponentsInChildren(Label)) do
    if label.text:find("%d") and label.name:find("^%d+$") and label.depth <= deepestPlate then return false end
  end
  return deepestPlate > -math.huge
end

local damaged = S.Record("OnCharacterDamaged", 3)
local function sweep(name, place)
  hero.moveAgent:Teleport(Vector3(0, 0, -4))
  for index, monster in ipairs(foes) do monster.moveAgent:Teleport(place(index)) end
  GameMainCamera.Instance:ResetToInitPosition()
  S.Seconds(0.5)
  for round = 1, 3 do
    local before = #damaged
    hero:ChangeStateByName("Area")
    S.Until("the sweep's hits", function() return #damaged >= before + #foes end, 4)
    S.Seconds(0.15)
    S.Check(numbersAreInFront(), "the numbers are in front of the plates")
    S.Picture(name .. "_" .. round)
    S.Until("the hero's rest", function() return hero:GetCurrentStateName() == "Idle" end)
  end
end

-- Shoulder to shoulder in front of the hero, where one sweep hits them all; then one behind the other, so that the
-- numbers of those in front rise past the plates of those behind.
sweep("texts_crowd", function(index) return Vector3((index - 2.5) * 0.55, 0, -1.8) end)
sweep("texts_file", function(index) return Vector3((index % 2 - 0.5) * 0.4, 0, -2.9 + index * 0.45) end)
