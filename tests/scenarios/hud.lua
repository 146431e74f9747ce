-- The battle panel names the hero, the drops and the boss, and follows a switch of heroes.

local Arena = require("support.arena")
local Hud = require("ui.battle")
local S = require("support.scenario")

local function textOf(path) return Hud:Find(path, Label).text end
local function iconOf(button) return button.transform:Find("Icon"):GetComponent(Sprite).spriteName end
local function isShown(path)
  local part = Hud.object.transform:Find(path)
  return part and part.object.activeInHierarchy
end

Arena.Enter()
S.Equal(textOf("Frame/Party/Hero/Name"), "Rowan", "the hero's name")
S.Equal(iconOf(Hud.controls.heroes[1]), "hero_ember", "the first partner")

S.Tap(Hud.controls.heroes[1])
S.Equal(textOf("Frame/Party/Hero/Name"), "Ember", "the hero's name after a switch")
S.Equal({ iconOf(Hud.controls.heroes[1]), iconOf(Hud.controls.skills[4]) }, { "hero_rowan", "hero_rowan" }, "the partner")

local function slayUntil(what, condition)
  S.Until(what, function()
    if condition() then return true end
    for _, monster in ipairs(Arena.Monsters()) do monster:Kill() end
  end, 120)
end

local drops = Hud:Find("Overhead/Drops").transform
local function dropCount() return drops.childCount - 1 end

local function namesAreClearOfEachOther()
  local spots = {}
  for _, name in ipairs(drops:GetComponentsInChildren(Label)) do
    local spot = drops:InverseTransformPoint(name.transform.position)
    for _, other in ipairs(spots) do
      if math.abs(spot.x - other.x) < 90 and math.abs(spot.y - other.y) < 16 then return false end
    end
    table.insert(spots, spot)
  end
  return true
end

-- The first wave falls on one spot, too far from the hero for its drops to come by themselves.
S.Until("the first wave's drops", function()
  for _, monster in ipairs(Arena.Monsters()) do
    monster.moveAgent:TeleportSimple(Vector3(0, 0, 8))
    monster:Kill()
  end
  return dropCount() >= 4
end, 120)
S.Check(textOf("Overhead/Drops/Drop(Clone)/Name"):find("Moonstone"), "the drop is named")
S.Seconds(4)
S.Check(dropCount() >= 4, "the drops wait for the hero")
S.Until("readable names", namesAreClearOfEachOther, 2)
S.Picture("hud_drops")

slayUntil("the boss bar", function() return isShown("Frame/Top/Boss") end)
local boss = textOf("Frame/Top/Boss/Name")
S.Equal(boss, "The Cairn King", "the boss's name")
-- The lines that told of him before he came name him as his bar does, so that a player knows that he is the one.
local guide = require("ui.guide")
for _, path in ipairs({ "Hint/Label", "Banner/Label" }) do
  local line = guide:Find(path, Label).text
  local what = string.format("the guide's %s, %q, names the boss as his bar does", path, line)
  S.Check(line:lower():find(boss:lower(), 1, true), what)
end
S.Equal(textOf("Frame/Top/Boss/HP/Amount"), "x3", "the layers of his bar")
slayUntil("the end of the boss bar", function() return not isShown("Frame/Top/Boss") end)
Arena.Leave("Victory")
